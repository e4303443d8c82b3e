#pragma once
// What the harnesses share: one scratch directory per fuzzing process, reused for every
// input, and the engine at its start values. Readers that only take a file name get the
// input written to a file there.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

using FuzzBytes = std::span<const uint8_t>;

// The process's scratch directory, ending in "/": made on first use, removed at exit (and,
// after a finding ended the process, by the next harness that starts).
const std::string& FuzzScratchPath();

// Writes the bytes to the relative name in the scratch directory (making the directories on
// the way) and returns the file's full path.
std::string PutFuzzFile(const std::string& name, FuzzBytes bytes);
std::string PutFuzzFile(const std::string& name, const std::string& text);

// Removes every entry of the scratch subdirectory whose name is not in `keep`: readers that
// create files (default descriptors) must not fill the disk over millions of inputs.
void RemoveFuzzFilesExcept(const std::string& subdirectory,
                           std::initializer_list<const char*> keep);

// A fresh engine state at the values start-up gives it.
void ResetEngineForFuzzing();
