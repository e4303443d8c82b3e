#pragma once
// What the editor's saves and loads tell the designer: a line on standard error and, for a
// few seconds, on screen, where the overlays draw it over the world.
#include <string>
#include <vector>

enum class NoticeKind { kDone, kFailed };

struct NoticeLine {
  std::string text;
  NoticeKind kind = NoticeKind::kDone;
};

// On screen only (what standard error says is written by the caller in its own words).
void ShowEditorNotice(NoticeKind kind, const std::string& text);
// On screen, and as "orbix: " + text on standard error.
void SayEditorOutcome(NoticeKind kind, const std::string& text);
// The lines to show now, oldest first; none once a few seconds have passed since the last
// one came.
std::vector<NoticeLine> EditorNoticeLines();
void ClearEditorNotice();

// The number of objects in the world: "1 object", "468 objects".
std::string WorldObjectCountText();

// A file of the data set as the designer knows it: its path from the data directory, with
// "/" and the letter case the file system has.
std::string ShownDataPath(const std::string& path);
