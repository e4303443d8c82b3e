/*
 * Tests that the data reference the program writes is the one in docs/data-reference.md, that it
 * describes every engine key, that its "## " headings are exactly ReferenceSections in order and
 * appear in its contents line, and that each "see X" in its text names one of those sections.
 */
#include "app/data_reference.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "state/reference_sections.h"

namespace {

// docs/data-reference.md is what the program says today. After a change of the engine's
// tables: orbix --data-reference > docs/data-reference.md
TEST(DataReferenceTest, TheCommittedReferenceIsTheProgramsOwn) {
  // Binary mode keeps line endings as stored, so the texts are compared byte for byte.
  std::ifstream in(ORBIX_DEMO_DIR "../docs/data-reference.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/data-reference.md is missing";
  const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // EXPECT_TRUE on == reports only the message below, not both whole texts as EXPECT_EQ would.
  EXPECT_TRUE(committed == DataReferenceText())
      << "docs/data-reference.md differs from the program's: write it again with "
         "orbix --data-reference > docs/data-reference.md";
}

TEST(DataReferenceTest, EveryKeyOfTheEngineIsDescribed) {
  EXPECT_EQ(UndescribedKeys(), "");
  const std::string text = DataReferenceText();
  EXPECT_EQ(text.find("(not described)"), std::string::npos);
  for (const char* key : {"`WORLDOBJECTS`", "`PROMO`", "`worldFTileLoopH`", "`GFXCODEC`"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

// The sections are those the checker's lines point at, in their order, listed in the
// contents, and none besides.
TEST(DataReferenceTest, ItsSectionsAreTheOnesTheCheckNames) {
  const std::string text = DataReferenceText();
  const std::string contents = text.substr(text.find("Contents: "));
  size_t last = 0, titles = 0;
  for (const ReferenceSection section : ReferenceSections()) {
    const std::string title = ReferenceSectionTitle(section);
    // A title counts only as a whole heading line, "\n## title\n", not inside other text.
    const size_t at = text.find("\n## " + title + "\n");
    ASSERT_NE(at, std::string::npos) << title;
    // Each heading must come after the previous one found, so the order follows ReferenceSections.
    EXPECT_GT(at, last) << title << " is out of order";
    last = at;
    // Only the first line of the contents, from "Contents: " on, is searched for the title.
    EXPECT_NE(contents.substr(0, contents.find('\n')).find(title), std::string::npos) << title;
    ++titles;
  }
  size_t headings = 0;
  // Counting every "## " heading and matching the count of titles means no heading exists besides
  // the listed sections.
  for (size_t at = text.find("\n## "); at != std::string::npos; at = text.find("\n## ", at + 1))
    ++headings;
  EXPECT_EQ(headings, titles);
  EXPECT_EQ(SeeReference(ReferenceSection::kTicker),
            " (docs/data-reference.md, \"Ticker and banners\")");
}

// "see X" in the reference's own words leads to a section of that title.
TEST(DataReferenceTest, ItsCrossReferencesNameItsSections) {
  const std::string text = DataReferenceText();
  int found = 0;
  // Only "see " followed by a capital is taken as a cross-reference; the title must match there
  // and be followed by a non-letter or the end of the text, so a longer word that only starts with
  // a title does not count.
  for (size_t at = text.find("see "); at != std::string::npos; at = text.find("see ", at + 1)) {
    const size_t start = at + 4;
    if (start >= text.size() || !std::isupper(static_cast<unsigned char>(text[start]))) continue;
    bool named = false;
    for (const ReferenceSection section : ReferenceSections()) {
      const std::string title = ReferenceSectionTitle(section);
      const size_t end = start + title.size();
      named = named ||
              (text.compare(start, title.size(), title) == 0 &&
               (end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]))));
    }
    EXPECT_TRUE(named) << text.substr(at, 40);
    ++found;
  }
  // Requiring more than five references keeps the test from passing with none found.
  EXPECT_GT(found, 5);
}

}  // namespace
