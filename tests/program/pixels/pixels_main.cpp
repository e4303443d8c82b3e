// orbix_pixels: screenshots and pixel measurements for the whole-program tests
// (tests/program/lib/session.sh calls it; the usage below lists what it does). Exit code 0
// with the result on standard output, 1 when the picture cannot be taken or read, 2 on a
// wrong call.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/pixels/pixel_measures.h"
#include "program/pixels/window_shot.h"

namespace {

// Printed on standard error when there are no arguments or the call is wrong; both cases exit 2.
constexpr const char* kUsage =
    "usage: orbix_pixels shoot WINDOW FILE      (WINDOW: an id, or root; FILE: a PPM)\n"
    "       orbix_pixels mean FILE REGION\n"
    "       orbix_pixels count FILE REGION R,G,B FUZZ%\n"
    "       orbix_pixels light FILE REGION\n"
    "       orbix_pixels dark FILE REGION LEVEL%\n"
    "       orbix_pixels columns FILE REGION R,G,B FUZZ%\n"
    "       orbix_pixels lines FILE REGION R,G,B FUZZ%\n"
    "       orbix_pixels common PICTURE N\n"
    "       orbix_pixels size PICTURE\n"
    "       orbix_pixels shown SCREEN X Y PICTURE\n"
    "       orbix_pixels changed A B REGION FUZZ%\n"
    "       orbix_pixels blob FILE REGION R,G,B FUZZ%\n"
    "       orbix_pixels sum FILE REGION\n"
    "REGION: WIDTHxHEIGHT+X+Y, clipped to the picture\n";

// Thrown out of Run to main, which turns them into exit codes 2 and 1. Unreadable carries no text
// because Read has already printed the reason.
struct WrongCall {};
struct Unreadable {};

// Returns the picture, or prints ReadPicture's reason and throws Unreadable so that the command
// exits 1.
RgbImage Read(const std::string& path) {
  std::string error;
  std::optional<RgbImage> image = ReadPicture(path, error);
  if (!image) {
    std::fprintf(stderr, "orbix_pixels: %s\n", error.c_str());
    throw Unreadable{};
  }
  return std::move(*image);
}

// Turns a failed parse into a wrong call, so a malformed region, colour or fuzz prints the usage
// and exits 2.
template <typename T>
T Need(std::optional<T> value) {
  if (!value) throw WrongCall{};
  return *value;
}

// A whole number, maybe negative.
int Number(const std::string& text) {
  // Empty text, trailing characters as in 12x, or a value beyond a million either way is a wrong
  // call; the bound keeps the long within an int.
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < -1000000 || value > 1000000) throw WrongCall{};
  return static_cast<int>(value);
}

