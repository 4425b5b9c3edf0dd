#include "symmetric_cover.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "binomial.h"
#include "cover_random.h"
#include "hot_subsets.h"

namespace {

using hot_subsets::Bits;
using hot_subsets::Elements;
using hot_subsets::Rank;
using hot_subsets::Unrank;

// What the hot numbers of one family stand for, over n symbols.
enum class Family { kPoints, kPairs, kOrderedPairs, kTriples, kHalves };

// The objects of a family, each as its symbols in its one written form:
// ascending, except an ordered pair; a half as the one holding symbol 0.
std::vector<std::vector<int>> FamilyObjects(Family family, int n) {
  std::vector<std::vector<int>> objects;
  for (int a = 0; a < n; ++a) {
    if (family == Family::kPoints) objects.push_back({a});
    for (int b = 0; b < n; ++b) {
      if (family == Family::kPairs && a < b) objects.push_back({a, b});
      if (family == Family::kOrderedPairs && a != b) objects.push_back({a, b});
      for (int c = b + 1; c < n; ++c) {
        if (family == Family::kTriples && a < b) objects.push_back({a, b, c});
      }
    }
  }
  if (family == Family::kHalves) {
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
      if ((mask & 1) == 0 || std::popcount(mask) != n / 2) continue;
      std::vector<int> half;
      for (int s = 0; s < n; ++s) {
        if ((mask >> s) & 1) half.push_back(s);
      }
      objects.push_back(half);
    }
  }
  return objects;
}

std::vector<int> WrittenForm(Family family, std::vector<int> symbols, int n) {
  if (family == Family::kOrderedPairs) return symbols;
  std::sort(symbols.begin(), symbols.end());
  if (family == Family::kHalves && symbols.front() != 0) {
    std::vector<int> other;
    for (int s = 0; s < n; ++s) {
      if (!std::binary_search(symbols.begin(), symbols.end(), s)) other.push_back(s);
    }
    return other;
  }
  return symbols;
}

const char* FamilyName(Family family) {
  switch (family) {
    case Family::kPoints:
      return "points";
    case Family::kPairs:
      return "pairs";
    case Family::kOrderedPairs:
      return "ordered pairs";
    case Family::kTriples:
      return "triples";
    case Family::kHalves:
      return "halves";
  }
  return "";
}

// Every permutation (even ones when `even`) of n symbols from two: a
// transposition or a 3-cycle, and a cycle of all n (of all but symbol 0
// when that one would be odd).
std::vector<std::vector<int>> SymbolGenerators(int n, bool even) {
  std::vector<int> small(static_cast<std::size_t>(n)), cycle(small.size());
  std::iota(small.begin(), small.end(), 0);
  std::iota(cycle.begin(), cycle.end(), 0);
  if (even) {
    small[0] = 1, small[1] = 2, small[2] = 0;
  } else {
    small[0] = 1, small[1] = 0;
  }
  const int first = even && n % 2 == 0 ? 1 : 0;
  for (int s = first; s < n; ++s) cycle[static_cast<std::size_t>(s)] = s + 1 < n ? s + 1 : first;
  return {small, cycle};
}

