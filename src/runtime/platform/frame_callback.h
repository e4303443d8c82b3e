#pragma once
// A host that calls the program once a displayed frame (a browser's requestAnimationFrame)
// instead of letting it run a loop of its own. Only the browser build has one.

// From now on `frame` is called once a displayed frame; never returns to the caller.
[[noreturn]] void CallEachDisplayedFrame(void (*frame)());
// No more calls after the current one.
void StopCallingFrames();
// The host's clock, in milliseconds, for pacing inside the calls.
double FrameClockMillis();
