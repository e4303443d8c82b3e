#include "world/editor_recovery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/base/background_writes.h"
#include "runtime/base/file_backup.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text_file.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/user_folders.h"
#include "state/engine_state.h"
#include "world/editor_notice.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

namespace {

bool writtenElsewhere = false;

// The folder of the player's data folder that takes the work the data set refuses.
constexpr const char* kRecoveryFolder = "orbix-recovered";

// How long the end of the program gives the writes still queued, and the recovery file in
// its own place before the place of the player's own is tried too: a place that hangs for
// good then costs well under a second (they fit in the end's time for writes,
// WritesEndBy). The last limit, for disks that are only slow, is well inside the end's grace
// time (end_signals.h).
constexpr auto kEndQueueWait = std::chrono::milliseconds(50);
constexpr auto kEndOwnPlaceWait = std::chrono::milliseconds(300);
constexpr auto kEndLastWait = std::chrono::seconds(5);

std::string WorldFile() { return engine.config.developePath + kEditorWorldFile; }
std::string RecoveryFile() { return engine.config.developePath + kEditorRecoveryFile; }

// Where the work goes, taken on the main loop's thread: the writes never read the record.
struct RecoveryPlaces {
  std::string folder;
  std::string recovery;
  std::string world;
};

RecoveryPlaces PlacesNow() { return {engine.config.developePath, RecoveryFile(), WorldFile()}; }

// Names as the file system spells them, so they can be copied from the message.
void PrintRecoveryNotice(const std::string& recovery, const std::string& world) {
  std::fprintf(stderr,
               "orbix: the editor's unsaved world is kept in %s\n"
               "orbix: to go on with it, copy it over %s and press F6 in the editor\n",
               ResolvePath(recovery).c_str(), ResolvePath(world).c_str());
}

void PrintNotWritten(const std::string& recovery, const std::string& why) {
  std::fprintf(stderr, "orbix: the editor's unsaved world could not be written to %s: %s\n",
               ResolvePath(recovery).c_str(), why.c_str());
}

bool WriteRecoveryTo(const std::string& recovery, const std::string& world, const std::string& text,
                     std::string* why) {
  // The recovery file of an earlier run may still hold work nobody has taken over yet.
  if (FileIsNewer(recovery, world)) KeepBackupCopy(recovery);
  return WriteWholeTextFile(recovery, text, *why);
}

// The work in the data set's recovery file. On any thread.
WriteOutcome KeepInDataSet(const RecoveryPlaces& places, const std::string& text, bool* made) {
  WriteOutcome outcome;
  outcome.written = MakeWorldFolder(places.folder, &outcome.why, made) &&
                    WriteRecoveryTo(places.recovery, places.world, text, &outcome.why);
  return outcome;
}

// Where the work goes when the data set refuses it (the recovery file is a link out of it,
// its folder cannot be written): a folder of the player's own, with the same confinement
// inside it as the data set has. The file kept, or empty with the reason. On any thread.
std::string KeepElsewhere(const RecoveryPlaces& places, const std::string& text, std::string* why) {
  std::string reason;
  const std::filesystem::path home = DataHome(reason);
  if (home.empty()) {
    *why = reason;
    return "";
  }
  const std::filesystem::path folder = home / kRecoveryFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    *why = folder.string() + ": " + error.message();
    return "";
  }
  const ThreadWriteConfinement confined(folder.string());
  const std::string recovery = (folder / kEditorRecoveryFile).string();
  return WriteRecoveryTo(recovery, places.world, text, why) ? recovery : "";
}

// One keeping of the work on the writer's thread: the data set's place, else the player's.
struct Keeping {
  RecoveryPlaces places;
  std::string text;
  bool emptyWorld = false;
  unsigned number = 0;
  // The writer's findings, read on the main loop's thread once the write has ended.
  bool folderMade = false;
  std::string kept;
  std::string whyOwnPlace;
};

WriteOutcome Keep(Keeping& k) {
  const WriteOutcome own = KeepInDataSet(k.places, k.text, &k.folderMade);
  if (own.written) {
    k.kept = k.places.recovery;
    return own;
  }
  // When the player's folder cannot take it either, the reason the promised place gave is
  // the one said.
  k.whyOwnPlace = own.why;
  std::string whyElsewhere;
  k.kept = KeepElsewhere(k.places, k.text, &whyElsewhere);
  return {!k.kept.empty(), own.why};
}