// The hot numbers as the objects of the families, one after another, and
// `fixed` numbers at the end that no permutation moves.
NumberLayout MakeLayout(int n, bool even, const std::vector<Family>& families, int fixed) {
  struct Object {
    std::size_t piece;
    std::vector<int> symbols;
  };
  std::vector<Object> objects;
  std::map<std::pair<std::size_t, std::vector<int>>, int> index;
  for (std::size_t piece = 0; piece < families.size(); ++piece) {
    for (std::vector<int>& symbols : FamilyObjects(families[piece], n)) {
      index[{piece, symbols}] = static_cast<int>(objects.size());
      objects.push_back({piece, std::move(symbols)});
    }
  }
  const int moved = static_cast<int>(objects.size());
  NumberLayout layout;
  for (const std::vector<int>& permutation : SymbolGenerators(n, even)) {
    std::vector<int> generator;
    for (const Object& object : objects) {
      std::vector<int> image;
      for (int s : object.symbols) image.push_back(permutation[static_cast<std::size_t>(s)]);
      generator.push_back(
          index.at({object.piece, WrittenForm(families[object.piece], std::move(image), n)}));
    }
    for (int i = 0; i < fixed; ++i) generator.push_back(moved + i);
    layout.generators.push_back(std::move(generator));
  }
  for (std::size_t piece = 0; piece < families.size(); ++piece) {
    layout.name += (piece == 0 ? "" : " + ") + std::string(FamilyName(families[piece]));
  }
  layout.order = 1;
  for (int s = 2; s <= n; ++s) layout.order *= static_cast<uint64_t>(s);
  if (even) layout.order /= 2;
  layout.name += " of " + std::to_string(n) + " symbols" + (even ? ", even permutations" : "");
  if (fixed > 0) layout.name += ", " + std::to_string(fixed) + " fixed";
  return layout;
}

int FamilySize(Family family, int n) {
  switch (family) {
    case Family::kPoints:
      return n;
    case Family::kPairs:
      return n * (n - 1) / 2;
    case Family::kOrderedPairs:
      return n * (n - 1);
    case Family::kTriples:
      return n * (n - 1) * (n - 2) / 6;
    case Family::kHalves:
      return n % 2 == 0 ? static_cast<int>(Binomial(n, n / 2) / 2) : 0;
  }
  return 0;
}

constexpr uint32_t kNoOrbit = std::numeric_limits<uint32_t>::max();

Bits Permute(Bits set, const std::vector<int>& permutation) {
  std::array<int, 80> elements{};
  const int n = Elements(set, elements.data());
  Bits image;
  for (int i = 0; i < n; ++i) {
    image.Set(permutation[static_cast<std::size_t>(elements[static_cast<std::size_t>(i)])]);
  }
  return image;
}

// Every subset reached from `first` by the generators, `first` included.
template <typename Visit>
void ForEachInOrbit(Bits first, const NumberLayout& layout, std::vector<uint32_t>& mark,
                    uint32_t id, Visit&& visit) {
  std::vector<Bits> open{first};
  mark[Rank(first)] = id;
  while (!open.empty()) {
    const Bits set = open.back();
    open.pop_back();
    visit(set);
    for (const std::vector<int>& generator : layout.generators) {
      const Bits image = Permute(set, generator);
      const uint64_t rank = Rank(image);
      if (mark[rank] != id) {
        mark[rank] = id;
        open.push_back(image);
      }
    }
  }
}

// Empty when there are more than `most` orbits, or when stop() says so
// (asked every 64 Ki subsets, so that Ctrl-C is not kept waiting).
SubsetOrbits FindOrbits(int v, int size, const NumberLayout& layout, std::size_t most,
                        const std::function<bool()>& stop) {
  SubsetOrbits orbits;
  orbits.of.assign(Binomial(v, size), kNoOrbit);
  for (uint64_t rank = 0; rank < orbits.of.size(); ++rank) {
    if ((rank & 0xffff) == 0xffff && stop && stop()) return {};
    if (orbits.of[rank] != kNoOrbit) continue;
    if (orbits.first.size() == most) return {};
    const auto id = static_cast<uint32_t>(orbits.first.size());
    const Bits first = Unrank(rank, size, v);
    uint32_t members = 0;
    ForEachInOrbit(first, layout, orbits.of, id, [&](Bits) { ++members; });
    orbits.first.push_back(first);
    orbits.size.push_back(members);
  }
  return orbits;
}

// Beyond these the exact search over orbits would hardly get anywhere.
constexpr std::size_t kMostTargetOrbits = 2'000;
constexpr std::size_t kMostSetOrbits = 200'000;
// The most orbits one swap away that the annealing tables: 16 MB.
constexpr std::size_t kMostNeighbours = 4'000'000;
// The most words of the table of which orbits cover which: 32 MB.
constexpr std::size_t kMostCoveredWords = 4'000'000;

