/*
 * Sets an environment variable with _putenv_s, keeping an existing value unless replace is true.
 */
#include "runtime/platform/environment.h"

#include <cstdlib>

void SetEnvironment(const std::string& name, const std::string& value, bool replace) {
  if (!replace && std::getenv(name.c_str())) return;
  _putenv_s(name.c_str(), value.c_str());
}
