// Runs many items through one function on a pool of threads, and hands the
// results back in input order. Items of one group run one after the other,
// in input order, on one numbering scope; other items run side by side. The
// results therefore do not depend on the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "anonymizer/core.h"

namespace nimbrel::batch {

struct Item {
    std::size_t line = 0;              // where the item starts in its input (1-based), 0: none
    std::string name;                  // the input file, for messages
    std::size_t bytes = 0;             // its size, for progress
    std::optional<std::string> group;  // the numbering group; absent: a group of its own
    std::string error;                 // not empty: the item failed before it was run
    std::string input;                 // what the work function needs
    std::string aux;
    std::vector<std::string> fields;
};

struct ItemResult {
    bool ok = false;
    std::string output;
    std::string error;
    RunStats stats;
};

// Returns the next item, or nothing at the end; runs on the calling thread.
using ItemSource = std::function<std::optional<Item>()>;
// Turns one item into its result; runs on a pool thread. `scope` is the
// item's group's numbering, or null for an item without a group. An error
// thrown here becomes the item's error.
using ItemWork = std::function<ItemResult(const Item&, NumberingScope*)>;
// Receives every item with its result in input order; runs on the calling
// thread.
using ItemSink = std::function<void(const Item&, const ItemResult&)>;

// At most `window` items are held at once, so memory stays bounded however
// many items there are. An error thrown by the source or the sink ends the
// run and is passed on after the pool has stopped.
void run_pipeline(const ItemSource& source, const ItemWork& work, const ItemSink& sink, unsigned jobs,
                  std::size_t window = 0);

}  // namespace nimbrel::batch