// Depth first through the orbits that cover the uncovered target orbit with
// the fewest choices, the orbits of the fewest sets per target first; cut
// where even the best ratio of sets to targets cannot beat the best list.
class OrbitCoverSearch {
 public:
  OrbitCoverSearch(const std::vector<uint32_t>& sizes,
                   const std::vector<std::vector<uint32_t>>& coveredBy,
                   const std::vector<std::vector<uint32_t>>& covers, uint64_t bestCost,
                   uint64_t steps, const std::function<bool()>& stop)
      : sizes_(sizes),
        coveredBy_(coveredBy),
        covers_(covers),
        count_(coveredBy.size(), 0),
        bestCost_(bestCost),
        steps_(steps),
        stop_(stop) {
    for (std::size_t b = 0; b < sizes.size(); ++b) {
      if (!covers[b].empty()) {
        leastRatio_ = std::min(leastRatio_, static_cast<double>(sizes[b]) / covers[b].size());
      }
    }
  }

  // The orbits of the best list found, empty when none beat bestCost.
  std::vector<uint32_t> Run() {
    Search(0, coveredBy_.size());
    return best_;
  }

 private:
  void Search(uint64_t cost, std::size_t uncovered) {
    if (out_ || steps_-- == 0 || ((steps_ & 4095) == 0 && stop_ && stop_())) {
      out_ = true;
      return;
    }
    if (uncovered == 0) {
      bestCost_ = cost;
      best_ = chosen_;
      return;
    }
    const auto least = static_cast<uint64_t>(std::ceil(uncovered * leastRatio_ - 1e-9));
    if (cost + least >= bestCost_) return;
    std::size_t target = 0, fewest = std::numeric_limits<std::size_t>::max();
    for (std::size_t e = 0; e < coveredBy_.size(); ++e) {
      if (count_[e] == 0 && coveredBy_[e].size() < fewest) {
        fewest = coveredBy_[e].size();
        target = e;
      }
    }
    for (uint32_t b : coveredBy_[target]) {
      if (cost + sizes_[b] >= bestCost_) continue;
      std::size_t gained = 0;
      for (uint32_t e : covers_[b]) gained += count_[e]++ == 0;
      chosen_.push_back(b);
      Search(cost + sizes_[b], uncovered - gained);
      chosen_.pop_back();
      for (uint32_t e : covers_[b]) --count_[e];
      if (out_) return;
    }
  }

  const std::vector<uint32_t>& sizes_;
  const std::vector<std::vector<uint32_t>>& coveredBy_;
  const std::vector<std::vector<uint32_t>>& covers_;
  std::vector<uint32_t> count_;
  std::vector<uint32_t> chosen_, best_;
  uint64_t bestCost_;
  uint64_t steps_;
  const std::function<bool()>& stop_;
  double leastRatio_ = std::numeric_limits<double>::max();
  bool out_ = false;
};

