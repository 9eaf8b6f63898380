// The pattern groups: dates, ages, identifiers, phone numbers, e-mail
// addresses and URLs, found in one walk over the tokens.
#include "engine/recognizers/pattern_recognizers.h"

namespace nimbrel::engine {

namespace {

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
    }
};

}  // namespace

void add_pattern_recognizers(RecognizerList& list) { list.push_back(std::make_unique<PatternRecognizer>()); }

}  // namespace nimbrel::engine
