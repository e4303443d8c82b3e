#pragma once
// Test hooks of the input family.
