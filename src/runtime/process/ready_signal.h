#pragma once
// A sign to whoever started the program that start-up is over: when the environment names a
// file in ORBIX_READY_FILE, that file is created once the first frame has been made. Test
// scripts wait for it instead of guessing how long start-up takes.

// Creates the file on the first call; later calls and an unset variable do nothing.
void SignalReady();