// The hot numbers as the integers modulo n, and `fixed` numbers after them
// that stay: turned by x -> x + 1 and multiplied by x -> u x, one layout for
// each group of multipliers that one of them makes (the turn alone is the
// turning search's). Their orbits are n times the multipliers' count, fine
// enough steps of size for lists that the symbols' larger groups miss.
void AddTurnedAndMultiplied(int n, int fixed, std::vector<NumberLayout>& layouts) {
  std::vector<std::vector<int>> groups;
  for (int u = 2; u < n; ++u) {
    if (std::gcd(u, n) != 1) continue;
    std::vector<int> powers = {1};
    for (int x = u; x != 1; x = x * u % n) powers.push_back(x);
    std::sort(powers.begin(), powers.end());
    if (std::find(groups.begin(), groups.end(), powers) != groups.end()) continue;
    groups.push_back(powers);
    NumberLayout layout;
    layout.name = "the integers modulo " + std::to_string(n) + ", turned and multiplied by " +
                  std::to_string(u) + " (" + std::to_string(powers.size()) + " multipliers)";
    if (fixed > 0) layout.name += ", " + std::to_string(fixed) + " fixed";
    layout.order = static_cast<uint64_t>(n) * powers.size();
    std::vector<int> turn(static_cast<std::size_t>(n + fixed)), multiply(turn.size());
    for (int x = 0; x < n + fixed; ++x) {
      turn[static_cast<std::size_t>(x)] = x < n ? (x + 1) % n : x;
      multiply[static_cast<std::size_t>(x)] = x < n ? x * u % n : x;
    }
    layout.generators = {std::move(turn), std::move(multiply)};
    layouts.push_back(std::move(layout));
  }
}

}  // namespace

std::vector<NumberLayout> NumberLayouts(int numbers) {
  constexpr Family kFamilies[] = {Family::kOrderedPairs, Family::kTriples, Family::kPairs,
                                  Family::kHalves, Family::kPoints};
  struct Choice {
    int n;
    std::vector<Family> families;
    int fixed;
  };
  std::vector<Choice> choices;
  for (int n = 5; n <= 8; ++n) {
    // Families side by side, each at most as early in kFamilies as the one
    // before, so that every mix is listed once.
    std::vector<Family> mix;
    auto extend = [&](auto&& self, std::size_t from, int size) -> void {
      for (int fixed = 0; fixed <= 2; ++fixed) {
        if (!mix.empty() && size + fixed == numbers) choices.push_back({n, mix, fixed});
      }
      if (mix.size() == 3) return;
      for (std::size_t f = from; f < std::size(kFamilies); ++f) {
        const int more = FamilySize(kFamilies[f], n);
        if (more == 0 || size + more > numbers) continue;
        // Triples of 5 symbols are the pairs left out, nothing new.
        if (n == 5 && kFamilies[f] == Family::kTriples) continue;
        mix.push_back(kFamilies[f]);
        self(self, f, size + more);
        mix.pop_back();
      }
    };
    extend(extend, 0, 0);
  }
  // Fewest families first, and of as many the most symbols: the largest
  // groups leave the fewest orbits, the quickest to search and often the
  // best.
  std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
    const std::size_t aParts = a.families.size() + (a.fixed > 0);
    const std::size_t bParts = b.families.size() + (b.fixed > 0);
    return aParts != bParts ? aParts < bParts : a.n > b.n;
  });
  std::vector<NumberLayout> layouts;
  // Every even permutation first: the lists mapped onto themselves by every
  // permutation are among theirs, so these find lists as short or shorter,
  // only more slowly.
  for (bool even : {true, false}) {
    for (const Choice& choice : choices) {
      layouts.push_back(MakeLayout(choice.n, even, choice.families, choice.fixed));
    }
  }
  // Then the integers modulo all of them, or all but the last.
  for (int fixed = 0; fixed <= 1; ++fixed) {
    if (numbers - fixed >= 5) AddTurnedAndMultiplied(numbers - fixed, fixed, layouts);
  }
  return layouts;
}

