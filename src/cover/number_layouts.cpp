#include "cover/number_layouts.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <numeric>
#include <utility>

#include "wheel/binomial.h"

namespace covering {
namespace {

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

}  // namespace covering
