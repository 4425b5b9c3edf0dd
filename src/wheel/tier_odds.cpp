#include "wheel/tier_odds.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

#include "wheel/binomial.h"

namespace {

// Tickets alike for one meeting of the extras: the same main set, the same
// extras matched.
struct TicketGroup {
  uint32_t set = 0;
  uint8_t extra = 0;
  uint64_t tickets = 0;
};

// One way the second pool's draw meets the tickets: which of the extras
// played are drawn, and how many draws of the second pool do that.
struct Meeting {
  uint64_t draws = 0;
  std::vector<TicketGroup> groups;
};

struct Scoring {
  Game game;
  TierAward award;
  std::size_t tiers = 0;
  std::vector<int> numbers;                        // every main number some ticket holds, ascending
  std::vector<NumberMask> sets;                    // the different main sets
  std::vector<uint64_t> setCount;                  // the tickets of each
  std::vector<std::vector<uint32_t>> holding;      // by number: the sets that hold it
  std::vector<std::vector<uint32_t>> holdingBoth;  // by two numbers, the smaller first
  const std::vector<uint32_t>& HoldingBoth(int low, int high) const {
    return holdingBoth[static_cast<std::size_t>(low * (kMaxPool + 1) + high)];
  }
  std::vector<Meeting> meetings;  // second pool only
};

struct Tally {
  std::vector<WideCount> listWins;
  std::vector<WideCount> ticketWins;
  WideCount anyWin = 0;
};

class alignas(64) TierWalk {
 public:
  TierWalk(const Scoring& scoring, const std::atomic<bool>& stop)
      : s_(scoring), stop_(stop), matched_(scoring.sets.size()), paid_(scoring.tiers) {
    tally_.listWins.assign(s_.tiers, 0);
    tally_.ticketWins.assign(s_.tiers, 0);
  }

  // The subsets of the list's numbers whose smallest is at position `first`,
  // or only the empty subset for -1.
  void Run(int first) {
    NumberMask drawn;
    if (first < 0) {
      Score(drawn, 0);
      return;
    }
    drawn.Add(s_.numbers[static_cast<std::size_t>(first)]);
    Visit(drawn, 1, first);
  }

  const Tally& Counts() const { return tally_; }

 private:
  void Visit(NumberMask drawn, int size, int last) {
    Score(drawn, size);
    if (size == s_.game.draw || stop_.load(std::memory_order_relaxed)) return;
    const int universe = static_cast<int>(s_.numbers.size());
    for (int next = last + 1; next < universe; ++next) {
      NumberMask more = drawn;
      more.Add(s_.numbers[static_cast<std::size_t>(next)]);
      Visit(more, size + 1, next);
    }
  }

  // `drawn`: the main numbers drawn among the list's numbers, `size` of them.
  void Score(NumberMask drawn, int size) {
    const int outside = s_.game.pool - static_cast<int>(s_.numbers.size());
    const uint64_t mainDraws = Binomial(outside, s_.game.draw - size);
    // Too few numbers outside the list to make up the draw.
    if (mainDraws == 0) return;
    for (std::size_t i = 0; i < s_.sets.size(); ++i)
      matched_[i] = static_cast<uint8_t>((s_.sets[i] & drawn).Count());
    switch (s_.game.extras) {
      case GameExtras::kNone:
        ScoreSets(mainDraws);
        break;
      case GameExtras::kSecondPool:
        for (const Meeting& meeting : s_.meetings) {
          std::fill(paid_.begin(), paid_.end(), 0);
          for (const TicketGroup& group : meeting.groups) {
            const int tier = s_.award[matched_[group.set]][group.extra];
            if (tier >= 0) paid_[static_cast<std::size_t>(tier)] += group.tickets;
          }
          Add(WideCount{mainDraws} * meeting.draws);
        }
        break;
      case GameExtras::kBonus:
        ScoreBonus(drawn, mainDraws, outside - (s_.game.draw - size));
        break;
    }
  }