std::vector<NumberLayout> VectorLayouts(int numbers) {
  std::vector<NumberLayout> layouts;
  for (int fixed = 0; fixed <= 1; ++fixed) {
    const int n = numbers - fixed;
    // The moduli q1 | q2 | ... of n, two or more of them.
    std::vector<int> moduli;
    auto extend = [&](auto&& self, int left) -> void {
      if (left == 1) {
        if (moduli.size() < 2) return;
        NumberLayout layout;
        layout.name = "vectors modulo ";
        for (std::size_t i = 0; i < moduli.size(); ++i)
          layout.name += (i == 0 ? "" : " x ") + std::to_string(moduli[i]);
        layout.name += ", turned in each place";
        if (fixed > 0) layout.name += ", " + std::to_string(fixed) + " fixed";
        layout.order = static_cast<uint64_t>(n);
        // A number's places in mixed radix, the last place lowest.
        int step = n;
        for (int q : moduli) {
          step /= q;
          std::vector<int> turn(static_cast<std::size_t>(numbers));
          for (int x = 0; x < numbers; ++x) {
            const int digit = x / step % q;
            turn[static_cast<std::size_t>(x)] = x >= n ? x : x + ((digit + 1) % q - digit) * step;
          }
          layout.generators.push_back(std::move(turn));
        }
        layouts.push_back(std::move(layout));
        return;
      }
      // Each modulus a multiple of the one before.
      const int step = moduli.empty() ? 1 : moduli.back();
      for (int q = std::max(step, 2); q <= left; q += step) {
        if (left % q != 0) continue;
        moduli.push_back(q);
        self(self, left / q);
        moduli.pop_back();
      }
    };
    if (n >= 4) extend(extend, n);
  }
  return layouts;
}

double InvariantCoverTables(const CoverProblem& p, const NumberLayout& layout) {
  double perTarget = 0;
  for (int j = p.t; j <= std::min(p.setSize, p.m); ++j) {
    perTarget += static_cast<double>(Binomial(p.m, j) * Binomial(p.numbers - p.m, p.setSize - j));
  }
  const auto targets = static_cast<double>(Binomial(p.numbers, p.m));
  return static_cast<double>(Binomial(p.numbers, p.setSize)) + targets +
         targets / static_cast<double>(layout.order) * perTarget;
}

std::optional<InvariantTables> MakeInvariantTables(const CoverProblem& p,
                                                   const NumberLayout& layout,
                                                   std::size_t fewerThan,
                                                   const std::function<bool()>& stop,
                                                   TablesFor use) {
  if (Binomial(p.numbers, p.setSize) > kMaxOrbitTable || Binomial(p.numbers, p.m) > kMaxOrbitTable)
    return std::nullopt;
  SubsetOrbits targets = FindOrbits(p.numbers, p.m, layout, kMostTargetOrbits, stop);
  if (targets.first.empty()) return std::nullopt;
  targets.of = {};
  InvariantTables tables;
  tables.problem = p;
  tables.sets = FindOrbits(p.numbers, p.setSize, layout, kMostSetOrbits, stop);
  tables.targetSize = std::move(targets.size);
  const SubsetOrbits& sets = tables.sets;
  if (sets.first.empty()) return std::nullopt;

  Bits all;
  for (int i = 0; i < p.numbers; ++i) all.Set(i);
  tables.coveredBy.resize(targets.first.size());
  tables.covers.resize(sets.first.size());
  std::vector<uint32_t> seen(sets.first.size(), kNoOrbit);
  for (uint32_t e = 0; e < targets.first.size(); ++e) {
    if (stop && stop()) return std::nullopt;
    hot_subsets::ForEachMeeting(targets.first[e], all, p.setSize, p.t, [&](uint64_t rank) {
      const uint32_t b = sets.of[rank];
      if (seen[b] == e || sets.size[b] >= fewerThan) return;
      seen[b] = e;
      tables.coveredBy[e].push_back(b);
      tables.covers[b].push_back(e);
    });
    if (tables.coveredBy[e].empty()) return std::nullopt;
  }
  if (use == TablesFor::kExactSearch) return tables;
  if (targets.first.size() * tables.RowWords() <= kMostCoveredWords) {
    tables.coveredBits.assign(targets.first.size() * tables.RowWords(), 0);
    for (uint32_t e = 0; e < targets.first.size(); ++e) {
      for (uint32_t b : tables.coveredBy[e])
        tables.coveredBits[e * tables.RowWords() + b / 64] |= uint64_t{1} << (b % 64);
    }
  }
  const auto swaps = static_cast<std::size_t>(p.setSize * (p.numbers - p.setSize));
  if (sets.first.size() * swaps <= kMostNeighbours) {
    tables.neighbours.reserve(sets.first.size() * swaps);
    for (const Bits first : sets.first) {
      if (stop && stop()) return std::nullopt;
      for (int out = 0; out < p.numbers; ++out) {
        if (!first.Has(out)) continue;
        for (int in = 0; in < p.numbers; ++in) {
          if (first.Has(in)) continue;
          Bits swapped = first;
          swapped.Clear(out);
          swapped.Set(in);
          tables.neighbours.push_back(sets.of[Rank(swapped)]);
        }
      }
    }
  }
  return tables;
}

