// Lists for the view, print and check tests, written as the generation run
// writes DRW-SIX.DAT.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline const std::string kDescription = "Wheeling  5 out of  28 possible sets of 6 numbers.";
inline const std::string kShortPool = "POOL:   3  7  12  15  21  30  33  41 ";

// The pool line of the hot numbers: the text of every number and a blank.
inline std::string PoolLine(const std::vector<int>& numbers) {
  std::string line = "POOL:  ";
  for (int n : numbers) line += " " + std::to_string(n) + " ";
  return line;
}

inline std::vector<int> Range(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

// Every number in a field of three characters.
inline std::string SetLine(const std::vector<int>& numbers) {
  std::string line;
  char field[8];
  for (int n : numbers) {
    std::snprintf(field, sizeof field, "%3d", n);
    line += field;
  }
  return line;
}

// A distinct set of six numbers for each index below 200.
inline std::string NthSet(int index) {
  return SetLine({1 + index / 40, 6, 7, 8, 9, 10 + index % 40});
}

inline std::vector<std::string> Sets(int count) {
  std::vector<std::string> sets;
  for (int i = 0; i < count; ++i) sets.push_back(NthSet(i));
  return sets;
}

inline std::string ListText(const std::string& description, const std::string& pool,
                            const std::string& keyLine, const std::vector<std::string>& sets) {
  auto quoted = [](const std::string& text) { return "\"" + text + "\"\r\n"; };
  std::string text =
      quoted(description) + quoted(pool) + (keyLine.empty() ? "\r\n" : quoted(keyLine));
  for (const auto& set : sets) text += quoted(set);
  return text;
}
