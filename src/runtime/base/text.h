#pragma once
// Text values and their conversions to and from numbers.
#include <cstddef>
#include <string>

// No name or number the engine reads is longer; a longer one comes from a broken or
// hostile file and is refused, so that a name of megabytes is never copied around.
inline constexpr size_t kLongestNameOrNumber = 4096;

std::string IntToText(int value);
int TextToInt(const std::string& text);
float TextToFloat(const std::string& text);
std::string FloatToText(float value, int decimals);  // decimals -1: six decimals ("%f")
std::string FloatToTextDefault(float value);
int TextLength(const std::string& text);
std::string TextLeft(const std::string& text, int n);
std::string TextMiddle(const std::string& text, int start, int length);  // start is 1-based
int FindInText(const std::string& text, const std::string& search, int start);
int TextEqual(const std::string& a, const std::string& b);
int TextGreater(const std::string& a, const std::string& b);
