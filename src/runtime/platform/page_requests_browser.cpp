#include "runtime/platform/page_requests.h"

#include <emscripten.h>

#include <map>

namespace {

std::map<std::string, std::string (*)()>& Answers() {
  static std::map<std::string, std::string (*)()> answers;
  return answers;
}

}  // namespace

void AnswerPageRequest(const std::string& name, std::string (*answer)()) {
  Answers()[name] = answer;
}

// The page calls this (Module.ccall) between frames, never during a pass. An unknown
// request is answered with an empty text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orbix_page_request(const char* name) {
  static std::string answer;
  const auto found = Answers().find(name ? name : "");
  answer = found == Answers().end() ? "" : found->second();
  return answer.c_str();
}
