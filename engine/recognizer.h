// Recognizers find candidate spans of one or more groups in a document.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/document.h"
#include "engine/groups.h"
#include "engine/lexicon.h"

namespace nimbrel::engine {

struct Candidate {
    std::size_t start;  // code-point offsets [start, end)
    std::size_t end;
    Group group;
    // The name of the rule that made the find ("name_after_trigger"): static
    // text, never freed.
    const char* rule = "";
};

// Names found in earlier calls with one numbering context, for the rule of
// later mentions: infixed surnames ("van der linde") and single surnames and
// given names, folded. The names rule reads them and adds its own.
struct KnownNames {
    std::unordered_set<std::string> full;
    std::unordered_set<std::string> single;
};

struct RecognizerContext {
    const Document& doc;
    const Lexicon& lexicon;
    GroupMask active;  // the groups that run in this call
    KnownNames* known_names = nullptr;  // absent: each call stands alone
    bool wants(Group g) const { return (active & bit(g)) != 0; }
};

class Recognizer {
public:
    virtual ~Recognizer() = default;
    // The groups this recognizer can produce; it is skipped when none is active.
    virtual GroupMask groups() const = 0;
    // Appends candidates; they may overlap each other. Candidates of inactive
    // groups are dropped by the caller.
    virtual void find(const RecognizerContext& ctx, std::vector<Candidate>& out) const = 0;
};

using RecognizerList = std::vector<std::unique_ptr<Recognizer>>;

// Dates, ages, identifiers, phone numbers, e-mail addresses and URLs.
void add_pattern_recognizers(RecognizerList& list);
// Names, locations and institutions.
void add_entity_recognizers(RecognizerList& list);

}  // namespace nimbrel::engine