// What the writer could not yet confirm kept (its write queued, under way or failed): the
// end of the program keeps it should the world have moved on since.
std::optional<Keeping> unconfirmed;
unsigned keepings = 0;
// The world as last kept (or as it was when keeping it was given up, being empty): a load
// waiting for it goes ahead when the world is still that one.
std::optional<std::string> keptText;
bool loadWaits = false;

void SayKept(const Keeping& k) {
  if (k.folderMade) SayWorldFolderMade(k.places.folder);
  if (k.kept.empty()) return;
  if (k.kept != k.places.recovery) PrintNotWritten(k.places.recovery, k.whyOwnPlace);
  PrintRecoveryNotice(k.kept, k.places.world);
  ShowEditorNotice(
      NoticeKind::kDone,
      "Unsaved world kept in " + (k.kept == k.places.recovery ? ShownDataPath(k.kept) : k.kept));
}

// Queues the keeping of the world as it is now; `then` follows on the main loop's thread
// once it has ended, after the notices.
void QueueKeeping(const std::function<void(const Keeping&, const WriteOutcome&)>& then) {
  auto k = std::make_shared<Keeping>();
  k->places = PlacesNow();
  k->text = WorldFileText();
  k->emptyWorld = engine.world.lastObject < 0;
  k->number = ++keepings;
  // Without the writer's thread the outcome is known at once, and said.
  if (BackgroundWriterRunning()) unconfirmed = *k;
  QueueWriteInStep([k] { return Keep(*k); },
                   [k, then](const WriteOutcome& outcome) {
                     if (outcome.written && unconfirmed && unconfirmed->number == k->number)
                       unconfirmed.reset();
                     SayKept(*k);
                     if (then) then(*k, outcome);
                   });
}

std::string NotKept(const std::string& recovery, const std::string& why) {
  return "the unsaved world could not be kept in " + ShownDataPath(recovery) + ": " + why;
}

// The end's keeping, beside a queue that may hang: the data set's place, and when that
// refuses, or has not answered within a moment, the player's as well; the first of them to
// keep the work ends the wait. A disk that is only slow (a machine busy with other work) is
// waited for up to the last limit, well inside the end's grace time: the work comes before a
// prompt end, and a place that hangs for good costs only the moment.
void KeepAtEnd(const RecoveryPlaces& places, const std::string& text) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point giveUp = Clock::now() + kEndLastWait;
  auto made = std::make_shared<bool>(false);
  WriteBeside own([places, text, made] { return KeepInDataSet(places, text, made.get()); });
  std::string kept;
  own.EndedBy(Clock::now() + kEndOwnPlaceWait);
  if (own.Ended() && own.Outcome().written) {
    kept = places.recovery;
  } else {
    auto elsewhere = std::make_shared<std::string>();
    WriteBeside other([places, text, elsewhere] {
      std::string reason;
      *elsewhere = KeepElsewhere(places, text, &reason);
      return WriteOutcome{!elsewhere->empty(), reason};
    });
    // Until one has kept it, or both have failed, or the last limit. Whether each has ended
    // is read once a round, before its outcome: a write that ends during the round is seen
    // in the next one, never taken as failed.
    for (;;) {
      const bool ownEnded = own.Ended();
      const bool otherEnded = other.Ended();
      if (ownEnded && own.Outcome().written) {
        kept = places.recovery;
        break;
      }
      if (otherEnded && other.Outcome().written) {
        kept = *elsewhere;
        break;
      }
      if ((ownEnded && otherEnded) || Clock::now() >= giveUp) break;
      other.EndedBy(std::min(giveUp, Clock::now() + std::chrono::milliseconds(10)));
    }
  }
  const std::string why = own.Ended() ? own.Outcome().why : "the disk did not answer in time";
  if (kept.empty()) {
    PrintNotWritten(places.recovery, why);
    return;
  }
  if (kept != places.recovery) PrintNotWritten(places.recovery, why);
  PrintRecoveryNotice(kept, places.world);
  // Kept: an end that comes this way again (a signal during the end) has nothing to add.
  engine.editor.editorUnsaved = false;
  unconfirmed.reset();
}

}  // namespace

void KeepUnsavedEditorWork() {
  WritesEndBy();
  // Writes asked for before (a save under way) go first, as long as the writer answers:
  // a save that lands leaves nothing to keep.
  FinishWrites(static_cast<int>(kEndQueueWait.count()));
  if (engine.editor.editorUnsaved) {
    KeepAtEnd(PlacesNow(), WorldFileText());
  } else if (unconfirmed) {
    KeepAtEnd(unconfirmed->places, unconfirmed->text);
  }
}

