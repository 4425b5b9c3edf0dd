// What every phase of one covering search shares: the one order of lists,
// the best list found so far by any phase (the list that would be written
// now), the clock and the end of the search, the flag that ends it, and the
// progress shown to the caller.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "cover/bounds.h"
#include "cover/space.h"
#include "cover/vocabulary.h"

namespace covering {

using SteadyClock = std::chrono::steady_clock;

// Work units a search does in a second on one core of a machine like ours:
// what a seeded search counts instead of time.
constexpr double kWorkPerSecond = 25e6;

// From so many m-subsets on, a stop does not wait for the first list;
// below, the greedy list takes a few tenths of a second at most.
constexpr uint64_t kLeastUnwaitedTargets = 200'000;

// The order of lists everywhere in the search: fewer m-subsets uncovered,
// then fewer sets. Where `allowed` m-subsets may stay uncovered, every list
// within that is full enough and comes before the rest, the fewer sets
// first, and of as many sets the fewer uncovered.
[[nodiscard]] inline bool Better(uint64_t uncovered, std::size_t size, uint64_t thanUncovered,
                                 std::size_t thanSize, uint64_t allowed = 0) {
  const uint64_t over = uncovered <= allowed ? 0 : uncovered;
  const uint64_t thanOver = thanUncovered <= allowed ? 0 : thanUncovered;
  if (over != thanOver) return over < thanOver;
  return size < thanSize || (size == thanSize && uncovered < thanUncovered);
}

// True when the search must end now; asked between steps of every set-up.
using Halt = std::function<bool()>;

// The best list offered by any phase of the search. Of lists equal in the
// order, the least by its sets is kept, so that the same offers in any
// order keep the same list and a seeded run stays the same. A full list (or
// one within the m-subsets allowed uncovered) of no more than the fewest
// sets possible ends the search: nothing shorter exists to be found.
class BestList {
 public:
  // Without a stop to set, a board that only keeps the best list.
  explicit BestList(std::size_t mostSets, uint64_t leastFull = 0, std::atomic<bool>* stop = nullptr,
                    uint64_t allowed = 0)
      : mostSets_(mostSets), leastFull_(leastFull), stop_(stop), allowed_(allowed) {}

  void Offer(const std::vector<Bits>& sets, uint64_t uncovered) {
    if (sets.size() > mostSets_) return;
    const std::lock_guard lock(mutex_);
    if (!empty_ && !Better(uncovered, sets.size(), uncovered_, sets_.size(), allowed_)) {
      if (uncovered != uncovered_ || sets.size() != sets_.size()) return;
      std::vector<Bits> sorted = Sorted(sets);
      if (!std::lexicographical_compare(sorted.begin(), sorted.end(), sets_.begin(), sets_.end(),
                                        Less))
        return;
      sets_ = std::move(sorted);
    } else {
      sets_ = Sorted(sets);
    }
    empty_ = false;
    uncovered_ = uncovered;
    size_.store(sets_.size(), std::memory_order_relaxed);
    shownUncovered_.store(uncovered, std::memory_order_relaxed);
    if (stop_ != nullptr && uncovered <= allowed_ && sets_.size() <= leastFull_) {
      proven_.store(true, std::memory_order_relaxed);
      stop_->store(true);
    }
  }

  // Whether the list kept is as short as a full list can be.
  [[nodiscard]] bool Proven() const { return proven_.load(std::memory_order_relaxed); }

  [[nodiscard]] bool Empty() const {
    const std::lock_guard lock(mutex_);
    return empty_;
  }
  [[nodiscard]] std::vector<Bits> Sets() const {
    const std::lock_guard lock(mutex_);
    return sets_;
  }
  [[nodiscard]] uint64_t Uncovered() const {
    const std::lock_guard lock(mutex_);
    return uncovered_;
  }
  // Full, or within the m-subsets allowed uncovered.
  [[nodiscard]] bool Full() const {
    const std::lock_guard lock(mutex_);
    return !empty_ && uncovered_ <= allowed_;
  }
  [[nodiscard]] uint64_t Allowed() const { return allowed_; }
  // Read without the lock, for the progress line.
  [[nodiscard]] std::size_t ShownSize() const { return size_.load(std::memory_order_relaxed); }
  [[nodiscard]] uint64_t ShownUncovered() const {
    return shownUncovered_.load(std::memory_order_relaxed);
  }

