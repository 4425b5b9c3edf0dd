// The three header lines of a list, read and written in one place: what the
// list is, the numbers it was made from ("POOL:") and its key numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/list_file.h"
#include "wheel/outcome.h"

struct ListHeaderLines {
  std::string description;  // "Wheeling  5 out of  28 possible sets of 6 numbers."
  std::string poolLine;     // "POOL:   3  7  12 ..."
  std::string keyLine;      // "Key numbers are:  5 17"; empty when no key position is used
};

// The header of a list the wheel made: setsWanted of possibleSets sets, from
// the hot list, with the key positions in use (a blank one is 0).
[[nodiscard]] ListHeaderLines WheelListHeader(double setsWanted, uint64_t possibleSets,
                                              int drawSize, int realKeyCount,
                                              std::span<const int16_t> hotList,
                                              std::span<const int16_t> keySlotsInUse);

// A promise a made list keeps: some set holds t of any m drawn hot numbers.
struct KeptGuarantee {
  int t = 0;
  int m = 0;
  // The share of the draws a list was made to win on ("97.5"), read back
  // from its first line; empty for the whole guarantee.
  std::string share{};
  friend bool operator==(const KeptGuarantee&, const KeptGuarantee&) = default;
};

// The header of a list made for its guarantees, "70 sets: 3 if 3 of 20
// numbers plus 1 key.", with " in part" where a budget kept them only in
// part, or, where a share of the draws was asked ("97.5%") and the list
// keeps them in part, " on 97.5% of the draws"; the rest as
// WheelListHeader's.
[[nodiscard]] ListHeaderLines GuaranteeListHeader(std::size_t sets,
                                                  std::span<const KeptGuarantee> kept, bool inPart,
                                                  int realKeyCount,
                                                  std::span<const int16_t> hotList,
                                                  std::span<const int16_t> keySlotsInUse,
                                                  std::string_view share = {});

// The guarantees a description of GuaranteeListHeader names, none for any
// other line.
[[nodiscard]] std::vector<KeptGuarantee> GuaranteesNamedIn(std::string_view description);

// The three lines in quotes; an empty third line is written without them,
// as the screens have always written a list without key positions.
void WriteListHeader(ListWriter& list, const ListHeaderLines& header);

// Whether a line as it stands in a file is one of the list format: text in
// double quotes and nothing around them, or, where it may be, empty.
[[nodiscard]] bool IsListFormLine(std::string_view raw, bool mayBeEmpty);

// How strictly a list is read: as the PC's INPUT # reads it, taking any line,
// or only as the program writes it, every line in the list format.
enum class ListForm { kAsThePcReadsIt, kExactly };

// The three lines from the start of a list; a failure when it ends within
// them, or, read exactly, at a line not in the list format ("line 2 is not
// text in double quotes"). Whether sets follow is the reader's AtEnd.
[[nodiscard]] Outcome<ListHeaderLines> ReadListHeader(ListReader& list,
                                                      ListForm form = ListForm::kAsThePcReadsIt);

// The whole numbers of the second line after "POOL:" and of the third after
// "Key numbers are:", ignoring anything else.
[[nodiscard]] std::vector<int> HeaderHotNumbers(const ListHeaderLines& header);
[[nodiscard]] std::vector<int> HeaderKeyNumbers(const ListHeaderLines& header);
