/*
 * Compares the length and round pairs that TurningsOf lists with fixed tables, then runs one
 * TurningSearch on 11 numbers and tests its list by brute force on bit masks.
 */
#include "cover/turning_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cover/list_checks.h"
#include "cover/run.h"
#include "cover/space.h"

using namespace covering;

TEST(TurningSearch, RoundsOfTurnsLeaveAtMostOneNumberAndTheirListsTurnOntoThemselves) {
  struct Shapes {
    int v;
    std::vector<std::pair<int, int>> turnings;  // length, rounds
  };
  // Length times rounds is v or v - 1: for 11, one round of 11 turns every number, while 10 x 1
  // and 5 x 2 leave one fixed.
  const Shapes shapes[] = {
      {4, {{4, 1}, {3, 1}}},
      {11, {{11, 1}, {10, 1}, {5, 2}}},
      {20, {{20, 1}, {19, 1}, {10, 2}, {5, 4}}},
      {27, {{27, 1}, {26, 1}, {13, 2}, {9, 3}}},
  };
  for (const Shapes& s : shapes) {
    std::vector<std::pair<int, int>> listed;
    for (const covering::Turning& t : covering::TurningsOf(s.v))
      listed.push_back({t.length, t.cycles});
    // Vectors compare element by element, so the order of the turnings counts too.
    EXPECT_EQ(listed, s.turnings) << s.v;
  }

  // Two rounds of five and a number that stays: every list found keeps
  // 3 if 3 and holds the turn of each of its sets.
  const CoverProblem problem{11, 5, 3, 3};
  const covering::Space space(problem);
  covering::BestList board(1000);
  const covering::Halt halt;
  covering::TurningSearch search(space, covering::Turning{5, 2}, 8, 7, 1.0, board, halt);
  const std::vector<covering::Bits> list =
      search.Run([](uint64_t work) { return work >= 20'000'000; });
  // An empty list would pass the size bound and the turn check below without testing anything.
  ASSERT_FALSE(list.empty());
  EXPECT_LT(list.size(), 40u);
  // Each round wraps within itself: 4 goes to 0, 9 to 5, and 10 stays.
  auto turned = [](int e) { return e < 10 ? e - e % 5 + (e % 5 + 1) % 5 : e; };
  std::vector<uint32_t> masks;
  for (const covering::Bits& set : list) {
    uint32_t mask = 0;
    for (int e = 0; e < 11; ++e) mask |= set.Has(e) ? 1u << e : 0;
    masks.push_back(mask);
  }
  for (const uint32_t mask : masks) {
    uint32_t image = 0;
    for (int e = 0; e < 11; ++e) image |= (mask >> e) & 1 ? 1u << turned(e) : 0;
    EXPECT_NE(std::find(masks.begin(), masks.end(), image), masks.end()) << mask;
  }
  // With t = m = 3 a triple is kept only by a set holding all three numbers.
  ForEachSubset(11, 3, [&](uint32_t triple) {
    EXPECT_TRUE(std::any_of(masks.begin(), masks.end(), [&](uint32_t set) {
      return (set & triple) == triple;
    })) << triple;
  });
}
