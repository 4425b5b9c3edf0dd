// Long counts shared out among every core, while the calling thread reports
// progress and can call the work off.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

// Called from the calling thread once before the work starts and then every
// few hundredths of a second while it runs, with the share done (0 to 1);
// returning false stops the work.
using KeepCounting = std::function<bool(double shareDone)>;

// The cores of the machine, at least one.
[[nodiscard]] unsigned CoreCount();

// How many workers suit work of this total weight: one for work too small to
// be worth starting threads for.
unsigned WorkersFor(uint64_t totalWeight);

// Runs run(worker, task) once for every task, in the order given, on
// `workers` threads numbered from 0; weights[task] measures the share of the
// work each holds. When keepCounting says stop, `stop` is set, no further
// task starts, and the result is false once the running ones have returned
// (they should look at `stop` now and then). With keepCounting the work runs
// on threads of its own even for one worker, so that the calling thread
// keeps watching.
bool RunOnEveryCore(std::span<const uint64_t> weights, unsigned workers, std::atomic<bool>& stop,
                    const std::function<void(unsigned worker, std::size_t task)>& run,
                    const KeepCounting& keepCounting);
