#pragma once
// Parts of a test run as a user who is not root, the way a level designer runs the program:
// file permissions bind such a user, while root may write anything. The tests run as root
// in CI, so the part runs in a child process that gives up root first (support/test_system.h:
// RunningAsRoot, RunAsUnprivilegedUser, GiveToUnprivilegedUser).
#include "support/test_system.h"
