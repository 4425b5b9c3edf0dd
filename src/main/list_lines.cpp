#include "main/list_lines.h"

#include "screen/text_forms.h"

std::string ListHeaderLine1(double setsWanted, uint64_t possibleSets, int drawSize, int realKeyCount) {
  std::string wanted = NumberText(setsWanted);
  wanted = wanted.substr(0, wanted.find('.'));
  std::string line = "Wheeling " + wanted + " out of " +
                     NumberText(static_cast<long long>(possibleSets)) + " possible sets of" +
                     NumberText(drawSize) + " numbers";
  return line + (realKeyCount > 0 ? " plus" + NumberText(realKeyCount) + " keys." : ".");
}

std::string ListHeaderLine2(std::span<const int16_t> hotList) {
  std::string line = "POOL:  ";
  for (int16_t number : hotList) line += NumberText(number) + " ";
  return line;
}

std::string ListHeaderLine3(std::span<const int16_t> keySlotsInUse) {
  std::string line = "Key numbers are: ";
  for (int16_t number : keySlotsInUse) {
    if (number != 0) line += NumberText(number);
  }
  return line;
}

std::size_t FormatSetLine(std::span<const int16_t> sortedValues, char* out) {
  char* at = out;
  for (int16_t value : sortedValues) {
    if (value == 0) continue;  // a blank key position
    // The text of the number, one blank more in front of a single digit.
    *at++ = ' ';
    if (value < 10) {
      *at++ = ' ';
    } else if (value >= 100) {
      *at++ = static_cast<char>('0' + value / 100);
    }
    if (value >= 10) *at++ = static_cast<char>('0' + value / 10 % 10);
    *at++ = static_cast<char>('0' + value % 10);
  }
  return static_cast<std::size_t>(at - out);
}
