/*
 * Builds, from the program's own tables, the roff text of the manual page's generated parts: the
 * setting keys and their values, the bindable actions, which code writes which keys, and the rows
 * of the settings over the game. ManualParts hands out pairs of a name and a function that makes
 * the text. ManualPartBegin and ManualPartEnd make the roff comment lines that bracket each part.
 * Every string taken from a table passes through Roff first, so it cannot open a request line or
 * be read as an escape.
 */
#include "app/manual_settings.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "config/player_setting_keys.h"
#include "engine/settings_menu.h"
#include "runtime/input/actions.h"

namespace {

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  // No separator goes before the first item, " and " before the last, and ", " before the others.
  // So {a, b, c} gives "a, b and c" and {a, b} gives "a and b". One item stands alone, and an
  // empty list gives an empty string.
  for (size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// Text as roff sets it: a minus sign before a number, a printed backslash, and no control
// character at the start of a line.
std::string Roff(std::string_view text) {
  // A line that begins with . or ' would be read as a request, so the zero-width \& goes in front;
  // only the start of the text is checked.
  std::string out = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a hyphen directly before a digit becomes a minus sign. So "-1" becomes "\-1", while
    // "comma-separated" keeps its hyphen.
    const bool minus = text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0' &&
                       text[i + 1] <= '9';
    if (minus) out += "\\-";
    else if (text[i] == '\\') out += "\\e";
    else out += text[i];
  }
  return out;
}

std::string Bold(std::string_view word) { return "\\fB" + Roff(word) + "\\fR"; }

void Keys(std::ostringstream& out) {
  out << "The keys are:\n.RS\n";
  for (const PlayerSettingKey& key : PlayerSettingKeys())
    out << ".TP\n.BR " << Roff(key.key) << " \" (" << Roff(PlayerValuesInWords(key)) << ")\"\n"
        << Roff(key.words) << ".\n";
  out << ".RE\n";
}

void Actions(std::ostringstream& out) {
  out << ".IP\n"
         "Every control is bound by a key named after its action, set to a comma\\-separated "
         "list of keys\n"
         ".RB ( Space \", \" W \", \" \"Page Up\" ),\n"
         "pad buttons\n"
         ".RB ( \"Pad 2\" )\n"
         "and mouse buttons\n"
         ".RB ( \"Mouse Left\" );\n"
         "the list replaces the default one, and an empty list unbinds the action.\n"
         "The actions are:\n"
         ".RS\n"
         ".PD 0\n";
  // Every action number from 0 to kActionCount - 1 is listed once, in enum order. The .PD 0 above
  // packs the entries together, and the .PD after them restores the default spacing.
  for (int a = 0; a < kActionCount; ++a) {
    const GameAction action = static_cast<GameAction>(a);
    out << ".TP 22\n.B " << Roff(ActionName(action)) << "\n" << Roff(ActionLabel(action)) << "\n";
  }
  out << ".PD\n.RE\n";
}

// Each writer with the keys it records; the settings overlay records its rows' keys and the
// controls.
void Writers(std::ostringstream& out) {
  std::vector<std::string> writers;
  // Only these three writers are listed. Each gets the keys whose writer field matches it, bolded,
  // in the order PlayerSettingKeys gives them.
  for (const PlayerSettingWriter writer :
       {PlayerSettingWriter::kScreenKey, PlayerSettingWriter::kMuteKey,
        PlayerSettingWriter::kWindowPlace}) {
    std::vector<std::string> keys;
    for (const PlayerSettingKey& key : PlayerSettingKeys())
      if (key.writer == writer) keys.push_back(Bold(key.key));
    writers.push_back(Roff(PlayerSettingWriterWords(writer)) + " (" + Listed(keys) + ")");
  }
  std::vector<std::string> rows;
  for (const SettingRow& row : SettingRows()) rows.push_back(Bold(row.key));
  rows.push_back("the controls' actions");
  writers.push_back("the settings over the game (" + Listed(rows) + ")");
  out << ".IP\n"
         "orbix writes the file only to record what the player changes in the game, changing "
         "that key's line and keeping every other line:\n"
      << Listed(writers) << ".\n";
}

// What the settings over the game show, by their labels; each is written to the file when
// they close.
std::string OverlayText() {
  std::vector<std::string> rows;
  for (const SettingRow& row : SettingRows()) rows.push_back(Roff(row.label));
  rows.push_back("the controls");
  return "The settings over the game, which holds meanwhile: " + Listed(rows) +
         ", written to your settings file when they close.\n";
}

std::string SettingsFileText() {
  std::ostringstream out;
  Keys(out);
  Actions(out);
  Writers(out);
  return out.str();
}

constexpr ManualPart kManualParts[] = {
    {"the settings over the game", OverlayText},
    {"the settings file", SettingsFileText},
};

}  // namespace

std::span<const ManualPart> ManualParts() { return kManualParts; }

std::string ManualPartBegin(const ManualPart& part) {
  // A line starting with .\" is a roff comment, so the mark never shows in the page. The part's
  // name ends the line, and the closing mark repeats it.
  return std::string(".\\\" From here to the closing mark the text is made from the program's "
                     "tables: ") +
         part.name;
}

std::string ManualPartEnd(const ManualPart& part) {
  return std::string(".\\\" End of the text made from the tables: ") + part.name;
}
