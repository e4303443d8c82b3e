#pragma once
// The per-user copy of the installed game. The engine writes into its data directory (the
// credits file, generated lists and descriptors, the editor's worlds), so an installed game
// runs on a copy under $XDG_DATA_HOME/orbix and the installed tree is never written.
#include <filesystem>
#include <string>

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty when neither
// is set.
std::filesystem::path UserDataHome();

// Makes the copy of `installed` on first use, and copies the installed files over it again
// when `version` differs from the version that made it; the user's editor worlds (the DEV
// directory) and recovery files are kept. Returns the copy's directory, or an empty path
// and a one-line reason.
std::filesystem::path PrepareUserCopy(const std::filesystem::path& installed,
                                      const std::string& version, std::string& error);
