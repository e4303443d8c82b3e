#include "config/app_config.h"
#include "config/keyed_file.h"
#include "engine/engine_state.h"
#include "runtime/base/text.h"
#include "runtime/draw/quads.h"

namespace {

// Settings kept as floats are whole numbers: the value is read as an integer first.
float IntegerAsFloat(const std::string& value) { return static_cast<float>(TextToInt(value)); }

const KeyedSetting kRootSettings[] = {
    {"DEFAULTINISCRIPT", [](const std::string& v) { engine.appIniScriptPath = v; }},
};

const KeyedSetting kAppSettings[] = {
    {"RESBASEW", [](const std::string& v) { engine.resBaseW = IntegerAsFloat(v); }},
    {"RESBASEH", [](const std::string& v) { engine.resBaseH = IntegerAsFloat(v); }},
    {"WINDOWMODE", [](const std::string& v) { engine.windowMode = TextToInt(v); }},
    {"WINDOWFLAGS", [](const std::string& v) { engine.windowFlags = TextToInt(v); }},
    {"DEPTH", [](const std::string& v) { engine.screenDepth = TextToInt(v); }},
    {"WIDTH", [](const std::string& v) { engine.screenWidth = IntegerAsFloat(v); }},
    {"HEIGHT", [](const std::string& v) { engine.screenHeight = IntegerAsFloat(v); }},
    {"TOP", [](const std::string& v) { engine.windowTop = TextToInt(v); }},
    {"LEFT", [](const std::string& v) { engine.windowLeft = TextToInt(v); }},
    {"NAME", [](const std::string& v) { engine.windowTitle = v; }},
    {"R", [](const std::string& v) { engine.borderColourR = TextToInt(v); }},
    {"GFXDETAIL", [](const std::string& v) { SetQuadFiltering(TextToInt(v)); }},
    {"APPINIFILE", [](const std::string& v) { engine.appPathsFile = v; }},
};

}  // namespace

void ReadRootIni(const std::string& path) {
  if (!ReadKeyedFile(path, kRootSettings)) ReportFileError(path);
}

void ReadAppSettings(const std::string& name) {
  if (!ReadKeyedFile(name, kAppSettings)) ReportFileError(name);
}