std::vector<CoverSet> OrbitsWrittenOut(const InvariantTables& tables,
                                       const std::vector<uint32_t>& chosen) {
  std::vector<bool> taken(tables.sets.first.size(), false);
  for (uint32_t b : chosen) taken[b] = true;
  std::vector<CoverSet> list;
  const CoverProblem& p = tables.problem;
  for (uint64_t rank = 0; rank < tables.sets.of.size(); ++rank) {
    if (!taken[tables.sets.of[rank]]) continue;
    std::array<int, 80> elements{};
    const int n = Elements(Unrank(rank, p.setSize, p.numbers), elements.data());
    list.emplace_back(elements.begin(), elements.begin() + n);
  }
  std::sort(list.begin(), list.end());
  return list;
}

std::vector<CoverSet> InvariantCover(const CoverProblem& p, const NumberLayout& layout,
                                     std::size_t fewerThan, uint64_t steps,
                                     const std::function<bool()>& stop) {
  std::optional<InvariantTables> tables =
      MakeInvariantTables(p, layout, fewerThan, stop, TablesFor::kExactSearch);
  if (!tables) return {};
  // The orbits of the fewest sets per target first.
  for (std::vector<uint32_t>& choices : tables->coveredBy) {
    std::stable_sort(choices.begin(), choices.end(), [&](uint32_t a, uint32_t b) {
      return uint64_t{tables->sets.size[a]} * tables->covers[b].size() <
             uint64_t{tables->sets.size[b]} * tables->covers[a].size();
    });
  }
  OrbitCoverSearch search(tables->sets.size, tables->coveredBy, tables->covers, fewerThan, steps,
                          stop);
  const std::vector<uint32_t> chosen = search.Run();
  if (chosen.empty()) return {};
  return OrbitsWrittenOut(*tables, chosen);
}

