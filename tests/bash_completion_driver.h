// A bash completion script driven as bash drives it: the words of the line in
// COMP_WORDS, the one under the cursor in COMP_CWORD, the offers read back
// from COMPREPLY.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// What the script's _zelpo offers for the line, the cursor at the end of its
// last word, in dir; sorted. No word may hold a single quote.
inline std::vector<std::string> CompletionOffers(const std::filesystem::path& script,
                                                 const std::vector<std::string>& words,
                                                 const std::filesystem::path& dir) {
  std::string command = "cd '" + dir.string() + "' && bash --norc --noprofile -c '. \"$0\"; " +
                        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _zelpo; " +
                        "printf \"%s\\n\" \"${COMPREPLY[@]}\"' '" + script.string() + "'";
  for (const std::string& word : words) command += " '" + word + "'";
  std::vector<std::string> offers;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return offers;
  std::string all;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    all.append(buffer, got);
  pclose(pipe);
  for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
    end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) offers.push_back(all.substr(start, end - start));
  }
  std::sort(offers.begin(), offers.end());
  return offers;
}
