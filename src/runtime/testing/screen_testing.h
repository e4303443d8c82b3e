#pragma once
// Test hooks of the screen family.
