// The guarantee "T:M" as the command line gives it, for make --cover and
// report --holes alike.
#pragma once

#include <optional>
#include <string>

struct GuaranteeAsked {
  int t = 0;
  int m = 0;
};

// "T:M" with whole numbers of at least 1; empty when the text is not that.
[[nodiscard]] std::optional<GuaranteeAsked> ReadGuarantee(const std::string& text);
