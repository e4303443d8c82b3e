#pragma once
// The level numbers the engine itself gives a meaning. A level is the file named by its
// number; these values are kept in the engine record, which world checks and replays digest,
// so they never change. Any other number is a level of the game's own.

namespace level_number {
// The title: loaded first, and where the game returns after a death, a missing level file or
// a failed save.
inline constexpr int kTitle = 0;
// Where play starts from the title. The editor's world continues as this level.
inline constexpr int kFirst = 1;
// loadedLevel before any level has been loaded, so the first game pass loads the title.
inline constexpr int kNoneLoaded = -1;
// The warp button's level (the file "-1" beside the game's others).
inline constexpr int kWarp = -1;
// The quit button's level: set as the end is asked for, and never loaded, since the main loop
// ends with that pass.
inline constexpr int kQuit = -1000;
}  // namespace level_number
