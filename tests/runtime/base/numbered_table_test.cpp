/*
 * Tests NumberedTable, which owns objects stored either under a number the caller picks or under a
 * handle it hands out when asked with -1. Put returns 1 for a number, a handle at or above
 * kHandleBase for -1, and 0 for any other negative key. Find, Remove, ForEach, Clear and Use all
 * work on the same entries, and a missing key gives null, false or the fallback.
 */
#include "runtime/base/numbered_table.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction through the optional pointer, so a test can see when the table
// destroys an entry.
struct Probe {
  explicit Probe(int v, int* destroyed = nullptr) : value(v), destroyedCount(destroyed) {}
  ~Probe() {
    if (destroyedCount) ++*destroyedCount;
  }
  int value;
  int* destroyedCount;
};

TEST(NumberedTable, NumbersAndHandlesAddressTheirOwnEntries) {
  NumberedTable<Probe> table;
  EXPECT_EQ(table.Put(0, std::make_unique<Probe>(10)), 1);
  EXPECT_EQ(table.Put(37, std::make_unique<Probe>(37)), 1);
  int handle = table.Put(-1, std::make_unique<Probe>(99));
  EXPECT_GE(handle, NumberedTable<Probe>::kHandleBase);
  EXPECT_EQ(table.Find(0)->value, 10);
  EXPECT_EQ(table.Find(37)->value, 37);
  EXPECT_EQ(table.Find(handle)->value, 99);
  EXPECT_EQ(table.Find(1), nullptr);
  EXPECT_EQ(table.Find(-5), nullptr);
  // handle + 1 lies in the handle range but was never given out, so the lookup misses.
  EXPECT_EQ(table.Find(handle + 1), nullptr);
  // Only -1 asks for a handle; -2 is refused with 0 and stores nothing.
  EXPECT_EQ(table.Put(-2, std::make_unique<Probe>(1)), 0);
}

TEST(NumberedTable, ReusingANumberDestroysTheOldObject) {
  NumberedTable<Probe> table;
  int destroyed = 0;
  table.Put(3, std::make_unique<Probe>(1, &destroyed));
  table.Put(3, std::make_unique<Probe>(2, &destroyed));
  // Replacing the entry at 3 destroys the first Probe at once, so destroyed goes from 0 to 1.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(table.Find(3)->value, 2);
  EXPECT_TRUE(table.Remove(3));
  EXPECT_FALSE(table.Remove(3));
  // The second Remove found nothing, so only the remaining Probe raised the count to 2.
  EXPECT_EQ(destroyed, 2);
}

TEST(NumberedTable, HandlesAreNeverReusedAfterRemoval) {
  NumberedTable<Probe> table;
  int a = table.Put(-1, std::make_unique<Probe>(1));
  table.Remove(a);
  int b = table.Put(-1, std::make_unique<Probe>(2));
  EXPECT_NE(a, b);
  EXPECT_EQ(table.Find(a), nullptr);
  int count = 0;
  // ForEach visits live entries only, so the removed handle a is not counted.
  table.ForEach([&](int, Probe&) { ++count; });
  EXPECT_EQ(count, 1);
  table.Clear();
  EXPECT_EQ(table.Find(b), nullptr);
}

TEST(NumberedTable, UseRunsOnTheEntryOrGivesTheFallback) {
  NumberedTable<Probe> table;
  table.Put(2, std::make_unique<Probe>(20));
  // Use returns the callback's result, here 20 raised to 21, and the change stays in the stored
  // object.
  EXPECT_EQ(table.Use(2, -1, [](Probe& p) { return ++p.value; }), 21);
  EXPECT_EQ(table.Find(2)->value, 21);
  EXPECT_EQ(table.Use(3, -1, [](Probe& p) { return p.value; }), -1);
}

}  // namespace
