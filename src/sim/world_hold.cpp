/*
 * Reports the world as held whenever the simulation is not running.
 */
#include "sim/world_hold.h"

#include "state/engine_state.h"

bool WorldHeld() { return engine.simulationRunning == 0; }
