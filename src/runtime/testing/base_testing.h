#pragma once
// Test hooks of the base family.
