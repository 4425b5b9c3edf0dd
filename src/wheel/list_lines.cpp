#include "wheel/list_lines.h"

#include <array>
#include <cstring>
#include <utility>

#include "text/text_forms.h"

std::string ListHeaderLine1(double setsWanted, uint64_t possibleSets, int drawSize,
                            int realKeyCount) {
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

namespace {
// "  0" .. " 99": the three characters of every number below 100.
constexpr std::array<std::array<char, 3>, 100> MakeFields() {
  std::array<std::array<char, 3>, 100> fields{};
  for (int n = 0; n < 100; ++n) {
    fields[n] = {' ', n < 10 ? ' ' : static_cast<char>('0' + n / 10),
                 static_cast<char>('0' + n % 10)};
  }
  return fields;
}
constexpr auto kFields = MakeFields();
}  // namespace

std::size_t FormatSetLine(std::span<const int16_t> sortedValues, char* out) {
  char* at = out;
  for (int16_t value : sortedValues) {
    if (value <= 0) continue;  // a blank key position
    if (value < 100) {
      const auto& field = kFields[static_cast<std::size_t>(value)];
      at[0] = field[0];
      at[1] = field[1];
      at[2] = field[2];
      at += 3;
    } else {  // wider than any pool, written whole all the same
      const std::string text = NumberText(static_cast<int>(value));
      at += text.copy(at, text.size());
    }
  }
  return static_cast<std::size_t>(at - out);
}

HotSetLines::HotSetLines(std::span<const int16_t> hotList) : fields_(hotList.size() + 1) {
  int16_t before = 0;
  for (std::size_t position = 1; position <= hotList.size(); ++position) {
    const int16_t number = hotList[position - 1];
    if (number <= before || number > 99) {
      usable_ = false;
      return;
    }
    before = number;
    const auto& field = kFields[static_cast<std::size_t>(number)];
    fields_[position] = {field[0], field[1], field[2], ' '};
  }
}

namespace {
// The fields of positions 1..K side by side, written out one load and one
// store a field: a loop over so few is not unrolled by the compiler.
template <std::size_t... P>
void PutFields(const std::array<char, 4>* fields, const int16_t* comboIndex, char* out,
               std::index_sequence<P...>) {
  (std::memcpy(out + 3 * P, fields[static_cast<std::size_t>(comboIndex[P + 1])].data(), 4), ...);
}
}  // namespace

std::size_t HotSetLines::Format(std::span<const int16_t> comboIndex, int setSize, char* out) const {
  // Taken once: a store through out could otherwise change the vector's own.
  const std::array<char, 4>* fields = fields_.data();
  const int16_t* index = comboIndex.data();
  switch (setSize) {
    case 1:
      PutFields(fields, index, out, std::make_index_sequence<1>());
      break;
    case 2:
      PutFields(fields, index, out, std::make_index_sequence<2>());
      break;
    case 3:
      PutFields(fields, index, out, std::make_index_sequence<3>());
      break;
    case 4:
      PutFields(fields, index, out, std::make_index_sequence<4>());
      break;
    case 5:
      PutFields(fields, index, out, std::make_index_sequence<5>());
      break;
    case 6:
      PutFields(fields, index, out, std::make_index_sequence<6>());
      break;
    case 7:
      PutFields(fields, index, out, std::make_index_sequence<7>());
      break;
    default:
      for (int p = 1; p <= setSize; ++p)
        std::memcpy(out + 3 * (p - 1), fields[static_cast<std::size_t>(index[p])].data(), 4);
  }
  return 3 * static_cast<std::size_t>(setSize);
}
