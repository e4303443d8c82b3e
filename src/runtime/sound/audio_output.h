#pragma once
// The output that pulls the shared mixer: the default SDL audio device or, when there is
// none, a silent clock that pulls it at the same pace so clips still run their course.

// Starts the output; true when a real device plays, false when the silent clock stands in.
bool StartAudioOutput();
// Stops whichever output runs; afterwards nothing pulls the mixer.
void StopAudioOutput();
