#pragma once
// The data-set checker: reads a data directory the way the engine does and reports what
// the engine would silently skip or default. It changes no file.
#include <ostream>
#include <string>

#include "check/check_report.h"

constexpr int kCheckClean = 0;
constexpr int kCheckProblems = 1;
constexpr int kCheckNoDataSet = 2;

// Prints the problems to `out` (with `everyOne`, one line each, else one line for many of a
// kind), and returns kCheckClean, kCheckProblems, or kCheckNoDataSet when the directory
// holds no data set (no "_DATA\ini.txt").
int CheckDataSet(const std::string& directory, std::ostream& out, bool everyOne = false);

// The same, with the problems handed back instead of printed.
int CheckDataSet(const std::string& directory, CheckReport& report);
