#pragma once
// What the web page around the program may ask of it between two frames (its buttons): a
// request has a name and is answered with a text. Only the browser build has a page.
#include <string>

void AnswerPageRequest(const std::string& name, std::string (*answer)());
