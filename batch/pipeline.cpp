/*
 * Moves items from a source through a pool of worker threads and hands the results to a sink in
 * input order. The calling thread alone runs the source and the sink; it keeps each item in a slot
 * in `held` and gives the workers pointers to these slots through `ready`. One mutex guards the
 * queues, the group states and the done flags, and is released around the source, work and sink
 * calls. A group has at most one item queued or in work at a time, so its numbering scope needs no
 * lock of its own.
 */
#include "batch/pipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace nimbrel::batch {

namespace {

struct Slot {
    Item item;
    ItemResult result;
    bool done = false;
};

// `busy` holds from the moment an item of the group is queued until no successor waits; items
// arriving meanwhile go to `waiting`.
struct Group {
    std::deque<Slot*> waiting;
    bool busy = false;
    NumberingScope scope;
};

struct Task {
    Slot* slot;
    Group* group;
};

}  // namespace

void run_pipeline(const ItemSource& source, const ItemWork& work, const ItemSink& sink, unsigned jobs,
                  std::size_t window) {
    if (jobs == 0) jobs = 1;
    // One job gives max(64, 16) = 64 slots, eight jobs give max(64, 128) = 128.
    if (window == 0) window = std::max<std::size_t>(64, 16 * std::size_t(jobs));

    std::mutex m;
    std::condition_variable work_cv, main_cv;
    std::deque<std::unique_ptr<Slot>> held;  // in input order
    // Tasks keep pointers to these groups, which rehashing leaves valid. Entries are not erased,
    // so a key that returns much later continues on its old scope.
    std::unordered_map<std::string, Group> groups;
    std::deque<Task> ready;
    bool stopping = false;

    auto worker = [&] {
        std::unique_lock lock(m);
        while (true) {
            work_cv.wait(lock, [&] { return stopping || !ready.empty(); });
            // The wait ends with an empty queue only when stopping, so tasks still queued are
            // worked off first.
            if (ready.empty()) return;
            Task t = ready.front();
            ready.pop_front();
            lock.unlock();
            ItemResult r;
            if (!t.slot->item.error.empty()) {
                r.error = t.slot->item.error;
            } else {
                try {
                    r = work(t.slot->item, t.group ? &t.group->scope : nullptr);
                } catch (const std::exception& e) {
                    r = ItemResult{};
                    r.error = e.what();
                }
            }
            lock.lock();
            t.slot->result = std::move(r);
            t.slot->done = true;
            if (t.group) {
                // No wake-up is needed for the successor: this same worker loops round and finds
                // it in the queue.
                if (!t.group->waiting.empty()) {
                    // The group's next item continues on its scope.
                    ready.push_front(Task{t.group->waiting.front(), t.group});
                    t.group->waiting.pop_front();
                } else {
                    t.group->busy = false;
                }
            }
            main_cv.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(jobs);
    for (unsigned i = 0; i < jobs; ++i) pool.emplace_back(worker);

    std::exception_ptr failure;
    try {
        std::unique_lock lock(m);
        bool exhausted = false;
        while (true) {
            // Only the front counts: a finished item stays held, and fills the window, while an
            // earlier one is still running.
            while (!held.empty() && held.front()->done) {
                std::unique_ptr<Slot> s = std::move(held.front());
                held.pop_front();
                lock.unlock();
                sink(s->item, s->result);
                lock.lock();
            }
            if (exhausted && held.empty()) break;
            if (!exhausted && held.size() < window) {
                lock.unlock();
                std::optional<Item> item = source();
                lock.lock();
                if (!item) {
                    exhausted = true;
                    continue;
                }
                auto slot = std::make_unique<Slot>();
                slot->item = std::move(*item);
                Slot* raw = slot.get();
                const std::optional<std::string> key = raw->item.group;
                held.push_back(std::move(slot));
                if (key) {
                    Group& g = groups[*key];
                    if (g.busy) {
                        g.waiting.push_back(raw);
                        continue;
                    }
                    g.busy = true;
                    ready.push_back(Task{raw, &g});
                } else {
                    ready.push_back(Task{raw, nullptr});
                }
                work_cv.notify_one();
                continue;
            }
            // The front's flag was checked under this lock and workers set it under the same lock,
            // so no notification is lost; a spurious wake-up merely repeats the checks.
            main_cv.wait(lock);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard lock(m);
        stopping = true;
        if (failure) ready.clear();
    }
    work_cv.notify_all();
    // The workers use this function's locals by reference, so they must all have ended before it
    // returns or rethrows.
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace nimbrel::batch
