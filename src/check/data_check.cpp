/*
 * Runs the whole check of one data directory. It resets the engine state and starts the runtime
 * services as start-up does. It then reports special files, requires the root settings file, and
 * checks the configuration, write places, catalogue, worlds and sounds in that order, each relying
 * on the engine state the one before left. Problems the engine's own readers find are collected
 * into the same report while the check runs.
 */
#include "check/data_check.h"

#include <filesystem>
#include <system_error>

#include "check/catalogue_check.h"
#include "check/config_check.h"
#include "state/reference_sections.h"
#include "check/safety_check.h"
#include "check/sound_check.h"
#include "check/world_check.h"
#include "config/data_set_root.h"
#include "runtime/base/directory_visit.h"
#include "runtime/base/text_file.h"
#include "runtime/process/runtime_services.h"
#include "runtime/sound/music_modules.h"
#include "state/engine_state.h"
#include "runtime/platform/file_system.h"

namespace fs = std::filesystem;

namespace {

// The engine state and the readers' services as start-up has them before the first file.
void PrepareReading() {
  // A fresh state keeps settings from an earlier check out of this one.
  engine = EngineState{};
  StartRuntimeServices();
  InitMusicPlayer();  // loads modules; nothing plays without an audio output
  SetStartValues();
  // DirectoryVisit has already entered the data directory, so every engine path is relative to it.
  engine.paths.appDirectory = CurrentDirectoryPath();
  engine.paths.iniFilePath = RootSettingsPath(engine.paths.appDirectory);
}

int CheckInsideWith(CheckReport& report) {
  PrepareReading();
  // Special files are reported even when the directory turns out to hold no data set.
  CheckSpecialFiles(report);
  TextFile root = TextFile::OpenForRead(engine.paths.iniFilePath);
  if (!root) {
    report.Add(engine.paths.iniFilePath, 0,
               "missing: this is not a data set" + SeeReference(ReferenceSection::kConfiguration));
    return kCheckNoDataSet;
  }
  root.Close();
  // The later checks need the settings the chain leaves in the engine state, so they run only when
  // it was read to its end.
  if (CheckConfiguration(report)) {
    CheckWritePlaces(report);
    const CatalogueFacts catalogue = CheckCatalogue(report);
    // The worlds' result is what the sound check works from.
    CheckSounds(CheckWorlds(catalogue, report), report);
  }
  CloseAllFiles();
  CloseMusicPlayer();
  // Problems reported by the engine's readers count as well, since they land in the same report.
  return report.problems().empty() ? kCheckClean : kCheckProblems;
}

// The engine's readers report into the same report as the checker's own walks.
int CheckInside(CheckReport& report) {
  CollectMakerProblems(&report);
  const int result = CheckInsideWith(report);
  // Collection stops before returning, since the report belongs to the caller.
  CollectMakerProblems(nullptr);
  return result;
}

}  // namespace

int CheckDataSet(const std::string& directory, CheckReport& report) {
  DirectoryVisit inside(FilesystemPath(directory));
  if (!inside.entered()) {
    report.Add(directory, 0, "not a directory that can be entered");
    return kCheckNoDataSet;
  }
  // The check runs while `inside` is in scope, with the data directory as the current directory.
  return CheckInside(report);
}

int CheckDataSet(const std::string& directory, std::ostream& out, bool everyOne) {
  CheckReport report;
  const int result = CheckDataSet(directory, report);
  report.Print(out, everyOne);
  // Extra line only for a clean result; the other results speak through the printed problems.
  if (result == kCheckClean) out << "no problems found\n";
  return result;
}
