// A bash completion script driven as bash drives it: the words of the line in
// COMP_WORDS, the one under the cursor in COMP_CWORD, the offers read back
// from COMPREPLY.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// All that a shell command prints on its standard output.
inline std::string ShellOutput(const std::string& command) {
  std::string all;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return all;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    all.append(buffer, got);
  pclose(pipe);
  return all;
}

// The lines of a text, empty ones left out.
inline std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// What the script's _zelpo offers for the line, the cursor at the end of its
// last word, in dir; sorted. No word may hold a single quote.
inline std::vector<std::string> CompletionOffers(const std::filesystem::path& script,
                                                 const std::vector<std::string>& words,
                                                 const std::filesystem::path& dir) {
  std::string command = "cd '" + dir.string() + "' && bash --norc --noprofile -c '. \"$0\"; " +
                        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _zelpo; " +
                        "printf \"%s\\0\" \"${COMPREPLY[@]}\"' '" + script.string() + "'";
  for (const std::string& word : words) command += " '" + word + "'";
  // Offers end in a zero byte, so that one holding a newline comes back whole.
  std::vector<std::string> offers;
  const std::string all = ShellOutput(command);
  for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
    end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) offers.push_back(all.substr(start, end - start));
  }
  std::sort(offers.begin(), offers.end());
  return offers;
}

// A line of words and what the completion should offer for its last.
struct CompletionCase {
  std::vector<std::string> line;
  std::vector<std::string> offers;
};

// A line of words as a test names it: [zelpo][report][--li].
inline std::string LineOfWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += "[" + word + "]";
  return line;
}
