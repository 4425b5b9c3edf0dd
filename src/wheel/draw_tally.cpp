#include "draw_tally.h"

#include <algorithm>
#include <bit>
#include <thread>

SetColumns::SetColumns(std::span<const LotterySet> sets)
    : setCount_(sets.size()), words_((sets.size() + 63) / 64), columns_(kMaxPool * words_, 0) {
  for (std::size_t i = 0; i < sets.size(); ++i) {
    for (const uint8_t number : sets[i].View()) {
      if (number < 1 || number > kMaxPool) continue;
      columns_[(number - 1u) * words_ + i / 64] |= uint64_t{1} << (i % 64);
    }
  }
}

MatchTally SetColumns::Tally(NumberMask draw) const {
  std::array<const uint64_t*, kMaxDraw> drawn{};
  std::size_t count = 0;
  for (int number = 1; number <= kMaxPool && count < drawn.size(); ++number) {
    if (draw.Has(number)) drawn[count++] = columns_.data() + (number - 1u) * words_;
  }
  MatchTally tally{};
  for (std::size_t w = 0; w < words_; ++w) {
    // A three-bit counter per set, one bit plane per word: adding a column
    // is a ripple of carries through the planes. Seven numbers never carry
    // out of the third plane.
    uint64_t ones = 0, twos = 0, fours = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const uint64_t add = drawn[k][w];
      const uint64_t carryOne = ones & add;
      ones ^= add;
      const uint64_t carryTwo = twos & carryOne;
      twos ^= carryOne;
      fours ^= carryTwo;
    }
    for (int level = 1; level <= kMaxDraw; ++level) {
      const uint64_t at =
          (level & 1 ? ones : ~ones) & (level & 2 ? twos : ~twos) & (level & 4 ? fours : ~fours);
      tally[static_cast<std::size_t>(level)] += std::popcount(at);
    }
  }
  // The bits past the last set are zero everywhere and would count at 0.
  std::int64_t matched = 0;
  for (int level = 1; level <= kMaxDraw; ++level) matched += tally[static_cast<std::size_t>(level)];
  tally[0] = static_cast<std::int64_t>(setCount_) - matched;
  return tally;
}

std::vector<MatchTally> SetColumns::TallyEach(std::span<const NumberMask> draws,
                                              unsigned threads) const {
  std::vector<MatchTally> tallies(draws.size());
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // Small work is not worth a thread: about a million set checks each.
  const std::size_t checks = draws.size() * std::max<std::size_t>(setCount_, 1);
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, 1 + checks / 1'000'000));
  threads =
      static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(draws.size(), 1)));
  auto tallyRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t d = from; d < to; ++d) tallies[d] = Tally(draws[d]);
  };
  if (threads <= 1) {
    tallyRange(0, draws.size());
    return tallies;
  }
  {
    std::vector<std::jthread> workers;  // joined at the end of this block
    const std::size_t share = (draws.size() + threads - 1) / threads;
    for (std::size_t from = 0; from < draws.size(); from += share) {
      workers.emplace_back(tallyRange, from, std::min(draws.size(), from + share));
    }
  }
  return tallies;
}

int BestLevel(const MatchTally& tally) {
  for (int level = 7; level > 0; --level) {
    if (tally[static_cast<std::size_t>(level)] > 0) return level;
  }
  return 0;
}
