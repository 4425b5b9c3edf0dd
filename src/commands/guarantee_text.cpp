/*
 * Splits a guarantee at its first colon and takes it only when both sides are whole numbers from 1
 * to kHighestListNumber, so 3:4 passes while 34 and 0:4 do not.
 */
#include "commands/guarantee_text.h"

#include "wheel/number_list.h"

std::optional<GuaranteeAsked> ReadGuarantee(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  auto whole = [](std::string_view part) -> std::optional<int> {
    const std::optional<int> value = WholeNumber(part);
    return value && *value >= 1 && *value <= kHighestListNumber ? value : std::nullopt;
  };
  const auto t = whole(std::string_view(text).substr(0, colon));
  const auto m = whole(std::string_view(text).substr(colon + 1));
  if (!t || !m) return std::nullopt;
  return GuaranteeAsked{*t, *m};
}
