// The keeper of the work after a fault: the signal handler only wakes it and waits a
// bounded time; the keeping runs on the keeper's own thread, where locks and memory are
// safe, and a keeping that hangs never holds the handler beyond its bound.
#include "runtime/platform/fault_keeper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::mutex keepLock;
std::condition_variable keepGoes;
bool keepMayEnd = false;
std::atomic<int> keepings{0};
std::thread::id keptOn;
std::string kept;

// Takes a lock and memory, as keeping the editor's world does, and hangs until let go.
void Keep() {
  std::unique_lock<std::mutex> hold(keepLock);
  keptOn = std::this_thread::get_id();
  kept = std::string(1000, 'w');
  ++keepings;
  keepGoes.wait(hold, [] { return keepMayEnd; });
}

volatile std::sig_atomic_t handled = -1;
unsigned waitSeconds = 0;
void OnSignal(int) { handled = KeepAfterFault(waitSeconds) ? 1 : 0; }

bool RaiseWaiting(unsigned seconds) {
  waitSeconds = seconds;
  handled = -1;
  std::signal(SIGINT, OnSignal);
  std::raise(SIGINT);
  std::signal(SIGINT, SIG_DFL);
  return handled == 1;
}

TEST(FaultKeeper, TheHandlerWakesTheKeeperAndWaitsForItABoundedTime) {
  ASSERT_TRUE(StartFaultKeeper(Keep));
  // The keeping hangs: the handler gives up after its bound, and the keeping has begun on a
  // thread of its own.
  EXPECT_FALSE(RaiseWaiting(1));
  while (keepings.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    std::unique_lock<std::mutex> hold(keepLock);
    EXPECT_EQ(keepings.load(), 1);
    EXPECT_NE(keptOn, std::this_thread::get_id());
    EXPECT_EQ(kept.size(), 1000u);
    keepMayEnd = true;
  }
  keepGoes.notify_all();
  // Once the keeping is done the handler sees it, and nothing keeps twice.
  EXPECT_TRUE(RaiseWaiting(60));
  EXPECT_EQ(keepings.load(), 1);
}

}  // namespace