std::vector<CoverSet> AnnealInvariantCover(
    const InvariantTables& tables, std::size_t fewerThan, uint64_t moves, uint64_t walk,
    uint64_t seed, const std::function<bool()>& stop,
    const std::function<void(const std::vector<CoverSet>&)>& found) {
  const SubsetOrbits& sets = tables.sets;
  const CoverProblem& p = tables.problem;
  if (fewerThan <= 1 || sets.first.empty() || walk == 0) return {};
  covering::Random random(seed);
  std::vector<uint32_t> count(tables.targetSize.size(), 0);
  uint64_t everyTarget = 0;
  for (uint32_t size : tables.targetSize) everyTarget += size;
  // A move that uncovers one more orbit of the usual size is taken about
  // once in 28, as in the turning search.
  const double temperature =
      0.3 * static_cast<double>(everyTarget) / static_cast<double>(tables.targetSize.size());
  uint64_t uncovered = everyTarget, size = 0;
  std::size_t most = fewerThan - 1;  // the most sets a list may have
  std::vector<uint32_t> chosen;
  const auto take = [&](uint32_t b) {
    for (uint32_t e : tables.covers[b]) uncovered -= count[e]++ == 0 ? tables.targetSize[e] : 0;
    size += sets.size[b];
  };
  const auto drop = [&](uint32_t b) {
    for (uint32_t e : tables.covers[b]) uncovered += --count[e] == 0 ? tables.targetSize[e] : 0;
    size -= sets.size[b];
  };
  const auto fits = [&](uint32_t from, uint32_t to) {
    return to != from && !tables.covers[to].empty() &&
           size - sets.size[from] + sets.size[to] <= most;
  };
  // The orbits by their size, so that a draw can always fill up with the
  // short orbits, which are few.
  std::map<uint32_t, std::vector<uint32_t>> bySize;
  for (uint32_t b = 0; b < sets.first.size(); ++b) {
    if (!tables.covers[b].empty()) bySize[sets.size[b]].push_back(b);
  }
  // Orbits drawn at random among those that fit, while any fits.
  const auto draw = [&] {
    for (; !chosen.empty(); chosen.pop_back()) drop(chosen.back());
    for (;;) {
      uint64_t fitting = 0;
      for (const auto& [orbitSize, orbits] : bySize) {
        if (size + orbitSize <= most) fitting += orbits.size();
      }
      if (fitting == 0) return;
      uint64_t pick = random.Below(fitting);
      for (const auto& [orbitSize, orbits] : bySize) {
        if (size + orbitSize > most) continue;
        if (pick < orbits.size()) {
          take(orbits[pick]);
          chosen.push_back(orbits[pick]);
          break;
        }
        pick -= orbits.size();
      }
    }
  };
  const auto swaps = static_cast<std::size_t>(p.setSize * (p.numbers - p.setSize));
  const bool aimed = !tables.neighbours.empty() && !tables.coveredBits.empty();
  std::vector<CoverSet> best;
  Bits all;
  for (int i = 0; i < p.numbers; ++i) all.Set(i);
  uint64_t walked = walk;  // so that the first move draws
  for (uint64_t move = 0; move < moves; ++move) {
    if ((move & 1023) == 0 && stop && stop()) break;
    if (walked++ >= walk) {
      draw();
      walked = 1;
    }
    if (chosen.empty()) break;
    if (uncovered == 0) {
      best = OrbitsWrittenOut(tables, chosen);
      if (found) found(best);
      most = best.size() - 1;
      if (most == 0) break;
      walked = walk;  // afresh below the list just found
      continue;
    }
    std::size_t i = 0;
    uint32_t next = 0;
    if (aimed) {
      // An uncovered orbit of m-subsets, and one at random of the swaps in
      // the chosen orbits that cover it.
      uint32_t e = 0;
      do {
        e = random.Below(count.size());
      } while (count[e] != 0);
      uint32_t seen = 0;
      for (std::size_t j = 0; j < chosen.size(); ++j) {
        const uint32_t* near = &tables.neighbours[chosen[j] * swaps];
        for (std::size_t k = 0; k < swaps; ++k) {
          const uint32_t o = near[k];
          if (!tables.Covers(o, e) || !fits(chosen[j], o)) continue;
          if (random.Below(++seen) == 0) {
            i = j;
            next = o;
          }
        }
      }
      if (seen == 0) continue;
    } else {
      i = random.Below(chosen.size());
      Bits set = sets.first[chosen[i]];
      const int out = hot_subsets::NthElement(set, static_cast<int>(random.Below(p.setSize)));
      const int in = hot_subsets::NthElement(Without(all, set),
                                             static_cast<int>(random.Below(p.numbers - p.setSize)));
      set.Clear(out);
      set.Set(in);
      next = sets.of[Rank(set)];
      if (!fits(chosen[i], next)) continue;
    }
    const uint32_t b = chosen[i];
    const uint64_t before = uncovered;
    drop(b);
    take(next);
    if (uncovered > before &&
        random.Unit() >= std::exp(-static_cast<double>(uncovered - before) / temperature)) {
      drop(next);
      take(b);
      continue;
    }
    chosen[i] = next;
  }
  if (uncovered == 0 && !chosen.empty() && size <= most) {
    best = OrbitsWrittenOut(tables, chosen);
    if (found) found(best);
  }
  return best;
}