  // The bonus numbers among the list's numbers not drawn, as many as are
  // drawn or fewer, the rest from the `rest` numbers of neither. A bonus
  // number changes only the sets that hold it: each is moved from the tier
  // it is paid without it to the one it is paid with it.
  void ScoreBonus(NumberMask drawn, uint64_t mainDraws, int rest) {
    const int b = s_.game.extraDrawn;
    ScoreSets(WideCount{mainDraws} * Binomial(rest, b));
    none_ = paid_;
    std::vector<int>& open = open_;
    open.clear();
    for (int n : s_.numbers)
      if (!drawn.Has(n)) open.push_back(n);
    const std::size_t tiers = paid_.size();
    singles_.resize(open.size() * tiers);
    for (std::size_t i = 0; i < open.size(); ++i) {
      paid_ = none_;
      for (uint32_t set : s_.holding[static_cast<std::size_t>(open[i])]) Move(set, 0);
      Add(WideCount{mainDraws} * Binomial(rest, b - 1));
      std::copy(paid_.begin(), paid_.end(),
                singles_.begin() + static_cast<std::ptrdiff_t>(i * tiers));
    }
    if (b < 2) return;
    // Two bonus numbers: what each changes on its own, and the sets that
    // hold both go on from one to two.
    for (std::size_t i = 0; i < open.size(); ++i) {
      for (std::size_t k = i + 1; k < open.size(); ++k) {
        for (std::size_t t = 0; t < tiers; ++t)
          paid_[t] = singles_[i * tiers + t] + singles_[k * tiers + t] - none_[t];
        for (uint32_t set : s_.HoldingBoth(open[i], open[k])) {
          const auto& award = s_.award[matched_[set]];
          const uint64_t count = s_.setCount[set];
          if (award[0] >= 0) paid_[static_cast<std::size_t>(award[0])] += count;
          if (award[1] >= 0) paid_[static_cast<std::size_t>(award[1])] -= 2 * count;
          if (award[2] >= 0) paid_[static_cast<std::size_t>(award[2])] += count;
        }
        Add(mainDraws);
      }
    }
  }

  // The set's tickets, paid with `extra` bonus numbers, paid with one more.
  void Move(uint32_t set, int extra) {
    const auto& award = s_.award[matched_[set]];
    const int from = award[static_cast<std::size_t>(extra)];
    const int to = award[static_cast<std::size_t>(extra) + 1];
    if (from == to) return;
    if (from >= 0) paid_[static_cast<std::size_t>(from)] -= s_.setCount[set];
    if (to >= 0) paid_[static_cast<std::size_t>(to)] += s_.setCount[set];
  }

  // Every set as a ticket of its own, no bonus number among its numbers.
  void ScoreSets(WideCount draws) {
    std::fill(paid_.begin(), paid_.end(), 0);
    for (std::size_t i = 0; i < s_.sets.size(); ++i) {
      const int tier = s_.award[matched_[i]][0];
      if (tier >= 0) paid_[static_cast<std::size_t>(tier)] += s_.setCount[i];
    }
    Add(draws);
  }

  void Add(WideCount draws) {
    if (draws == 0) return;
    bool any = false;
    for (std::size_t t = 0; t < paid_.size(); ++t) {
      if (paid_[t] == 0) continue;
      any = true;
      tally_.listWins[t] += draws;
      tally_.ticketWins[t] += draws * paid_[t];
    }
    if (any) tally_.anyWin += draws;
  }

  const Scoring& s_;
  const std::atomic<bool>& stop_;
  std::vector<uint8_t> matched_;   // by set: the main numbers drawn
  std::vector<uint64_t> paid_;     // by tier: the tickets paid it
  std::vector<int> open_;          // the list's numbers not drawn
  std::vector<uint64_t> none_;     // by tier: paid with no bonus number among the list's
  std::vector<uint64_t> singles_;  // by open number and tier: paid with that one
  Tally tally_;
};

// The numbers of the second pool some ticket holds.
std::vector<int> ExtrasPlayed(std::span<const Ticket> tickets) {
  NumberMask all;
  for (const Ticket& ticket : tickets) all = all | ticket.extras;
  std::vector<int> played;
  for (int n = 1; n <= 128; ++n)
    if (all.Has(n)) played.push_back(n);
  return played;
}

// Every way the second pool's draw meets the extras played: the extras
// played that are drawn (as many as are drawn or fewer), the rest drawn
// among those no ticket holds.
std::vector<Meeting> SecondPoolMeetings(std::span<const Ticket> tickets, const Game& game,
                                        const std::vector<std::size_t>& setOf) {
  const std::vector<int> played = ExtrasPlayed(tickets);
  const int others = game.secondPool - static_cast<int>(played.size());
  std::vector<NumberMask> drawnSets{NumberMask{}};
  for (std::size_t i = 0; i < played.size(); ++i) {
    NumberMask one;
    one.Add(played[i]);
    drawnSets.push_back(one);
    if (game.extraDrawn < 2) continue;
    for (std::size_t k = i + 1; k < played.size(); ++k) {
      NumberMask two = one;
      two.Add(played[k]);
      drawnSets.push_back(two);
    }
  }
  std::vector<Meeting> meetings;
  for (const NumberMask& drawn : drawnSets) {
    Meeting meeting;
    meeting.draws = Binomial(others, game.extraDrawn - drawn.Count());
    if (meeting.draws == 0) continue;
    std::map<std::pair<std::size_t, int>, uint64_t> alike;
    for (std::size_t t = 0; t < tickets.size(); ++t)
      ++alike[{setOf[t], (tickets[t].extras & drawn).Count()}];
    for (const auto& [key, count] : alike)
      meeting.groups.push_back(
          {static_cast<uint32_t>(key.first), static_cast<uint8_t>(key.second), count});
    meetings.push_back(std::move(meeting));
  }
  return meetings;
}

std::vector<int> MainNumbers(std::span<const Ticket> tickets) {
  NumberMask all;
  for (const Ticket& ticket : tickets) all = all | ticket.main.Mask();
  std::vector<int> numbers;
  for (int n = 1; n <= kMaxPool; ++n)
    if (all.Has(n)) numbers.push_back(n);
  return numbers;
}

uint64_t SubsetsUpTo(int universe, int most) {
  uint64_t subsets = 0;
  for (int k = 0; k <= most; ++k) subsets += Binomial(universe, k);
  return subsets;
}

}  // namespace

