/*
 * Turns what the world reader learned about each record into problems for the data set's maker
 * through ReportMakerProblem, each naming the file and the line at fault and ending with a pointer
 * to the world-files section of the reference. ReportWorldRecord runs once per record in file
 * order. It checks the value texts, a cut-short record and a misplaced marker first, then acts on
 * the record's outcome. Records the table had no room for are only counted in the caller's
 * WorldFileTally, so ReportWorldFileEnd must follow the file's last record to report them once.
 */
#include "world/world_problems.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/base/text.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"
#include "state/object_limits.h"
#include "state/reference_sections.h"
#include "world/tile_catalogue.h"
#include "world/world_file_format.h"

namespace {

// Indexed by a value line's position after the marker, in the same order as
// WorldRecordRead::texts.
constexpr int kRecordValueCount = 6;  // type, x, y, width, height, layer
const char* const kRecordValueNames[kRecordValueCount] = {"type",  "x",      "y",
                                                          "width", "height", "layer"};

std::string SeeWorldFiles() { return SeeReference(ReferenceSection::kWorldFiles); }

// Type 3 with at least four catalogue names gives "type 3 (name)", while a negative type or one
// past the list gives just "type 3".
std::string TypeLabelOf(int type) {
  const std::vector<std::string>& names = TileTypeNames();
  std::string label = "type " + IntToText(type);
  if (type >= 0 && type < static_cast<int>(names.size())) label += " (" + names[type] + ")";
  return label;
}

}  // namespace

// Records of one file with the same problem are alike.
void ReportWorldRecord(const std::string& path, bool editor, const WorldRecordRead& told,
                       WorldFileTally& tally) {
  // Builds the grouping key passed to ReportMakerProblem from the path and a fixed problem text,
  // so the same problem in two files gets two different keys.
  auto kind = [&](const char* problem) { return path + "|" + problem; };
  const int markerLine = told.line;
  const bool newObject = told.marker == kObjectMarker;
  // Only the lines present are checked, because lines missing at the end are reported once by the
  // cut-short check below.
  for (int k = 0; k < told.linesPresent; ++k) {
    if (!IsWholeNumber(told.texts[k]))
      ReportMakerProblem(path, markerLine + 1 + k,
                         std::string(kRecordValueNames[k]) + " '" + told.texts[k] +
                             "' is not a whole number; read as " +
                             IntToText(TextToInt(told.texts[k])) + SeeWorldFiles(),
                         kind("not a whole number"));
  }
  // Missing lines have no line of their own, so this problem is placed on the marker line.
  if (told.linesPresent < kRecordValueCount)
    ReportMakerProblem(
        path, markerLine,
        "record cut short by the end of the file: its missing lines read as 0" + SeeWorldFiles());
  const int type = told.record.type;
  const int layer = told.record.layer;
  // This report does not depend on the outcome, so the switch below may add a second problem for
  // the same record.
  if (!newObject && told.outcome != RecordOutcome::kNoObjectCounted) {
    ReportMakerProblem(path, markerLine,
                       "'" + told.marker +
                           "' where TILE should start a record: the record "
                           "overwrites the object before it" +
                           SeeWorldFiles(),
                       kind("marker overwrites"));
  }
  switch (told.outcome) {
    case RecordOutcome::kNoObjectCounted:
      ReportMakerProblem(path, markerLine,
                         "'" + told.marker +
                             "' where TILE should start a record, before any object: skipped" +
                             SeeWorldFiles(),
                         kind("marker before any object"));
      return;
    case RecordOutcome::kTableFull:
      if (tally.beyondTable++ == 0) tally.firstBeyondTable = markerLine;
      return;
    case RecordOutcome::kTypeOutside:
      // The upper bound shown is the smaller of the last catalogue index and kMaxTemplatedType, so
      // 120 loaded types with a limit of 99 reads "0 to 99".
      ReportMakerProblem(path, markerLine + 1,
                         "type " + IntToText(type) + " is not in the catalogue (0 to " +
                             IntToText(std::min<int>(static_cast<int>(engine.tileTypes.size()) - 1,
                                                     kMaxTemplatedType)) +
                             "): record skipped" + SeeWorldFiles(),
                         kind("type outside"));
      return;
    case RecordOutcome::kLayerOutside:
      // The layer is the sixth value, so its line is markerLine + 6.
      ReportMakerProblem(path, markerLine + 6,
                         "layer " + IntToText(layer) + " is outside 0 to " + IntToText(kMaxLayer) +
                             ": record skipped" + SeeWorldFiles(),
                         kind("layer outside"));
      return;
    case RecordOutcome::kNoPicture:
      // Without the pictures loaded (a graphics list start-up would make) nothing is known.
      if (!TilePicturesLoaded()) return;
      ReportMakerProblem(path, markerLine + 1,
                         TypeLabelOf(type) + " has no picture: record skipped" + SeeWorldFiles(),
                         kind("no picture"));
      return;
    // Level reads never reach kMade without a picture, because MakeObject returns false for them;
    // only editor files can land here with a type at or past TypesGivenPictures().
    case RecordOutcome::kMade:
      // The editor keeps such objects, invisible.
      if (TilePicturesLoaded() && editor && type >= TypesGivenPictures())
        ReportMakerProblem(path, markerLine + 1,
                           TypeLabelOf(type) + " has no picture: the object is invisible",
                           kind("invisible"));
      return;
  }
}

// Must be called once per file, after ReportWorldRecord has seen that file's last record, with the
// same tally.
void ReportWorldFileEnd(const std::string& path, const WorldFileTally& tally) {
  // What lies past the table is one problem, however many records it holds.
  if (tally.beyondTable == 0) return;
  // A tally of 4 gives "this record and the 3 after it are skipped", and a tally of 1 gives "this
  // record is skipped".
  const int more = tally.beyondTable - 1;
  // The problem sits on the marker line of the first record the table had no room for.
  ReportMakerProblem(path, tally.firstBeyondTable,
                     "more objects than the table holds (WORLDOBJECTS " +
                         IntToText(engine.config.worldObjects) + ": objects 0 to " +
                         IntToText(engine.config.worldObjects) + "): this record" +
                         (more > 0 ? " and the " + IntToText(more) + " after it are" : " is") +
                         " skipped" + SeeWorldFiles());
}
