#pragma once
// Test hooks of the sound family.
