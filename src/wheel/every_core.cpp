#include "every_core.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

unsigned CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

unsigned WorkersFor(uint64_t totalWeight) {
  // Below this a walk is done before the threads would even have started.
  constexpr uint64_t kOneWorker = 20000;
  if (totalWeight < kOneWorker) return 1;
  return CoreCount();
}

bool RunOnEveryCore(std::span<const uint64_t> weights, unsigned workers, std::atomic<bool>& stop,
                    const std::function<void(unsigned worker, std::size_t task)>& run,
                    const KeepCounting& keepCounting) {
  if (keepCounting && !keepCounting(0.0)) {
    stop.store(true);
    return false;
  }
  uint64_t totalWeight = 0;
  for (uint64_t weight : weights) totalWeight += weight;
  std::atomic<std::size_t> next{0};
  std::atomic<uint64_t> doneWeight{0};
  const unsigned count = std::max(1u, workers);
  std::atomic<unsigned> running{count};
  auto work = [&](unsigned worker) {
    for (std::size_t task = next.fetch_add(1); task < weights.size() && !stop.load();
         task = next.fetch_add(1)) {
      run(worker, task);
      doneWeight.fetch_add(weights[task]);
    }
    running.fetch_sub(1);
  };
  if (count == 1 && !keepCounting) {
    work(0);
    return !stop.load();
  }
  std::vector<std::jthread> threads;
  for (unsigned worker = 0; worker < count; ++worker) threads.emplace_back(work, worker);
  if (!keepCounting) {
    threads.clear();  // joins them
    return !stop.load();
  }
  // The workers are watched in sleeps that grow from a quarter of a
  // millisecond to 10 ms, so that a short count ends at once, a long one
  // costs next to nothing and a stop is seen within a hundredth; not in timed waits on a condition,
  // which never time out where the clock is faked, and Ctrl-C would then go unseen.
  auto pause = std::chrono::microseconds(250);
  while (running.load() > 0) {
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
    if (running.load() == 0) break;
    const double share = totalWeight == 0 ? 1.0
                                          : static_cast<double>(doneWeight.load()) /
                                                static_cast<double>(totalWeight);
    if (!keepCounting(share)) {
      stop.store(true);
      threads.clear();
      return false;
    }
  }
  return !stop.load();
}
