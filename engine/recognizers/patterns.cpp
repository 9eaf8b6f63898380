// The pattern groups: dates, ages, identifiers, phone numbers, e-mail
// addresses and URLs, found in one walk over the tokens.
#include "engine/recognizers/pattern_recognizers.h"

namespace nimbrel::engine {

namespace {

// The name of the matcher that finds group g.
const char* matcher_name(Group g) {
    switch (g) {
        case Group::dates: return "date_pattern";
        case Group::ages: return "age_pattern";
        case Group::identifiers: return "identifier_pattern";
        case Group::phone_numbers: return "phone_pattern";
        case Group::email_addresses: return "email_pattern";
        case Group::urls: return "url_pattern";
        default: return "";
    }
}

class PatternRecognizer final : public Recognizer {
public:
    GroupMask groups() const override {
        return bit(Group::dates) | bit(Group::ages) | bit(Group::identifiers) | bit(Group::phone_numbers) |
               bit(Group::email_addresses) | bit(Group::urls);
    }

    void find(const RecognizerContext& ctx, std::vector<Candidate>& out) const override {
        const Document& d = ctx.doc;
        const bool dates = ctx.wants(Group::dates), ages = ctx.wants(Group::ages),
                   ids = ctx.wants(Group::identifiers), phones = ctx.wants(Group::phone_numbers),
                   emails = ctx.wants(Group::email_addresses), urls = ctx.wants(Group::urls);
        std::size_t url_covered = 0;
        const std::size_t first_find = out.size();
        const std::size_t n = d.size();
        for (std::size_t i = 0; i < n; ++i) {
            switch (d[i].kind) {
                case TokenKind::number:
                    if (dates) dates_at(d, i, out);
                    if (ages) ages_at(d, i, out);
                    if (ids) identifiers_at(d, i, out);
                    if (phones) phones_at(d, i, out);
                    if (urls) urls_at(d, i, out, url_covered);
                    break;
                case TokenKind::word:
                    if (dates) dates_at(d, i, out);
                    if (ids) identifiers_at(d, i, out);
                    if (urls) urls_at(d, i, out, url_covered);
                    break;
                case TokenKind::punct:
                    if (phones) phones_at(d, i, out);
                    if (emails) emails_at(d, i, out);
                    break;
                case TokenKind::space:
                    break;
            }
        }
        // Each matcher finds its own group only, so a find that names no
        // rule of its own carries its matcher's name, known from its group;
        // named once here rather than after every call.
        for (std::size_t k = first_find; k < out.size(); ++k)
            if (*out[k].rule == '\0') out[k].rule = matcher_name(out[k].group);
    }
};

}  // namespace

void add_pattern_recognizers(RecognizerList& list) { list.push_back(std::make_unique<PatternRecognizer>()); }

}  // namespace nimbrel::engine