 private:
  static bool Less(Bits a, Bits b) { return a.w < b.w; }
  static std::vector<Bits> Sorted(std::vector<Bits> sets) {
    std::sort(sets.begin(), sets.end(), Less);
    return sets;
  }

  const std::size_t mostSets_;
  const uint64_t leastFull_;
  std::atomic<bool>* const stop_;
  const uint64_t allowed_;
  std::atomic<bool> proven_{false};
  mutable std::mutex mutex_;
  bool empty_ = true;
  std::vector<Bits> sets_;
  uint64_t uncovered_ = 0;
  std::atomic<std::size_t> size_{0};
  std::atomic<uint64_t> shownUncovered_{0};
};

// One search under way.
class SearchRun {
 public:
  SearchRun(const Space& searched, const CoverSearchOptions& asked, unsigned threads)
      : space(searched),
        options(asked),
        workers(threads),
        best(SetLimit(asked.maxSets),
             LeastShareListSize({searched.v, searched.k, searched.t, searched.m},
                                asked.allowedHoles),
             &stop, asked.allowedHoles),
        start(Now()),
        end(start + std::chrono::duration_cast<SteadyClock::duration>(
                        std::chrono::duration<double>(std::max(0.0, options.seconds)))) {}

  [[nodiscard]] SteadyClock::time_point Now() const {
    return options.clock ? options.clock() : SteadyClock::now();
  }
  // The time point after so many of the search's seconds from its start.
  [[nodiscard]] SteadyClock::time_point After(double share) const {
    return start + std::chrono::duration_cast<SteadyClock::duration>(
                       std::chrono::duration<double>(std::max(0.0, options.seconds) * share));
  }
  // The end of the time for the very first full list: the search's seconds,
  // a tenth more and half a second, the rest of the run's allowance left to
  // the exact check and the writing, so that a busy machine still gives a
  // list where one takes milliseconds.
  [[nodiscard]] SteadyClock::time_point FirstListEnd() const {
    return end + std::chrono::duration_cast<SteadyClock::duration>(
                     std::chrono::duration<double>(0.1 * std::max(0.0, options.seconds) + 0.5));
  }
  // The work towards the very first full list ends at the end of the time
  // for it, or at a stop where the problem is large: a small problem's list
  // comes within milliseconds and is worth the wait, a large one's may take
  // seconds, and the search then answers the stop at once with what it has.
  [[nodiscard]] bool FirstListHalted() const {
    return Now() >= FirstListEnd() ||
           (space.targets >= kLeastUnwaitedTargets && stop.load(std::memory_order_relaxed));
  }
  [[nodiscard]] double SecondsLeft() const {
    return std::max(0.0, std::chrono::duration<double>(end - Now()).count());
  }
  // Ended by the caller, or out of time: a seeded run too ends at the end
  // of its seconds, however far its counted work has come.
  [[nodiscard]] bool Halted() const { return stop.load(std::memory_order_relaxed) || Now() >= end; }
  [[nodiscard]] Halt HaltNow() const {
    return [this] { return Halted(); };
  }

  // Shows the best list and the time left; false, and the search stopped,
  // once the caller says stop. From the caller's thread only.
  bool Report() { return Report(best.ShownSize(), best.ShownUncovered()); }
  // The same for a full list of `size` sets that a phase holds and would
  // give the board when stopped now, where it is shorter than the board's.
  bool ReportFull(std::size_t size) {
    return best.ShownSize() != 0 && best.ShownUncovered() <= best.Allowed() &&
                   size < best.ShownSize()
               ? Report(size, 0)
               : Report();
  }

  const Space& space;
  const CoverSearchOptions& options;
  const unsigned workers;
  // Set by the caller's stop, or by a list proven the shortest.
  std::atomic<bool> stop{false};
  BestList best;
  const SteadyClock::time_point start;
  const SteadyClock::time_point end;
  bool stoppedByCaller = false;
  std::atomic<const char*> phase{"greedy"};

 private:
  bool Report(std::size_t size, uint64_t uncovered) {
    if (!options.progress || stop.load()) return !stop.load();
    const CoverProgress progress{size, uncovered, SecondsLeft(),
                                 phase.load(std::memory_order_relaxed)};
    if (!options.progress(progress)) {
      stop.store(true);
      stoppedByCaller = true;
    }
    return !stop.load();
  }
};

}  // namespace covering
