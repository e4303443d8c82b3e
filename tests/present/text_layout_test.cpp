#include "present/text_layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "overlay_fixture.h"
#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "present/screen_text.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/fonts.h"
#include "runtime/draw/readable_text.h"
#include "world/world_files.h"

// Named, not anonymous: test files are compiled in batches, and a batch shares one
// anonymous namespace.
namespace text_layout_test {

// Ten pixels a character: widths that are easy to reason about.
int TenEach(const std::string& text) { return static_cast<int>(text.size()) * 10; }

std::string Words(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += (all.empty() ? "" : " ") + line;
  return all;
}

TEST(WrapText, BreaksAtBlanksAndCutsOnlyWordsWiderThanTheLine) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 100, {}},
      {"fits as it is", 130, {"fits as it is"}},
      {"one two three four", 90, {"one two", "three", "four"}},
      {"one two three four", 80, {"one two", "three", "four"}},
      {"abcdefghij kl", 40, {"abcd", "efgh", "ij", "kl"}},
      {"a", 1, {"a"}},  // never an empty line, even where nothing fits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.width, TenEach), c.lines) << c.text << " in " << c.width;
  }
}

TEST(WrapText, CutsAWordOfUnevenLettersAtTheLongestStartThatFits) {
  const TextMeasure wideW = [](const std::string& text) {
    int width = 0;
    for (char c : text) width += c == 'W' ? 30 : 10;
    return width;
  };
  EXPECT_EQ(WrapText("WaWaaaWa", 60, wideW), (std::vector<std::string>{"Wa", "Waaa", "Wa"}));
  EXPECT_EQ(WrapText("aaaaaaaaaW", 95, wideW), (std::vector<std::string>{"aaaaaaaaa", "W"}));
}

TEST(LayOutScreenText, WrappedLinesTakeRowsOfTheirOwnAndTheWarningStaysAboveTheTitle) {
  ScreenTextRoom room;
  room.right = 400;
  room.bottom = 1000;
  room.designStep = 18;
  room.lineHeight = 20;
  // A 400-pixel screen wraps at 380: 38 characters.
  const std::vector<std::string> title = {"short",
                                          std::string(35, 'x') + " " + std::string(30, 'y')};
  const std::string warning = std::string(20, 'w') + " " + std::string(20, 'v') + " z";
  const std::vector<PlacedLine> lines = LayOutScreenText(warning, title, room, TenEach);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, std::string(20, 'w'));
  EXPECT_EQ(lines[1].text, std::string(20, 'v') + " z");
  EXPECT_EQ(lines[2].text, "short");
  EXPECT_EQ(lines[4].text, std::string(30, 'y'));
  // Rows step by the line (it is larger than the design's step); the title's last line is
  // on row 2 and the warning starts on row 12, as the design has it.
  EXPECT_EQ(lines[4].y, 1000 - 2 * 20);
  EXPECT_EQ(lines[3].y, 1000 - 3 * 20);
  EXPECT_EQ(lines[2].y, 1000 - 4 * 20);
  EXPECT_EQ(lines[0].y, 1000 - 12 * 20);
  EXPECT_EQ(lines[1].y, 1000 - 11 * 20);
  // The widest line (35 characters) moves the block left of a sixth of the width (67),
  // leaving half a line to the right edge.
  for (const PlacedLine& line : lines) EXPECT_EQ(line.x, 400 - 10 - 350);
}

TEST(LayOutScreenText, ARoomTooLowGivesUpTheFreeRowsBeforeAnythingElse) {
  ScreenTextRoom room;
  room.right = 2000;
  room.top = 100;
  room.bottom = 100 + 9 * 20;  // nine rows
  room.designStep = 10;
  room.lineHeight = 20;
  const std::vector<std::string> title(6, "title");
  const std::vector<PlacedLine> lines = LayOutScreenText("warning", title, room, TenEach);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].y, room.bottom - 9 * 20) << "the warning comes down to the top row";
  EXPECT_EQ(lines[1].y, room.bottom - 7 * 20);
  // Lower still, one free row stays between warning and title, whatever the room.
  room.top = room.bottom - 5 * 20;
  const std::vector<PlacedLine> cramped = LayOutScreenText("warning", title, room, TenEach);
  EXPECT_EQ(cramped[0].y, room.bottom - 9 * 20);
  EXPECT_EQ(cramped[1].y, room.bottom - 7 * 20);
  EXPECT_EQ(cramped[6].y, room.bottom - 2 * 20);
}

