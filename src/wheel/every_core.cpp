#include "every_core.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

unsigned WorkersFor(uint64_t totalWeight) {
  // Below this a walk is done before the threads would even have started.
  constexpr uint64_t kOneWorker = 20000;
  if (totalWeight < kOneWorker) return 1;
  return std::max(1u, std::thread::hardware_concurrency());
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
  std::mutex lock;
  std::condition_variable finished;
  const unsigned count = std::max(1u, workers);
  unsigned running = count;  // under lock
  auto work = [&](unsigned worker) {
    for (std::size_t task = next.fetch_add(1); task < weights.size() && !stop.load();
         task = next.fetch_add(1)) {
      run(worker, task);
      doneWeight.fetch_add(weights[task]);
    }
    const std::scoped_lock guard(lock);
    --running;
    finished.notify_all();
  };
  if (count == 1) {
    work(0);
    return !stop.load();
  }
  std::vector<std::jthread> threads;
  for (unsigned worker = 0; worker < count; ++worker) threads.emplace_back(work, worker);
  std::unique_lock wait(lock);
  while (!finished.wait_for(wait, std::chrono::milliseconds(40), [&] { return running == 0; })) {
    if (!keepCounting) continue;
    wait.unlock();
    const double share = totalWeight == 0 ? 1.0
                                          : static_cast<double>(doneWeight.load()) /
                                                static_cast<double>(totalWeight);
    const bool goOn = keepCounting(share);
    wait.lock();
    if (!goOn) {
      stop.store(true);
      finished.wait(wait, [&] { return running == 0; });
      return false;
    }
  }
  return !stop.load();
}
