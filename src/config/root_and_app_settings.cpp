#include <cstdio>
#include <optional>

#include "config/app_config.h"
#include "config/keyed_file.h"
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
  if (std::optional<int> size = UsableSize(value)) {
    field = static_cast<float>(*size);
    return;
  }
  ReportUnusedSetting(key, value, "keeping " + IntToText(static_cast<int>(field)));
}

// A window of no size, or one no display can hold, would open black and never draw.
constexpr float kFallbackWindowWidth = 640, kFallbackWindowHeight = 480;

void KeepWindowSizeWorkable() {
  if (engine.windowMode != 1) return;
  const std::string problem = ScreenSizeProblem(engine.screenWidth, engine.screenHeight);
  if (problem.empty()) return;
  std::fprintf(stderr, "orbix: a window of %d x %d cannot work (%s); opening 640 x 480\n",
               static_cast<int>(engine.screenWidth), static_cast<int>(engine.screenHeight),
               problem.c_str());
  engine.screenWidth = kFallbackWindowWidth;
  engine.screenHeight = kFallbackWindowHeight;
}

const KeyedSetting kRootSettings[] = {
    {"DEFAULTINISCRIPT", [](const std::string& v) { engine.appIniScriptPath = v; }},
};

const KeyedSetting kAppSettings[] = {
    {"RESBASEW", [](const std::string& v) { SetSize("RESBASEW", engine.resBaseW, v); }, true},
    {"RESBASEH", [](const std::string& v) { SetSize("RESBASEH", engine.resBaseH, v); }, true},
    {"WINDOWMODE", [](const std::string& v) { engine.windowMode = TextToInt(v); }, true, false,
     true},
    {"WINDOWFLAGS", [](const std::string& v) { engine.windowFlags = TextToInt(v); }, true, false,
     true},
    {"DEPTH", [](const std::string& v) { engine.screenDepth = TextToInt(v); }, true, false, true},
    {"WIDTH", [](const std::string& v) { SetSize("WIDTH", engine.screenWidth, v); }, true, false,
     true},
    {"HEIGHT", [](const std::string& v) { SetSize("HEIGHT", engine.screenHeight, v); }, true, false,
     true},
    {"TOP", [](const std::string& v) { engine.windowTop = TextToInt(v); }, true, false, true},
    {"LEFT", [](const std::string& v) { engine.windowLeft = TextToInt(v); }, true, false, true},
    {"NAME", [](const std::string& v) { engine.windowTitle = v; }, false, true, true},
    {"R", [](const std::string& v) { engine.borderColourR = TextToInt(v); }, true, false, true},
    {"GFXDETAIL", [](const std::string& v) { SetQuadFiltering(TextToInt(v)); }, true, false, true},
    {"PICTUREALPHA", [](const std::string& v) { engine.pictureAlpha = TextToInt(v); }, true},
    {"APPINIFILE", [](const std::string& v) { engine.appPathsFile = v; }},
};

}  // namespace

void ReadRootIni(const std::string& path) {
  if (!ReadKeyedFile(path, kRootSettings)) ReportFileError(path);
}

// A window or full screen asked for on the command line wins over the file's records.
void ReadAppSettings(const std::string& name) {
  if (!ReadKeyedFile(name, kAppSettings)) ReportFileError(name);
  ApplyWindowOverride();
  KeepWindowSizeWorkable();
}

std::span<const KeyedSetting> RootSettingKeys() { return kRootSettings; }
std::span<const KeyedSetting> AppSettingKeys() { return kAppSettings; }