// The title screen as the game shows it, on each of the screens players have: the status
// font as the world reader loads it, the layout as the HUD draws it.
class ScreenTextOnScreens : public OverlayTest {
 protected:
  void ShowTitleOn(int width, int height) {
    UseScreen(width, height);
    engine.screen.desktopScaleX = engine.screen.desktopScaleY = static_cast<float>(height) / 800;
    engine.flow.loadedLevel = 0;
    engine.objects[0].hp = 0;  // no health bar in the way
    engine.world.hudFontLoaded = true;
    ReloadHudFontForScreen();
    ASSERT_TRUE(FontExists(engine.world.hudFont));
  }

  // Rows of a rectangle with a pixel of the colour.
  static std::vector<bool> RowsWith(uint32_t colour, int x0, int x1) {
    const Framebuffer& frame = BackBuffer();
    std::vector<bool> rows(frame.height, false);
    for (int y = 0; y < frame.height; ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, frame.width) && !rows[y]; ++x)
        rows[y] = Pixel(x, y) == colour;
    return rows;
  }
};

TEST_F(ScreenTextOnScreens, CapitalsReadableLinesApartAndInsideTheScreen) {
  struct Size {
    int width, height, capHeight;
  };
  for (const Size& s : {Size{800, 600, 12}, Size{1024, 600, 12}, Size{1280, 800, 12},
                        Size{1920, 1080, 16}, Size{2560, 1440, 22}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    ShowTitleOn(s.width, s.height);
    EXPECT_EQ(ReadableCapHeight(s.width, s.height), s.capHeight);

    // A capital's lit rows, measured on the screen.
    ASSERT_NE(BeginDrawing(BackBufferDrawTarget()), 0);
    SelectDrawingFont(engine.world.hudFont);
    SetDrawingFlags(1);
    DrawTextAt(10, 10, "H", OverlayWhite(), OverlayBlack());
    const std::vector<bool> lit = RowsWith(0xFFFFFF, 0, 100);
    const int capRows = static_cast<int>(std::count(lit.begin(), lit.end(), true));
    EXPECT_GE(capRows, s.capHeight);
    EXPECT_LE(capRows, s.capHeight + 2);

    ScreenTextRoom room;
    room.right = s.width;
    room.bottom = s.height;
    room.designStep = static_cast<int>(std::lround(18.0 * s.height / 800));
    room.lineHeight = TextLineHeight();
    const std::string warning = s.width < 1024 ? ResolutionWarning(static_cast<float>(s.width))
                                               : "";
    const std::vector<PlacedLine> lines = LayOutScreenText(warning, ScreenTitleLines(), room,
                                                           TextWidth);
    EndDrawing();

    std::vector<std::string> texts;
    for (size_t i = 0; i < lines.size(); ++i) {
      const PlacedLine& line = lines[i];
      texts.push_back(line.text);
      EXPECT_GE(line.x, 0) << line.text;
      ASSERT_NE(BeginDrawing(BackBufferDrawTarget()), 0);
      SelectDrawingFont(engine.world.hudFont);
      EXPECT_LE(line.x + TextWidth(line.text), s.width) << line.text;
      EndDrawing();
      EXPECT_GE(line.y, 0) << line.text;
      EXPECT_LE(line.y + room.lineHeight, s.height) << line.text;
      if (i > 0) {
        EXPECT_GE(line.y - lines[i - 1].y, room.lineHeight) << line.text;
      }
    }
    // Nothing is lost to wrapping.
    EXPECT_EQ(Words(texts), (warning.empty() ? "" : warning + " ") + Words(ScreenTitleLines()));
    if (s.width >= 1280) {
      EXPECT_EQ(lines.size(), ScreenTitleLines().size()) << "no line needs wrapping";
      EXPECT_EQ(lines.front().x, static_cast<int>(std::lround(s.width / 6.0)))
          << "the design's place";
    }

    // Drawn by the HUD on black: one band of rows with any ink per line, with at least a
    // row between (the outlines, black on black, are the gap).
    BackBuffer().pixels.assign(BackBuffer().pixels.size(), 0);
    DrawHud();
    std::vector<bool> inked(s.height, false);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width && !inked[y]; ++x) inked[y] = Pixel(x, y) != 0;
    int bands = 0;
    for (int y = 0; y < s.height; ++y) bands += inked[y] && (y == 0 || !inked[y - 1]);
    EXPECT_EQ(bands, static_cast<int>(lines.size()));
  }
}

}  // namespace text_layout_test