KeepBeforeLoad KeepEditorWorkBeforeLoad(const std::string& path, void (*loadAgain)()) {
  if (!engine.editor.editorUnsaved) return KeepBeforeLoad::kKept;
  if (loadWaits) return KeepBeforeLoad::kUnderWay;
  if (keptText) {
    const bool same = *keptText == WorldFileText();
    keptText.reset();
    if (same) return KeepBeforeLoad::kKept;
  }
  struct Waiting {
    bool ended = false;
    bool goAhead = false;
    bool later = false;
  };
  auto waiting = std::make_shared<Waiting>();
  QueueKeeping([waiting, path, loadAgain](const Keeping& k, const WriteOutcome& outcome) {
    waiting->ended = true;
    // An emptied world is no work: the load goes ahead whether or not it was kept.
    waiting->goAhead = outcome.written || k.emptyWorld;
    if (waiting->goAhead && waiting->later) keptText = k.text;
    if (!waiting->goAhead) {
      SayEditorOutcome(NoticeKind::kFailed, "Not loaded: " + ShownDataPath(path) + ": " +
                                                NotKept(k.places.recovery, outcome.why));
      ShowEditorNotice(NoticeKind::kFailed,
                       "F11 saves it; F4 drops it, then the load can go ahead");
    }
    if (!waiting->later) return;
    loadWaits = false;
    if (waiting->goAhead && loadAgain) loadAgain();
  });
  if (waiting->ended) return waiting->goAhead ? KeepBeforeLoad::kKept : KeepBeforeLoad::kNotKept;
  waiting->later = true;
  loadWaits = true;
  ShowEditorNotice(NoticeKind::kDone,
                   "Keeping the unsaved world before loading " + ShownDataPath(path) + "...");
  return KeepBeforeLoad::kUnderWay;
}

void KeepEditorWorkBeforeLevelChange(const std::string& path) {
  if (!engine.editor.editorUnsaved) return;
  QueueKeeping([path](const Keeping& k, const WriteOutcome& outcome) {
    if (outcome.written || k.emptyWorld) return;
    SayEditorOutcome(NoticeKind::kFailed, "Loading " + ShownDataPath(path) + ": " +
                                              NotKept(k.places.recovery, outcome.why));
  });
}

// Only a recovery file the game may have written counts: a link planted out of the data set
// holds nobody's work. The one in the player's data folder counts too.
void ReportEditorRecovery() {
  const std::string root = WriteConfinementRoot();
  if (FileIsNewer(RecoveryFile(), WorldFile()) &&
      (root.empty() || WriteRefusal(root, ResolvePath(RecoveryFile())).empty()))
    PrintRecoveryNotice(RecoveryFile(), WorldFile());
  std::string ignored;
  const std::filesystem::path home = DataHome(ignored);
  if (home.empty()) return;
  const std::string elsewhere = (home / kRecoveryFolder / kEditorRecoveryFile).string();
  if (FileIsNewer(elsewhere, WorldFile())) PrintRecoveryNotice(elsewhere, WorldFile());
}

// The work stays unsaved (it is not in the world file): the editor's world is never replaced
// by a later save of the other program without the designer's F6.
void EditorWorldWrittenOutside() {
  writtenElsewhere = true;
  // In the game with nothing unsaved there is nothing to decide yet: F11 keeps the backup.
  if (engine.config.buildMode == 0 && !engine.editor.editorUnsaved) return;
  const std::string shown = ShownDataPath(WorldFile());
  SayEditorOutcome(NoticeKind::kFailed, shown + " was saved by another program");
  if (engine.editor.editorUnsaved) {
    QueueKeeping([](const Keeping& k, const WriteOutcome& outcome) {
      if (!outcome.written)
        SayEditorOutcome(NoticeKind::kFailed,
                         "Not kept: " + NotKept(k.places.recovery, outcome.why));
    });
  }
  SayEditorOutcome(NoticeKind::kFailed,
                   "F6 loads it; F11 replaces it, keeping it as " + shown + ".bak");
}

bool EditorWorldWrittenElsewhere() { return writtenElsewhere; }
void ForgetEditorWorldWrittenElsewhere() { writtenElsewhere = false; }
