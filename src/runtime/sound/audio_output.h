#pragma once
// The output that pulls the shared mixer: the default SDL audio device or, when there is
// none, a silent clock that pulls it at the same pace so clips still run their course (where
// the program may start a thread for it).

// Starts the output; true when a real device plays, false when the silent clock stands in
// or nothing does.
bool StartAudioOutput();
// Stops whichever output runs; afterwards nothing pulls the mixer.
void StopAudioOutput();
