/*
 * Sets an environment variable with setenv, overwriting it only when replace is true.
 */
#include "runtime/platform/environment.h"

#include <stdlib.h>

void SetEnvironment(const std::string& name, const std::string& value, bool replace) {
  setenv(name.c_str(), value.c_str(), replace ? 1 : 0);
}
