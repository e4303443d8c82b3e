#pragma once
// Games recorded to a replay file and played back from one. Both run start-up and the main
// loop as StartEngine does; the replay fixes what the game could otherwise take from the
// machine (the random seed, the screen size, whether a pad is there).
#include <string>

// Plays as usual and writes every pass's input to the file as it goes. Ends the program;
// exit code 2 when the file cannot be written.
[[noreturn]] void StartRecordingEngine(const std::string& path, const std::string& programVersion);

// Plays the replay back: on screen at its own speed, or, with `verify`, headless and as
// fast as the machine goes, stopping at the first difference. Ends the program with exit
// code 0 when the world went through the recorded states, 1 when it diverged, 2 when the
// file is no usable replay for this data set.
[[noreturn]] void StartReplayEngine(const std::string& path, bool verify,
                                    const std::string& programVersion);
