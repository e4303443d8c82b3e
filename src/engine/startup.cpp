// Placeholder until the start-up sequence lands.
#include "engine/startup.h"
#include <cstdlib>
void StartEngine() { EndProgram(); }
void EndProgram() { std::exit(0); }