uint64_t TierCountWork(std::span<const Ticket> tickets, const Game& game) {
  const auto universe = static_cast<int>(MainNumbers(tickets).size());
  // For each subset: every ticket scored once; a bonus number moves the
  // sets that hold it, a draw's worth for each set in all, and two of them
  // add up what each moved, then move the sets that hold both; a second
  // pool scores every ticket for each way its draw meets the extras played.
  const auto n = static_cast<long double>(tickets.size() + 1);
  const long double d = game.draw;
  const auto tiers = static_cast<long double>(EveryTier(game).size());
  long double perSubset = n;
  if (game.extras == GameExtras::kBonus) {
    perSubset += n * d + universe * tiers;
    if (game.extraDrawn == 2) perSubset += n * d * (d - 1) / 2 + Binomial(universe, 2) * tiers;
  }
  if (game.extras == GameExtras::kSecondPool) {
    perSubset += n * static_cast<long double>(SubsetsUpTo(
                         static_cast<int>(ExtrasPlayed(tickets).size()), game.extraDrawn));
  }
  const long double work = static_cast<long double>(SubsetsUpTo(universe, game.draw)) * perSubset;
  return work >= 1.8e19L ? UINT64_MAX : static_cast<uint64_t>(work);
}

std::optional<TierOdds> CountTierOdds(std::span<const Ticket> tickets, const Game& game,
                                      const std::vector<Tier>& paid,
                                      const KeepCounting& keepCounting) {
  Scoring scoring;
  scoring.game = game;
  scoring.award = AwardOfTiers(game, paid);
  scoring.tiers = paid.size();
  scoring.numbers = MainNumbers(tickets);
  std::map<std::pair<uint64_t, uint64_t>, std::size_t> setIndex;
  std::vector<std::size_t> setOf;
  for (const Ticket& ticket : tickets) {
    const NumberMask mask = ticket.main.Mask();
    const auto [at, added] = setIndex.try_emplace({mask.low, mask.high}, scoring.sets.size());
    if (added) {
      scoring.sets.push_back(mask);
      scoring.setCount.push_back(0);
    }
    ++scoring.setCount[at->second];
    setOf.push_back(at->second);
  }
  if (game.extras == GameExtras::kSecondPool)
    scoring.meetings = SecondPoolMeetings(tickets, game, setOf);
  scoring.holding.resize(kMaxPool + 1);
  if (game.extras == GameExtras::kBonus && game.extraDrawn == 2)
    scoring.holdingBoth.resize((kMaxPool + 1) * (kMaxPool + 1));
  for (std::size_t i = 0; i < scoring.sets.size(); ++i) {
    const auto set = static_cast<uint32_t>(i);
    std::vector<int> held;
    for (int n : scoring.numbers)
      if (scoring.sets[i].Has(n)) held.push_back(n);
    for (std::size_t a = 0; a < held.size(); ++a) {
      scoring.holding[static_cast<std::size_t>(held[a])].push_back(set);
      if (scoring.holdingBoth.empty()) continue;
      for (std::size_t z = a + 1; z < held.size(); ++z)
        scoring.holdingBoth[static_cast<std::size_t>(held[a] * (kMaxPool + 1) + held[z])].push_back(
            set);
    }
  }

  const auto universe = static_cast<int>(scoring.numbers.size());
  std::vector<int> starts{-1};
  std::vector<uint64_t> weights{1};
  for (int a = 0; a < universe; ++a) {
    starts.push_back(a);
    weights.push_back(SubsetsUpTo(universe - a - 1, game.draw - 1));
  }
  std::atomic<bool> stop{false};
  std::vector<TierWalk> walks(WorkersFor(TierCountWork(tickets, game) / 100),
                              TierWalk(scoring, stop));
  const bool done = RunOnEveryCore(
      weights, static_cast<unsigned>(walks.size()), stop,
      [&](unsigned worker, std::size_t task) { walks[worker].Run(starts[task]); }, keepCounting);
  if (!done) return std::nullopt;

  TierOdds odds;
  odds.draws = GameDraws(game);
  odds.listWins.assign(paid.size(), 0);
  odds.ticketWins.assign(paid.size(), 0);
  for (const TierWalk& walk : walks) {
    for (std::size_t t = 0; t < paid.size(); ++t) {
      odds.listWins[t] += walk.Counts().listWins[t];
      odds.ticketWins[t] += walk.Counts().ticketWins[t];
    }
    odds.anyWin += walk.Counts().anyWin;
  }
  return odds;
}
