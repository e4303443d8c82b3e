/*
 * Reads the graphics list in records of nine lines and hands the path of each named picture to the
 * caller's `place`, counting the types that get a place; ReportTypesWithoutPicture then takes that
 * count as `pictured`. Every problem goes to ReportMakerProblem with a file and line number, and
 * each message ends by pointing to the pictures reference section.
 */
#include "world/graphics_list.h"

#include <vector>

#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"
#include "state/reference_sections.h"

namespace {

constexpr int kGraphicsListRecordLines = 9;
constexpr int kPictureNameLine = 2;  // from 0

std::string SeePictures() { return SeeReference(ReferenceSection::kPictures); }

}  // namespace

int WalkGraphicsList(TextFile& file, int takers,
                     const std::function<std::string(int, int, const std::string&)>& place) {
  const EngineState& e = engine;
  int pictured = 0;
  int line = 1;
  // Stops once `takers` types have a place, even with records left; those are reported after the
  // loop.
  while (!file.AtEnd() && pictured < takers) {
    std::string record[kGraphicsListRecordLines];
    for (std::string& text : record) text = file.ReadLine();
    const int nameLine = line + kPictureNameLine;
    line += kGraphicsListRecordLines;
    const std::string& name = record[kPictureNameLine];
    if (name.empty()) {
      ReportMakerProblem(
          e.config.tileFile, nameLine,
          "record names no picture: the pictures after it move down one type" + SeePictures());
      // No type is counted here, so the next named picture takes this type and all later pictures
      // shift down by one.
      continue;
    }
    if (name.size() > kLongestNameOrNumber) {
      ReportMakerProblem(e.config.tileFile, nameLine,
                         "a picture name longer than 4 KiB: the record is skipped, and the "
                         "pictures after it move down one type" +
                             SeePictures());
      continue;
    }
    const std::string path = e.config.gfxPath + name + e.config.gfxCodec;
    // An empty reply means the picture was placed; a failed picture still takes its type, so the
    // types after it are not shifted.
    const std::string why = place(pictured, nameLine, path);
    if (!why.empty())
      ReportMakerProblem(e.config.tileFile, nameLine,
                         "picture '" + ReportedName(path) + "' does not load (" + why + "): type " +
                             IntToText(pictured) +
                             " shows a placeholder, and the "
                             "types after it keep their pictures" +
                             SeePictures());
    pictured += 1;
  }
  // Reached when every type is served before the file ends; `line` is then the first line of the
  // first record never read.
  if (!file.AtEnd())
    ReportMakerProblem(e.config.tileFile, line,
                       "never read: all " + IntToText(takers) +
                           " types that take a picture have one" + SeePictures());
  return pictured;
}

void ReportTypesWithoutPicture(int pictured, int takers,
                               const std::vector<std::string>& typeNames) {
  // Does nothing when `pictured` is at least `takers`.
  for (int type = pictured; type < takers; ++type) {
    // A type beyond the name list is shown by its number.
    const std::string name = type < static_cast<int>(typeNames.size()) ? typeNames[type]
                                                                       : IntToText(type);
    ReportMakerProblem(engine.config.tileIniPath, type + 1,
                       "type " + name + " (number " + IntToText(type) +
                           ") has no picture: the graphics list gives pictures to " +
                           IntToText(pictured) + " types" + SeePictures(),
                       "type without picture");
  }
}
