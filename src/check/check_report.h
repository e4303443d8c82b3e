#pragma once
// What the data-set checker found: the maker's problems as the engine's readers and the
// checker's own walks report them.
#include "state/maker_problems.h"

using CheckProblem = MakerProblem;
using CheckReport = MakerReport;
