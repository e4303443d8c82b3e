#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/window_override.h"
#include "runtime/base/text.h"
#include "runtime/draw/quads.h"
#include "state/engine_state.h"

namespace {

// Settings kept as floats are whole numbers: the value is read as an integer first.
float IntegerAsFloat(const std::string& value) { return static_cast<float>(TextToInt(value)); }

const KeyedSetting kRootSettings[] = {
    {"DEFAULTINISCRIPT", [](const std::string& v) { engine.appIniScriptPath = v; }},
};

const KeyedSetting kAppSettings[] = {
    {"RESBASEW", [](const std::string& v) { engine.resBaseW = IntegerAsFloat(v); }, true},
    {"RESBASEH", [](const std::string& v) { engine.resBaseH = IntegerAsFloat(v); }, true},
    {"WINDOWMODE", [](const std::string& v) { engine.windowMode = TextToInt(v); }, true},
    {"WINDOWFLAGS", [](const std::string& v) { engine.windowFlags = TextToInt(v); }, true},
    {"DEPTH", [](const std::string& v) { engine.screenDepth = TextToInt(v); }, true},
    {"WIDTH", [](const std::string& v) { engine.screenWidth = IntegerAsFloat(v); }, true},
    {"HEIGHT", [](const std::string& v) { engine.screenHeight = IntegerAsFloat(v); }, true},
    {"TOP", [](const std::string& v) { engine.windowTop = TextToInt(v); }, true},
    {"LEFT", [](const std::string& v) { engine.windowLeft = TextToInt(v); }, true},
    {"NAME", [](const std::string& v) { engine.windowTitle = v; }},
    {"R", [](const std::string& v) { engine.borderColourR = TextToInt(v); }, true},
    {"GFXDETAIL", [](const std::string& v) { SetQuadFiltering(TextToInt(v)); }, true},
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
}
