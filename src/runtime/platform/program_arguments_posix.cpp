/*
 * On POSIX each word of argv is copied as it stands, argv[0] first.
 */
#include "runtime/platform/program_arguments.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }
