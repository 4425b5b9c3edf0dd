#include "list_odds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "binomial.h"
#include "every_core.h"
#include "position_bits.h"
#include "subset_trie.h"

namespace {

constexpr int kMaxLevels = kMaxDraw + 2;
using Tally = std::array<std::array<uint64_t, kMaxLevels>, kMaxLevels>;  // [subset size][best]

// Walks every subset of the list's numbers up to draw - 1 numbers in
// ascending order and tallies each by its best match; the subsets of the
// draw size are tallied from their parent by masks, not walked.
//
// For the walked subset H, reach[s] holds the numbers y for which some s
// numbers of H + y, y among them, lie inside one set: H + y then matches at
// least s, and more than H only that way.
//
// Each worker's walk starts a cache line of its own: counters of two threads
// on one line would make every count a trip between the cores.
class alignas(64) BestWalk {
 public:
  BestWalk(const SubsetTrie& trie, int universe, int draw, const std::atomic<bool>& stop)
      : trie_(trie), universe_(universe), draw_(draw), stop_(stop) {}

  // The subsets that begin with the positions `start`, those included.
  void Run(std::span<const int> start) {
    alive_[0] = SubsetTrie::kRoot;
    aliveCount_ = 1;
    Node node;
    node.reach[1] = trie_.Children(SubsetTrie::kRoot);
    for (int x : start) {
      node = Join(node, x);
    }
    Visit(node);
  }

  const Tally& Counts() const { return counts_; }

 private:
  struct Node {
    int size = 0;
    int last = -1;
    int best = 0;
    std::array<PositionBits, kMaxLevels> reach{};
  };

  // H + x: the subsets of H inside some set, each with x added, that are
  // still inside some set become alive and reach their own children.
  HARDWARE_POPCOUNT_TOO Node Join(const Node& parent, int x) {
    Node child = parent;
    child.size = parent.size + 1;
    child.last = x;
    const PositionBits bit = PositionBit(x);
    for (int s = draw_; s > parent.best; --s) {
      if (parent.reach[s] & bit) {
        child.best = s;
        break;
      }
    }
    const std::size_t known = aliveCount_;
    const int draw = draw_;
    std::size_t count = known;
    for (std::size_t i = 0; i < known; ++i) {
      const uint32_t node = alive_[i];
      // A subset of draw - 1 numbers grows to the draw size, which reaches
      // nothing further: it is not looked up at all.
      const int size = trie_.Size(node) + 1;
      if (size >= draw || !(trie_.Children(node) & bit)) continue;
      const uint32_t joined = trie_.Child(node, x);
      child.reach[static_cast<std::size_t>(size) + 1] |= trie_.Children(joined);
      alive_[count++] = joined;
    }
    aliveCount_ = count;
    return child;
  }

  HARDWARE_POPCOUNT_TOO void Visit(const Node& node) {
    ++counts_[static_cast<std::size_t>(node.size)][static_cast<std::size_t>(node.best)];
    const PositionBits open = PositionsAbove(node.last) & FirstPositions(universe_);
    if (node.size == draw_ - 1) {
      // The subsets of the draw size that add one number: the count that
      // matches at least t, for each t from the top.
      const int all = CountPositions(open);
      auto& row = counts_[static_cast<std::size_t>(draw_)];
      int above = 0;
      for (int t = draw_; t >= 0; --t) {
        const int atLeast = (t <= node.best || t == 0) ? all : CountPositions(node.reach[t] & open);
        row[static_cast<std::size_t>(t)] += static_cast<uint64_t>(atLeast - above);
        above = atLeast;
      }
      return;
    }
    if (node.size <= draw_ - 3 && stop_.load(std::memory_order_relaxed)) return;
    const std::size_t known = aliveCount_;
    for (PositionBits rest = open; rest != 0; rest &= rest - 1) {
      Visit(Join(node, LowestPosition(rest)));
      aliveCount_ = known;
    }
  }

  const SubsetTrie& trie_;
  const int universe_;
  const int draw_;
  const std::atomic<bool>& stop_;
  Tally counts_{};
  // The subsets of the walked subset inside some set: of at most draw - 1
  // numbers, so never more than 2^6 of them.
  std::array<uint32_t, std::size_t{1} << kMaxDraw> alive_{};
  std::size_t aliveCount_ = 0;
};

struct Task {
  std::vector<int> start;
  uint64_t weight = 0;  // the subsets of draw - 1 numbers it walks
};

// The walk split by its first one or two numbers, the largest parts first;
// never deeper than the numbers there are, so that a list of one number
// still has a part to walk.
std::vector<Task> SplitWalk(int universe, int draw, int depth) {
  std::vector<Task> tasks;
  if (depth <= 0) {
    tasks.push_back({{}, 1});
  } else if (depth == 1) {
    for (int a = 0; a < universe; ++a)
      tasks.push_back({{a}, Binomial(universe - a - 1, draw - 2) + 1});
  } else {
    for (int a = 0; a < universe; ++a) {
      for (int b = a + 1; b < universe; ++b)
        tasks.push_back({{a, b}, Binomial(universe - b - 1, draw - 3) + 1});
    }
  }
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const Task& x, const Task& y) { return x.weight > y.weight; });
  return tasks;
}

}  // namespace

std::vector<int> ListNumbers(std::span<const LotterySet> sets) {
  std::array<bool, 256> seen{};
  for (const LotterySet& set : sets) {
    for (uint8_t n : set.View()) seen[n] = true;
  }
  std::vector<int> numbers;
  for (int n = 1; n < static_cast<int>(seen.size()); ++n) {
    if (seen[static_cast<std::size_t>(n)]) numbers.push_back(n);
  }
  return numbers;
}

bool CountFitsInMemory(std::span<const LotterySet> sets, int maxSize) {
  const auto universe = static_cast<int>(ListNumbers(sets).size());
  return SubsetTrie::NodeBound(sets, universe, maxSize) <= kMostSubsetsKept;
}

std::optional<ListOdds> CountListOdds(std::span<const LotterySet> sets, int pool, int draw,
                                      const KeepCounting& keepCounting) {
  ListOdds odds;
  odds.pool = pool;
  odds.draw = draw;
  odds.numbers = ListNumbers(sets);
  odds.draws = Binomial(pool, draw);
  const int universe = static_cast<int>(odds.numbers.size());
  const std::size_t levels = static_cast<std::size_t>(draw) + 1;

  Tally counts{};
  if (universe == 0 || draw == 0) {
    counts[0][0] = 1;
  } else {
    const SubsetTrie trie(sets, odds.numbers, draw);
    const int split = std::min({2, draw - 1, universe});
    const std::vector<Task> tasks = SplitWalk(universe, draw, split);
    std::vector<uint64_t> weights;
    uint64_t totalWeight = 0;
    for (const Task& task : tasks) {
      weights.push_back(task.weight);
      totalWeight += task.weight;
    }
    std::atomic<bool> stop{false};
    std::vector<BestWalk> walks(WorkersFor(totalWeight), BestWalk(trie, universe, draw, stop));
    const bool done = RunOnEveryCore(
        weights, static_cast<unsigned>(walks.size()), stop,
        [&](unsigned worker, std::size_t task) { walks[worker].Run(tasks[task].start); },
        keepCounting);
    if (!done) return std::nullopt;
    for (const BestWalk& walk : walks) {
      for (std::size_t s = 0; s < counts.size(); ++s) {
        for (std::size_t t = 0; t < counts[s].size(); ++t) counts[s][t] += walk.Counts()[s][t];
      }
    }
    // The subsets shorter than the tasks' starts are not walked by any task:
    // the empty one matches nothing, each single number matches one.
    if (split >= 1) counts[0][0] += 1;
    if (split >= 2) counts[1][1] += static_cast<uint64_t>(universe);
  }

  odds.best.assign(levels, 0);
  odds.byHits.assign(levels, std::vector<uint64_t>(levels, 0));
  odds.guarantee.assign(levels, std::nullopt);
  for (int j = 0; j <= draw; ++j) {
    // Each j numbers of the list stand for every way to draw the rest
    // outside it.
    const uint64_t ways = Binomial(pool - universe, draw - j);
    for (int t = 0; t <= draw; ++t) {
      const uint64_t count =
          counts[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)] * ways;
      odds.byHits[static_cast<std::size_t>(j)][static_cast<std::size_t>(t)] = count;
      odds.best[static_cast<std::size_t>(t)] += count;
      if (count > 0 && !odds.guarantee[static_cast<std::size_t>(j)])
        odds.guarantee[static_cast<std::size_t>(j)] = t;
    }
  }
  return odds;
}

std::vector<double> ExpectedMatches(std::span<const LotterySet> sets, int pool, int draw) {
  std::array<uint64_t, kMaxLevels> setsOfSize{};
  for (const LotterySet& set : sets) ++setsOfSize[std::min<std::size_t>(set.size, kMaxDraw)];
  std::vector<double> expected(static_cast<std::size_t>(draw) + 1, 0.0);
  const auto draws = static_cast<long double>(Binomial(pool, draw));
  for (int t = 0; t <= draw; ++t) {
    // A set of s numbers matches exactly t in C(s, t) * C(pool - s, draw - t) draws.
    long double matches = 0;
    for (int s = 0; s <= kMaxDraw; ++s) {
      matches += static_cast<long double>(setsOfSize[static_cast<std::size_t>(s)]) *
                 static_cast<long double>(Binomial(s, t)) *
                 static_cast<long double>(Binomial(pool - s, draw - t));
    }
    expected[static_cast<std::size_t>(t)] = static_cast<double>(matches / draws);
  }
  return expected;
}

double ChanceOfAnyTicket(uint64_t tickets, uint64_t all, uint64_t winning) {
  if (tickets == 0) return 0.0;
  // None of the tickets wins with chance C(all - winning, tickets) / C(all, tickets),
  // the product of (all - winning - i) / (all - i) for i below tickets.
  long double logNone = 0;
  if (tickets > all - winning) {
    logNone = -INFINITY;
  } else {
    // The factors change slowly while all - i - winning is large: a run of
    // them far shorter than that is summed as its middle one times the run,
    // plus the bend of log(x - winning) - log(x) over the run; what this
    // leaves out shrinks with the fourth power of the run's share, far below
    // double precision, so that a list of millions of sets needs only
    // thousands of steps.
    const auto w = static_cast<long double>(winning);
    for (uint64_t i = 0; i < tickets && logNone > -800;) {
      const uint64_t run = std::min(tickets - i, (all - winning - i) / 4096 + 1);
      const auto length = static_cast<long double>(run);
      const long double middle = static_cast<long double>(all - i) - (length - 1) / 2;
      const long double bend = 1 / (middle * middle) - 1 / ((middle - w) * (middle - w));
      logNone += length * std::log1p(-w / middle) + bend * length * (length * length - 1) / 24;
      i += run;
    }
  }
  // 1 - e^x through expm1, so that a small chance keeps its digits.
  return static_cast<double>(-std::expm1(logNone));
}

std::vector<double> RandomTicketsAtLeast(uint64_t tickets, int pool, int draw) {
  const uint64_t all = Binomial(pool, draw);
  std::vector<double> chance(static_cast<std::size_t>(draw) + 1, 0.0);
  uint64_t winning = 0;  // the tickets matching t or more of one fixed draw
  for (int t = draw; t >= 0; --t) {
    winning += Binomial(draw, t) * Binomial(pool - draw, draw - t);
    chance[static_cast<std::size_t>(t)] = ChanceOfAnyTicket(tickets, all, winning);
  }
  return chance;
}