// A[0] is the command and the rest are its arguments. expect(n) demands exactly n of them, so
// count, with four arguments, needs a.size() of 5.
int Run(const std::vector<std::string>& a) {
  const std::string& command = a.at(0);
  auto expect = [&a](size_t n) {
    if (a.size() != n + 1) throw WrongCall{};
  };
  if (command == "shoot") {
    expect(2);
    // A screenshot waits on the X server's answer: a server that no longer answers ends the
    // call rather than holding the test.
    alarm(60);
    std::string error;
    std::optional<RgbImage> image = ShootWindow(a[1], error);
    if (!image) {
      std::fprintf(stderr, "orbix_pixels: %s\n", error.c_str());
      return 1;
    }
    if (!WritePpm(a[2], *image)) {
      std::fprintf(stderr, "orbix_pixels: cannot write %s\n", a[2].c_str());
      return 1;
    }
  } else if (command == "mean") {
    expect(2);
    // The order in which the picture is read and the region is parsed is left to the compiler, so
    // a call that gets both wrong may exit 1 or 2.
    const Rgb mean = MeanColour(Read(a[1]), Need(ParseRegion(a[2])));
    std::printf("%d %d %d\n", mean.r, mean.g, mean.b);
  } else if (command == "count") {
    expect(4);
    std::printf("%lld\n", CountColour(Read(a[1]), Need(ParseRegion(a[2])), Need(ParseColour(a[3])),
                                      Need(ParseFuzz(a[4]))));
  } else if (command == "light") {
    expect(2);
    // Light always uses level 0.5; dark takes its level as a percentage, read through ParseFuzz.
    std::printf("%lld\n", CountLight(Read(a[1]), Need(ParseRegion(a[2]))));
  } else if (command == "dark") {
    expect(3);
    std::printf("%lld\n", CountDark(Read(a[1]), Need(ParseRegion(a[2])), Need(ParseFuzz(a[3]))));
  } else if (command == "columns") {
    expect(4);
    std::printf("%lld\n", CountColumns(Read(a[1]), Need(ParseRegion(a[2])), Need(ParseColour(a[3])),
                                       Need(ParseFuzz(a[4]))));
  } else if (command == "lines") {
    expect(4);
    for (const ColourLine& line : ColourLines(Read(a[1]), Need(ParseRegion(a[2])),
                                              Need(ParseColour(a[3])), Need(ParseFuzz(a[4]))))
      std::printf("%d %d %lld\n", line.top, line.bottom, line.pixels);
  } else if (command == "common") {
    expect(2);
    // An N of 0 is allowed and prints nothing; a negative N is a wrong call.
    const int n = Number(a[2]);
    if (n < 0) throw WrongCall{};
    for (const ColourCount& c : CommonColours(Read(a[1]), static_cast<size_t>(n)))
      std::printf("%lld %d,%d,%d\n", c.count, c.colour.r, c.colour.g, c.colour.b);
  } else if (command == "size") {
    expect(1);
    const RgbImage image = Read(a[1]);
    std::printf("%d %d\n", image.width, image.height);
  } else if (command == "shown") {
    expect(4);
    // Offsets may be negative, placing part of the picture off the screen's left or top edge.
    const int x = Number(a[2]), y = Number(a[3]);
    const std::optional<long long> shown = PictureShown(Read(a[1]), x, y, Read(a[4]));
    if (!shown) {
      std::fprintf(stderr, "orbix_pixels: no colour other than white in %s\n", a[4].c_str());
      return 1;
    }
    std::printf("%lld\n", *shown);
  } else if (command == "changed") {
    expect(4);
    // Both pictures must be readable; clipped regions of different sizes are reported here with
    // exit 1, not as a wrong call.
    const std::optional<long long> n = CountChanged(Read(a[1]), Read(a[2]), Need(ParseRegion(a[3])),
                                                    Need(ParseFuzz(a[4])));
    if (!n) {
      std::fprintf(stderr, "orbix_pixels: the regions of %s and %s differ in size\n", a[1].c_str(),
                   a[2].c_str());
      return 1;
    }
    std::printf("%lld\n", *n);
  } else if (command == "blob") {
    expect(4);
    const std::optional<Blob> blob = ColourBlob(Read(a[1]), Need(ParseRegion(a[2])),
                                                Need(ParseColour(a[3])), Need(ParseFuzz(a[4])));
    // When there is no patch of the colour, nothing is printed and the command still exits 0.
    if (blob) std::printf("%d %d %lld\n", blob->x, blob->y, blob->area);
  } else if (command == "sum") {
    expect(2);
    // Prints sixteen zero-padded hex digits, so two sums compare as plain text.
    std::printf("%016llx\n", RegionSum(Read(a[1]), Need(ParseRegion(a[2]))));
  } else {
    throw WrongCall{};
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Drops the program name, leaving the command first.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    // Only WrongCall and Unreadable are turned into exit codes here.
    return Run(args);
  } catch (const WrongCall&) {
    std::fputs(kUsage, stderr);
    return 2;
  } catch (const Unreadable&) {
    return 1;
  }
}
