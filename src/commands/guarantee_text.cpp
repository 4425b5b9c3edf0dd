/*
 * Splits the text at its first colon and accepts it only when both sides are whole numbers from 1
 * to 999.
 */
#include "commands/guarantee_text.h"

std::optional<GuaranteeAsked> ReadGuarantee(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  auto whole = [](const std::string& part) -> std::optional<int> {
    // At most three digits keeps std::stoi within int; "3:4:5" fails here because its second part
    // still holds a colon.
    if (part.empty() || part.size() > 3 ||
        part.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    const int value = std::stoi(part);
    return value >= 1 ? std::optional<int>(value) : std::nullopt;
  };
  const auto t = whole(text.substr(0, colon));
  const auto m = whole(text.substr(colon + 1));
  if (!t || !m) return std::nullopt;
  return GuaranteeAsked{*t, *m};
}
