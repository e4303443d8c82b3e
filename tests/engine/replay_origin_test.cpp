/*
 * Table-driven test of ReplayOrigin, which takes a replay header's "program" and "build" fields
 * and the running program's identity. It returns an empty string when nothing needs saying, and
 * otherwise a sentence naming the recording program and this one. Each row carries its own
 * identity, so rows where this build's commit is unknown can be checked too.
 */
#include <gtest/gtest.h>

#include "engine/replay_header.h"

namespace {

// A replay that does not play the same names the program that made it when that is not
// this one; the same program says nothing more.
TEST(ReplayOrigin, AnotherVersionOrBuildIsNamedWithThisOne) {
  // The identity most rows compare against: version first, then build.
  const ProgramIdentity here{"1.1.0", "abc123"};
  struct Case {
    const char* name;
    ReplayHeader header;
    ProgramIdentity here;
    std::string origin;
  };
  // A missing "build" field is worded differently from an empty one; with matching versions, an
  // empty build on either side yields no text.
  const Case cases[] = {
      {"this very build", {{"program", "1.1.0"}, {"build", "abc123"}}, here, ""},
      {"another version",
       {{"program", "1.0.0"}, {"build", "fed987"}},
       here,
       "it was recorded by orbix 1.0.0 (build fed987); this is orbix 1.1.0 (build abc123)"},
      {"another build of this version",
       {{"program", "1.1.0"}, {"build", "fed987-modified"}},
       here,
       "it was recorded by orbix 1.1.0 (build fed987-modified); this is orbix 1.1.0 (build "
       "abc123)"},
      {"a build made before replays named theirs",
       {{"program", "1.1.0"}},
       here,
       "it was recorded by an earlier build of orbix 1.1.0, made before replays named their build; "
       "this is orbix 1.1.0 (build abc123)"},
      {"a build that could not tell its commit", {{"program", "1.1.0"}, {"build", ""}}, here, ""},
      {"this build cannot tell its own",
       {{"program", "1.1.0"}, {"build", "fed987"}},
       {"1.1.0", ""},
       ""},
      {"another version, neither build known",
       {{"program", "1.0.0"}},
       {"1.1.0", ""},
       "it was recorded by orbix 1.0.0; this is orbix 1.1.0"},
  };
  for (const Case& c : cases) {
    // All rows run inside one test, so the trace names the failing row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplayOrigin(c.header, c.here), c.origin);
  }
}

}  // namespace
