/*
 * Keeps the editor's notices in one function-local static. ShowEditorNotice adds a line and moves
 * the expiry six seconds on. EditorNoticeLines hands out a copy while the notice has not expired.
 * A line that comes after expiry starts a new list. The two helpers at the end format counts and
 * paths for those notices.
 */
#include "world/editor_notice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "runtime/base/path_resolve.h"
#include "state/engine_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough to read two lines; short enough not to stand in the way of the next edit.
constexpr auto kShownFor = std::chrono::seconds(6);
// When a fifth line arrives, the oldest one is dropped.
constexpr size_t kMostLines = 4;

struct Notice {
  std::deque<NoticeLine> lines;
  Clock::time_point until;
};

Notice& CurrentNotice() {
  static Notice notice;
  return notice;
}

}  // namespace

void ShowEditorNotice(NoticeKind kind, const std::string& text) {
  Notice& n = CurrentNotice();
  // Expired lines are dropped first, so an old batch never comes back alongside a new line.
  if (Clock::now() >= n.until) n.lines.clear();
  n.lines.push_back({text, kind});
  while (n.lines.size() > kMostLines) n.lines.pop_front();
  n.until = Clock::now() + kShownFor;
}

void SayEditorOutcome(NoticeKind kind, const std::string& text) {
  std::fprintf(stderr, "orbix: %s\n", text.c_str());
  ShowEditorNotice(kind, text);
}

std::vector<NoticeLine> EditorNoticeLines() {
  const Notice& n = CurrentNotice();
  if (Clock::now() >= n.until) return {};
  return {n.lines.begin(), n.lines.end()};
}

void ClearEditorNotice() { CurrentNotice() = Notice{}; }

std::string WorldObjectCountText() {
  // lastObject comes from a world file; the table's own size bounds it as well.
  const int count = std::min(engine.world.lastObject + 1, static_cast<int>(engine.objects.size()));
  return std::to_string(count) + (count == 1 ? " object" : " objects");
}

std::string ShownDataPath(const std::string& path) {
  std::string shown = ResolvePath(path);
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  std::string home = ResolvePath(engine.paths.appDirectory);
  // The trailing slash makes the prefix match whole folders only. For example, with home
  // "/games/orbix", the path "/games/orbix/levels/a.wld" shows as "levels/a.wld", but
  // "/games/orbix2/x" stays whole. A home of just "/" strips nothing.
  if (!home.empty() && home.back() != '/') home += '/';
  if (home.size() > 1 && shown.compare(0, home.size(), home) == 0) shown.erase(0, home.size());
  return shown;
}
