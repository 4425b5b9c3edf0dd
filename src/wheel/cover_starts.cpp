#include "cover_starts.h"

#include <cmath>
#include <functional>
#include <random>
#include <thread>

#include "symmetric_cover.h"
#include "turning_search.h"

namespace covering {
namespace {

// Until no worker is running, shows the caller what the start holds and the
// time left until searchEnd a few times a second; a progress that says stop
// stops every search.
void ShowStartProgress(const std::atomic<unsigned>& running, CoverProgress shown,
                       std::chrono::steady_clock::time_point searchEnd,
                       const CoverSearchOptions& options, std::atomic<bool>& stopAll) {
  using Clock = std::chrono::steady_clock;
  while (running.load() != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    shown.secondsLeft =
        std::max(0.0, std::chrono::duration<double>(searchEnd - Clock::now()).count());
    if (options.progress && !stopAll.load() && !options.progress(shown)) stopAll.store(true);
  }
}

}  // namespace

double WorkerTemperature(unsigned worker, unsigned workers) {
  const double share = workers <= 1 ? 0.5 : static_cast<double>(worker) / (workers - 1);
  return 0.1 * std::pow(4.0, share);
}

uint64_t WorkerSeed(const CoverSearchOptions& options, unsigned worker) {
  static std::atomic<uint64_t> runs{0};
  const uint64_t clock =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t base =
      options.seed ? *options.seed
                   : ((uint64_t{std::random_device{}()} << 32) ^ clock ^ runs.fetch_add(1));
  return base * 0x9E3779B97F4A7C15ULL + worker;
}

std::vector<Bits> TurningStart(const Space& space, const std::vector<Bits>& start,
                               const CoverSearchOptions& options, unsigned workers, uint64_t budget,
                               std::chrono::steady_clock::time_point deadline,
                               std::chrono::steady_clock::time_point searchEnd,
                               std::atomic<bool>& stopAll) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::vector<Bits>> found(workers);
  std::atomic<unsigned> running{workers};
  {
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
      threads.emplace_back([&, w] {
        const int n = w % 2 == 0 ? space.v - 1 : space.v;
        const std::size_t bases =
            start.empty() ? 0 : (start.size() - 1) / static_cast<std::size_t>(n);
        if (n >= 3 && bases >= 1) {
          TurningSearch search(space, n, bases, WorkerSeed(options, w) ^ 0x5bd1e995,
                               WorkerTemperature(w / 2, (workers + 1) / 2) * n);
          found[w] = search.Run([&](uint64_t work) {
            if (stopAll.load(std::memory_order_relaxed)) return true;
            return options.seed ? work >= budget : Clock::now() >= deadline;
          });
        }
        running.fetch_sub(1);
      });
    }
    ShowStartProgress(running, CoverProgress{start.size(), 0, 0}, searchEnd, options, stopAll);
  }
  std::vector<Bits> best = start;
  for (const std::vector<Bits>& sets : found) {
    if (!sets.empty() && sets.size() < best.size()) best = sets;
  }
  return best;
}

// Every worker takes the next layout of the hot numbers and its shortest
// invariant list below fewerThan (the start is shown meanwhile); the shortest of all (of the
// earliest layout of equal ones), or none when no layout gave one. The share is counted in work,
// not read off the clock, so that a busy machine still tries the same layouts as far: as many
// layouts, in order, as half of it pays the tables of, and the rest shared out among them as steps.
std::optional<std::vector<Bits>> SymmetricStart(const CoverProblem& problem, CoverProgress shown,
                                                std::size_t fewerThan,
                                                const CoverSearchOptions& options, unsigned workers,
                                                std::chrono::steady_clock::time_point deadline,
                                                std::atomic<bool>& stopAll) {
  using Clock = std::chrono::steady_clock;
  if (Binomial(problem.numbers, problem.setSize) > kMaxOrbitTable ||
      Binomial(problem.numbers, problem.m) > kMaxOrbitTable) {
    return std::nullopt;
  }
  std::vector<NumberLayout> layouts = NumberLayouts(problem.numbers);
  const double work =
      std::max(0.0, options.seconds) * kSymmetricShare * workers * kSymmetricVisitsPerSecond;
  double tables = 0;
  std::size_t tried = 0;
  while (tried < layouts.size() &&
         tables + InvariantCoverTables(problem, layouts[tried]) <= work / 2) {
    tables += InvariantCoverTables(problem, layouts[tried++]);
  }
  if (tried == 0) return std::nullopt;
  layouts.resize(tried);
  const uint64_t steps = std::min(
      kMostSymmetricSteps, static_cast<uint64_t>((work - tables) / static_cast<double>(tried) /
                                                 kVisitsPerSymmetricStep));
  std::vector<std::vector<CoverSet>> found(layouts.size());
  std::atomic<std::size_t> next{0};
  std::atomic<unsigned> running{workers};
  // The whole search's end still bounds it, for an unseeded run.
  const std::function<bool()> stop = [&] {
    return stopAll.load(std::memory_order_relaxed) || (!options.seed && Clock::now() >= deadline);
  };
  {
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
      threads.emplace_back([&] {
        for (std::size_t i; !stop() && (i = next.fetch_add(1)) < layouts.size();) {
          found[i] = InvariantCover(problem, layouts[i], fewerThan, steps, stop);
        }
        running.fetch_sub(1);
      });
    }
    ShowStartProgress(running, shown, deadline, options, stopAll);
  }
  const std::vector<CoverSet>* best = nullptr;
  for (const std::vector<CoverSet>& list : found) {
    if (!list.empty() && list.size() < fewerThan && (best == nullptr || list.size() < best->size()))
      best = &list;
  }
  if (best == nullptr) return std::nullopt;
  std::vector<Bits> sets;
  for (const CoverSet& set : *best) {
    Bits bits;
    for (int i : set) bits.Set(i);
    sets.push_back(bits);
  }
  return sets;
}

}  // namespace covering
