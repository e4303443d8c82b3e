#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/setting_tables.h"
#include "runtime/base/text.h"
#include "state/engine_state.h"

namespace {

const KeyedSetting kCodecSettings[] = {
    {"GFXCODEC", [](const std::string& v) { engine.gfxCodec = v; }},
    {"SOUNDCODEC", [](const std::string& v) { engine.soundCodec = v; }},
    {"MUSICCODEC", [](const std::string& v) { engine.musicCodec = v; }},
};

const KeyedSetting kGuiSettings[] = {
    {"USEBGBOX", [](const std::string& v) { engine.useBgBox = TextToInt(v); }, true},
    {"GUITOP", [](const std::string& v) { engine.guiTop = TextToInt(v); }, true},
    {"GUIH", [](const std::string& v) { engine.guiHeight = TextToInt(v); }, true},
    {"GUIOBJECTSIZE", [](const std::string& v) { engine.guiObjectSize = TextToInt(v); }, true},
};

}  // namespace

// Both files are optional: without them the fields keep their start values.
void ReadCodecSettings() { ReadKeyedFile(engine.codecsIniPath, kCodecSettings); }

void ReadGuiSettings() { ReadKeyedFile(engine.guiIniPath, kGuiSettings); }

std::span<const KeyedSetting> CodecSettingKeys() { return kCodecSettings; }
std::span<const KeyedSetting> GuiSettingKeys() { return kGuiSettings; }
