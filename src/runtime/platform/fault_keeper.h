#pragma once
// Keeping the work after a fault without doing it in the fault's signal handler, where
// almost nothing is safe (no lock, no memory, no thread): a thread started beforehand waits
// to be woken, does the keeping on its own stack, and says when it is done. The handler only
// wakes it and waits for it a bounded time, with calls that are safe in a handler. The
// program's state stays as the fault left it while the keeper reads it: the thread that
// faulted waits in the handler.

// Starts the keeper, which will run keep() once when woken. The thread starts once per
// process; a later call gives it keep() to run instead. False where the program may start
// no thread.
bool StartFaultKeeper(void (*keep)());
// From a signal handler: wakes the keeper and waits until it is done, `seconds` at most.
// Starts no thread and takes no lock. False when there is no keeper, or it did not finish
// in time (it may hang on a lock the fault left held, or on the disk).
bool KeepAfterFault(unsigned seconds);
