// How a run reports the phase it has reached, and how it is asked to stop.
// Both are optional: a run without hooks reports nothing and runs to its end.
#pragma once

#include <atomic>
#include <functional>

#include "base/error.h"

namespace nimbrel {

// The phases of one run, in the order in which they happen.
enum class RunPhase { reading, engine, name_lists, writing };

inline constexpr int RUN_PHASE_COUNT = 4;

// The run stopped because it was asked to. Nothing was written.
class RunCancelled : public Error {
public:
    RunCancelled() : Error("Geannuleerd.") {}
};

struct RunHooks {
    // Called on the run's own thread as each phase begins; `percent` is the
    // share of the phase already done, or -1 when the work cannot tell.
    std::function<void(RunPhase phase, int percent)> on_progress;
    // Read between phases and, where cheap, inside long loops; once it is
    // true the run throws RunCancelled at its next check.
    const std::atomic<bool>* cancel = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    void check() const {
        if (cancelled()) throw RunCancelled();
    }
    // Checks for a cancel, then reports the start of `phase`.
    void enter(RunPhase phase, int percent = -1) const {
        check();
        if (on_progress) on_progress(phase, percent);
    }
};

}  // namespace nimbrel
