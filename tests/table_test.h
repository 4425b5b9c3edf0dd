// Table-driven tests: each case an input and what the function gives for it.
#pragma once

#include <gtest/gtest.h>

#include <span>

template <typename In, typename Out>
struct TestCase {
  In input;
  Out expected;
};

// Checks the function on every case; a failure names the input.
template <typename In, typename Out, typename Function>
void ExpectEachCase(std::span<const TestCase<In, Out>> cases, Function function) {
  for (const auto& c : cases) {
    EXPECT_EQ(function(c.input), c.expected) << "input: " << testing::PrintToString(c.input);
  }
}
