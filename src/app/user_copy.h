#pragma once
// The per-user copy of the installed game. The engine writes into its data directory (the
// credits file, generated lists and descriptors, the editor's worlds), so an installed game
// runs on a copy under $XDG_DATA_HOME/orbix and the installed tree is never written.
#include <filesystem>
#include <iosfwd>
#include <string>

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty when neither
// is set.
std::filesystem::path UserDataHome();

// Makes the copy of `installed` on first use, and brings it up to `version` when it was
// made by another one. The copy keeps a manifest of what it copied: a file the player has
// not changed is replaced by the new version's; a file the player changed is kept and the
// new version's file goes beside it as "<name>.new", with one line on `notices`; a file
// the new version no longer has is left alone. The version stamp is written only when
// every file was handled, so a copy cut short is taken up again at the next start.
// Returns the copy's directory, or an empty path and a one-line reason naming the file.
std::filesystem::path PrepareUserCopy(const std::filesystem::path& installed,
                                      const std::string& version, std::string& error,
                                      std::ostream& notices);
