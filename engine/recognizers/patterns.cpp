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
        // A matcher's finds that name no rule of their own carry the
        // matcher's name.
        auto named = [&out](const char* rule, auto&& match) {
            const std::size_t before = out.size();
            match();
            for (std::size_t k = before; k < out.size(); ++k)
                if (*out[k].rule == '\0') out[k].rule = rule;
        };
        const std::size_t n = d.size();
        for (std::size_t i = 0; i < n; ++i) {
            switch (d[i].kind) {
                case TokenKind::number:
                    if (dates) named("date_pattern", [&] { dates_at(d, i, out); });
                    if (ages) named("age_pattern", [&] { ages_at(d, i, out); });
                    if (ids) named("identifier_pattern", [&] { identifiers_at(d, i, out); });
                    if (phones) named("phone_pattern", [&] { phones_at(d, i, out); });
                    if (urls) named("url_pattern", [&] { urls_at(d, i, out, url_covered); });
                    break;
                case TokenKind::word:
                    if (dates) named("date_pattern", [&] { dates_at(d, i, out); });
                    if (ids) named("identifier_pattern", [&] { identifiers_at(d, i, out); });
                    if (urls) named("url_pattern", [&] { urls_at(d, i, out, url_covered); });
                    break;
                case TokenKind::punct:
                    if (phones) named("phone_pattern", [&] { phones_at(d, i, out); });
                    if (emails) named("email_pattern", [&] { emails_at(d, i, out); });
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
