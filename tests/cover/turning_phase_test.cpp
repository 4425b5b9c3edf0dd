#include "cover/turning_phase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

TEST(TurningSearch, TheStepDownGoesToTheWayWhoseNextListIsShortest) {
  const std::vector<covering::Turning> ways = {{20, 1}, {19, 1}, {10, 2}, {5, 4}};
  struct Case {
    std::vector<std::size_t> shortest;
    std::size_t way;
  } cases[] = {
      {{460, 456, 480, 455}, 1},  // 437 below 456, before 440, 470 and 450
      {{480, 475, 470, 455}, 3},  // 450 in rounds of five, before 460, 456 and 460
      {{0, 0, 0, 0}, 4},          // none found
      {{20, 19, 10, 5}, 4},       // one base each: no step down
      {{0, 38, 0, 0}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(covering::StepDownWay(ways, c.shortest), c.way);
}
