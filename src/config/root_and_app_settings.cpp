/*
 * Holds the tables of keys that the root file and the application settings file are read with.
 * Each row pairs a key with a lambda that stores the value, mostly in engine.config. ReadRootIni
 * and ReadAppSettings hand their table to ReadKeyedFile and report a file it could not read. After
 * the application file, ApplyWindowOverride runs before KeepWindowSizeWorkable, so a size the
 * override leaves is checked too. Size keys go through SetSize, which keeps the earlier value
 * whenever UsableSize refuses the text.
 */
#include <cstdio>
#include <optional>

#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/setting_keys.h"
#include "config/setting_tables.h"
#include "config/setting_bounds.h"
#include "config/window_override.h"
#include "runtime/base/text.h"
#include "runtime/draw/quads.h"
#include "state/engine_state.h"

namespace {

// A size that cannot work leaves the field as it was (its start value, unless an earlier
// record set it).
void SetSize(const char* key, float& field, const std::string& value) {
  // UsableSize here bounds the size by kLargestScreenSide, 16384, so "0", "-5" and "1e40" are all
  // refused.
  if (std::optional<int> size = UsableSize(value)) {
    field = static_cast<float>(*size);
    return;
  }
  // With the field at 800, a WIDTH of "1e40" prints that WIDTH '1e40' cannot work, ending with
  // "keeping 800". The float is cut to a whole number for the message.
  ReportUnusedSetting(key, value, "keeping " + IntToText(static_cast<int>(field)));
}

void KeepWindowSizeWorkable() {
  // Only a window (WINDOWMODE 1) is checked; any other mode leaves the sizes as they are.
  if (engine.config.windowMode != 1) return;
  // A side of 20000 fails as longer than 16384. A size of 10000 x 8000 has both sides within
  // bounds, but it fails with 80 million pixels against the limit of 64 million.
  const std::string problem = ScreenSizeProblem(engine.config.screenWidth,
                                                engine.config.screenHeight);
  if (problem.empty()) return;
  // A window of no size, or one no display can hold, would open black and never draw.
  std::fprintf(stderr, "orbix: a window of %d x %d cannot work (%s); opening %d x %d\n",
               static_cast<int>(engine.config.screenWidth),
               static_cast<int>(engine.config.screenHeight), problem.c_str(), kFallbackWindowWidth,
               kFallbackWindowHeight);
  // Both sides become 640 x 480 even when only one was at fault.
  engine.config.screenWidth = static_cast<float>(kFallbackWindowWidth);
  engine.config.screenHeight = static_cast<float>(kFallbackWindowHeight);
}

namespace k = setting_key;

// The root file names only the application settings file, and its value is stored as written.
const KeyedSetting kRootSettings[] = {
    {.key = k::kAppSettingsFile,
     .apply = [](const std::string& v) { engine.config.appIniScriptPath = v; },
     .words = "the application settings file, relative to the data directory"},
};

// WIDTH, HEIGHT, RESBASEW and RESBASEH go through SetSize, so each keeps its last good value. The
// other numbers are stored as TextToInt gives them, with no bound checked here. GFXDETAIL goes to
// SetQuadFiltering rather than into engine.config.
const KeyedSetting kAppSettings[] = {
    {.key = k::kDesignWidth,
     .apply = [](const std::string& v) { SetSize(k::kDesignWidth, engine.config.resBaseW, v); },
     .number = true,
     .bound = SettingBound::kScreenSize,
     .words = "design width: the width in pixels that positions and sizes in level files are "
              "laid out in; the world is scaled from it to the screen"},
    {.key = k::kDesignHeight,
     .apply = [](const std::string& v) { SetSize(k::kDesignHeight, engine.config.resBaseH, v); },
     .number = true,
     .bound = SettingBound::kScreenSize,
     .words = "design height, as `RESBASEW`"},
    {.key = k::kWindowMode,
     .apply = [](const std::string& v) { engine.config.windowMode = TextToInt(v); },
     .number = true,
     .shown = true,
     .words = "1 a window of `WIDTH` x `HEIGHT`; 0 the full screen at the desktop's size; "
              "any other value no screen"},
    {.key = k::kWindowFlags,
     .apply = [](const std::string& v) { engine.config.windowFlags = TextToInt(v); },
     .number = true,
     .shown = true,
     .words = "flags of the window; kept for data made elsewhere, no effect here"},
    {.key = k::kDepth,
     .apply = [](const std::string& v) { engine.config.screenDepth = TextToInt(v); },
     .number = true,
     .shown = true,
     .words = "colour depth in bits; at 15 or 16 the colour key also takes colours that differ "
              "from white only in the bits such a screen drops"},
    {.key = k::kWidth,
     .apply = [](const std::string& v) { SetSize(k::kWidth, engine.config.screenWidth, v); },
     .number = true,
     .shown = true,
     .bound = SettingBound::kScreenSize,
     .words = "window width in pixels (a window only)"},
    {.key = k::kHeight,
     .apply = [](const std::string& v) { SetSize(k::kHeight, engine.config.screenHeight, v); },
     .number = true,
     .shown = true,
     .bound = SettingBound::kScreenSize,
     .words = "window height in pixels (a window only)"},
    {.key = k::kTop,
     .apply = [](const std::string& v) { engine.config.windowTop = TextToInt(v); },
     .number = true,
     .shown = true,
     .words = "window position from the top of the desktop"},
    {.key = k::kLeft,
     .apply = [](const std::string& v) { engine.config.windowLeft = TextToInt(v); },
     .number = true,
     .shown = true,
     .words = "window position from the left of the desktop"},
    {.key = k::kName,
     .apply = [](const std::string& v) { engine.config.windowTitle = v; },
     .prose = true,
     .shown = true,
     .words = "the window's title"},
    {.key = k::kBorderRed,
     .apply = [](const std::string& v) { engine.config.borderColourR = TextToInt(v); },
     .number = true,
     .shown = true,
     .words = "red part (0 to 255) of the bars around the play area when the screen's shape "
              "differs from the design's"},
    {.key = k::kGfxDetail,
     .apply = [](const std::string& v) { SetQuadFiltering(TextToInt(v)); },
     .number = true,
     .shown = true,
     .words = "0 sharp (nearest) scaling of pictures, any other value smooth (bilinear)"},
    {.key = k::kPictureAlpha,
     .apply = [](const std::string& v) { engine.config.pictureAlpha = TextToInt(v); },
     .number = true,
     .words = "1 (any non-zero value): pictures that carry an alpha channel draw with it, and "
              "white is not keyed out in them; absent or 0: alpha is dropped and white is "
              "transparent, as in every older data set"},
    {.key = k::kPathsFile,
     .apply = [](const std::string& v) { engine.config.appPathsFile = v; },
     .words = "the paths file"},
};

}  // namespace

void ReadRootIni(const std::string& path) {
  // A file that cannot be read is reported, and the root settings stay as they were.
  if (!ReadKeyedFile(path, kRootSettings)) ReportFileError(path);
}

// A window or full screen asked for on the command line wins over the file's records.
void ReadAppSettings(const std::string& name) {
  // Even when this file cannot be read, the override and the size check still run, so the window
  // size is checked either way.
  if (!ReadKeyedFile(name, kAppSettings)) ReportFileError(name);
  ApplyWindowOverride();
  KeepWindowSizeWorkable();
}

// Both spans view static tables and stay valid for the whole run.
std::span<const KeyedSetting> RootSettingKeys() { return kRootSettings; }
std::span<const KeyedSetting> AppSettingKeys() { return kAppSettings; }
