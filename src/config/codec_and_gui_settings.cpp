/*
 * Holds the key tables for the codec settings file (file extensions) and the GUI settings file
 * (editor palette placement). ReadKeyedFile applies them into engine.config. Each entry's apply
 * writes one field, and its words describe the value to designers. CodecSettingKeys and
 * GuiSettingKeys hand the same static tables to other code.
 */
#include "config/app_config.h"
#include "config/keyed_file.h"
#include "config/setting_keys.h"
#include "config/setting_tables.h"
#include "runtime/base/text.h"
#include "state/engine_state.h"

namespace {

namespace k = setting_key;

// Values are stored exactly as written, with no dot added and no letter case changed. The music
// check compares musicCodec with ".mod" byte for byte.
const KeyedSetting kCodecSettings[] = {
    {.key = k::kGfxCodec,
     .apply = [](const std::string& v) { engine.config.gfxCodec = v; },
     .words = "extension added to every picture name of the graphics list; empty when the list "
              "names pictures with their own extension (then PNG, BMP, TGA, JPEG and TIFF may "
              "be mixed)"},
    {.key = k::kSoundCodec,
     .apply = [](const std::string& v) { engine.config.soundCodec = v; },
     .words = "extension of the sound effects, dot included (`.wav`, `.ogg`, `.flac`, `.opus`)"},
    {.key = k::kMusicCodec,
     .apply = [](const std::string& v) { engine.config.musicCodec = v; },
     .words = "extension of the level music: `.mod` (tracker modules, with a fallback), or "
              "`.ogg`, `.wav`, `.flac`, `.opus` (a sound file, looped); in exactly this letter "
              "case"},
};

// All four are number settings read with TextToInt. A value that is not a whole number is reported
// by the keyed reader but still applied as TextToInt reads it.
const KeyedSetting kGuiSettings[] = {
    {.key = k::kUseBgBox,
     .apply = [](const std::string& v) { engine.config.useBgBox = TextToInt(v); },
     .number = true,
     .words = "1 fills a box behind the palette"},
    {.key = k::kGuiTop,
     .apply = [](const std::string& v) { engine.config.guiTop = TextToInt(v); },
     .number = true,
     .words = "y of the palette strip in screen pixels"},
    {.key = k::kGuiH,
     .apply = [](const std::string& v) { engine.config.guiHeight = TextToInt(v); },
     .number = true,
     .words = "x where the palette strip begins"},
    {.key = k::kGuiObjectSize,
     .apply = [](const std::string& v) { engine.config.guiObjectSize = TextToInt(v); },
     .number = true,
     .words = "width and height of one palette item in pixels"},
};

}  // namespace

// Both files are optional: without them the fields keep their start values.
void ReadCodecSettings() { ReadKeyedFile(engine.config.codecsIniPath, kCodecSettings); }

// The open result of ReadKeyedFile is ignored, so a missing file is not an error here.
void ReadGuiSettings() { ReadKeyedFile(engine.config.guiIniPath, kGuiSettings); }

// The spans view static arrays, so they stay valid for the whole run.
std::span<const KeyedSetting> CodecSettingKeys() { return kCodecSettings; }
std::span<const KeyedSetting> GuiSettingKeys() { return kGuiSettings; }
