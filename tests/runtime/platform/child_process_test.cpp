/*
 * Runs /bin/sh with small scripts through ChildProcess and checks what it reports. Start returns 0
 * or an errno value, and Started tells whether a child is being tracked. TakeExitCode returns a
 * negative value until the child has ended, then returns the code once; after that the child is no
 * longer started and the call returns -1.
 */
#include "runtime/platform/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// The child's exit code, polled as the game polls it once a frame.
int ExitCodeOfChild(ChildProcess& child) {
  // Loops until the code is non-negative. A negative result only means the child has not ended
  // yet, so a child that never ends keeps the test here.
  for (;;) {
    const int code = child.TakeExitCode();
    if (code >= 0) return code;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(PlatformChildProcess, TellsHowTheChildEnded) {
  // A shell that kills itself with SIGKILL is expected to report 2, not a value taken from the
  // signal number.
  struct Case {
    const char* script;
    int code;
  } cases[] = {{"exit 0", 0}, {"exit 1", 1}, {"exit 7", 7}, {"kill -KILL $$", 2}};
  for (const Case& c : cases) {
    ChildProcess child;
    ASSERT_EQ(child.Start({"/bin/sh", "-c", c.script}), 0) << c.script;
    EXPECT_TRUE(child.Started());
    EXPECT_EQ(ExitCodeOfChild(child), c.code) << c.script;
    // Forgotten once told.
    EXPECT_FALSE(child.Started());
    EXPECT_EQ(child.TakeExitCode(), -1);
  }
}

TEST(PlatformChildProcess, PassesEveryWordAsItIs) {
  ChildProcess child;
  // The awkward word and an empty word are passed as separate arguments. The script exits 0 only
  // if $1 equals that word byte for byte and $2 is empty, so a change in quoting or a dropped
  // empty argument makes the exit code 1.
  ASSERT_EQ(child.Start({"/bin/sh", "-c", "[ \"$1\" = 'two words \"quoted\"\\' ] && [ -z \"$2\" ]",
                         "sh", "two words \"quoted\"\\", ""}),
            0);
  EXPECT_EQ(ExitCodeOfChild(child), 0);
}

TEST(PlatformChildProcess, SaysWhyAProgramCannotStart) {
  ChildProcess child;
  // The reason is the errno value of the failed start, and the object is left unstarted with no
  // code to take.
  EXPECT_EQ(child.Start({"/nonexistent/program"}), ENOENT);
  EXPECT_FALSE(child.Started());
  EXPECT_EQ(child.TakeExitCode(), -1);
}

}  // namespace
