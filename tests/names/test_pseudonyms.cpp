/*
 * Checks how names found in a text become numbered pseudonyms such as <PERSOON_001>. A context
 * keeps, for each type, the mapping from folded names to pseudonyms, a counter and the number of
 * replacements. The typed passes scan a text with a pattern and ask the context about each match,
 * so a name keeps its number as long as the context lives. Where a test reuses one context, the
 * expected numbers therefore depend on the order of the calls. The untyped pass in the last test
 * writes one fixed label instead and takes no context.
 */
#include <gtest/gtest.h>

#include "anonymizer/utils/replacement_passes.h"
#include "names_test_util.h"

namespace nimbrel {
namespace {

using namespace nimbrel::testing;

TEST(ExtraNamesContext, PseudonymFor) {
    ExtraNamesContext ctx;
    EXPECT_EQ(U8(ctx.pseudonym_for(T("persoon"), T("Jan Jansen"))), "<PERSOON_001>");
    // Trimming and folding give the key "jan jansen" again, so the known pseudonym returns and the
    // counter stays at 1.
    EXPECT_EQ(U8(ctx.pseudonym_for(T("persoon"), T(" JAN JANSEN\t"))), "<PERSOON_001>");
    EXPECT_EQ(ctx.counter(U"persoon"), 1);
    EXPECT_EQ(U8(ctx.pseudonym_for(T("locatie"), T("Delft"))), "<LOCATIE_001>");
    // An absent or empty type falls back to "persoon", so Piet and Karin draw 002 and 003 from the
    // counter that Jan Jansen opened.
    EXPECT_EQ(U8(ctx.pseudonym_for(std::nullopt, T("Piet"))), "<PERSOON_002>");
    EXPECT_EQ(U8(ctx.pseudonym_for(T(""), T("Karin"))), "<PERSOON_003>");
    EXPECT_EQ(U8(ctx.pseudonym_for(T(" Locatie "), T("DELFT "))), "<LOCATIE_001>");
    // The key is full case folding of the trimmed term, nothing more.
    EXPECT_EQ(U8(ctx.pseudonym_for(T("locatie"), T("STRASSE"))), "<LOCATIE_002>");
    // Folding turns the sharp s into "ss", so this finds the entry made for "STRASSE".
    EXPECT_EQ(U8(ctx.pseudonym_for(T("locatie"), T("Stra\u00dfe"))), "<LOCATIE_002>");
    // Inner spaces are kept in the key, so two spaces and one space make two different names.
    EXPECT_EQ(U8(ctx.pseudonym_for(T("locatie"), T("Den  Haag"))), "<LOCATIE_003>");
    EXPECT_EQ(U8(ctx.pseudonym_for(T("locatie"), T("Den Haag"))), "<LOCATIE_004>");
    // Full upper-case mapping of the type.
    EXPECT_EQ(U8(ctx.pseudonym_for(T("stra\u00dfe"), T("x"))), "<STRASSE_001>");
    // Asking for a pseudonym is not an occurrence; the passes count those when they replace a
    // match.
    EXPECT_TRUE(ctx.occurrences.empty());
    EXPECT_EQ(ctx.counter(U"persoon"), 3);
    EXPECT_EQ(ctx.mapping.at(U"persoon").size(), 3u);
}

TEST(ExtraNamesContext, NumbersWidenBeyondThreeDigits) {
    ExtraNamesContext ctx;
    Text last;
    // Three digits are a minimum width: 12 is padded to 012, and 1000 is written in full rather
    // than cut or wrapped.
    for (int i = 1; i <= 1000; ++i) {
        last = ctx.pseudonym_for(T("persoon"), T("naam " + std::to_string(i)));
        if (i == 12) {
            EXPECT_EQ(U8(last), "<PERSOON_012>");
        }
        if (i == 999) {
            EXPECT_EQ(U8(last), "<PERSOON_999>");
        }
    }
    EXPECT_EQ(U8(last), "<PERSOON_1000>");
}

TEST(ReplacementPasses, PlainTypedPass) {
    auto places = make_term_pattern(texts({"Delft", "Gouda"}));
    ExtraNamesContext ctx;
    auto out = vervang_gemiste_namen_typed(T("Delft, DELFT en Gouda"), places, T("locatie"), ctx);
    EXPECT_EQ(U8(*out), "<LOCATIE_001>, <LOCATIE_001> en <LOCATIE_002>");
    // Occurrences count replacements and the counter counts distinct names: Delft twice and Gouda
    // once give 3 and 2.
    EXPECT_EQ(ctx.occurrences_of(U"locatie"), 3);
    EXPECT_EQ(ctx.counter(U"locatie"), 2);
    // A second pass on the same context continues the numbering; the type
    // is normalised.
    out = vervang_gemiste_namen_typed(T("Gouda\u2028Den Haag en delft"), places, T("Locatie "), ctx);
    // Gouda keeps 002 although it now comes first, and the line separator passes through
    // unchanged. Two more replacements bring the count from 3 to 5.
    EXPECT_EQ(U8(*out), "<LOCATIE_002>\u2028Den Haag en <LOCATIE_001>");
    EXPECT_EQ(ctx.occurrences_of(U"locatie"), 5);
    // Absent text or pattern: nothing happens.
    EXPECT_EQ(vervang_gemiste_namen_typed(std::nullopt, places, T("locatie"), ctx), std::nullopt);
    EXPECT_EQ(U8(*vervang_gemiste_namen_typed(T("Delft"), nullptr, T("locatie"), ctx)), "Delft");
    EXPECT_EQ(ctx.occurrences_of(U"locatie"), 5);
    // "Locatie " and "locatie" share one entry, as the type is normalised before counting.
    EXPECT_EQ(ctx.occurrences.size(), 1u);
}

TEST(ReplacementPasses, ScanRunsOverTheInputOnly) {
    // ".x" directly after "jan" has a name character before it in the input,
    // although the inserted pseudonym ends in ">".
    auto p = std::make_shared<NameAliasPattern>();
    // Only the matcher is set here, with no alias entries, so each match is keyed by its own text.
    p->pattern = TermMatcher(texts({"jan", ".x"}), MatchBoundary::NameChar);
    ExtraNamesContext ctx;
    EXPECT_EQ(U8(*vervang_gemiste_namen_typed_with_aliases(T("jan.x (.x)"), p, T("p"), ctx)), "<P_001>.x (<P_002>)");
    // Inserted pseudonyms are not scanned again.
    auto q = make_term_pattern(texts({"persoon", "PERSOON_001"}));
    ExtraNamesContext ctx2;
    EXPECT_EQ(U8(*vervang_gemiste_namen_typed(T("persoon"), q, T("persoon"), ctx2)), "<PERSOON_001>");
}

TEST(ReplacementPasses, AliasTypedPass) {
    auto persons = build_name_alias_pattern_from_names(texts({"Piet van der Berg", "Jan Jansen"}));
    ASSERT_NE(persons, nullptr);
    ExtraNamesContext ctx;
    auto out = vervang_gemiste_namen_typed_with_aliases(
        T("Van der Berg, PIET en Piet van der Berg; Jansen zag jan."), persons, T("persoon"), ctx);
    // The last name, the first name and the full name of one person all lead to the same canonical
    // name and so to one number. Five matches use only two numbers.
    EXPECT_EQ(U8(*out), "<PERSOON_001>, <PERSOON_001> en <PERSOON_001>; <PERSOON_002> zag <PERSOON_002>.");
    EXPECT_EQ(ctx.occurrences_of(U"persoon"), 5);
    EXPECT_EQ(ctx.counter(U"persoon"), 2);
    // The key is the folded canonical name, not the alias that happened to match first.
    EXPECT_EQ(ctx.mapping.at(U"persoon").count(U"piet van der berg"), 1u);
    EXPECT_EQ(vervang_gemiste_namen_typed_with_aliases(std::nullopt, persons, T("persoon"), ctx), std::nullopt);
    EXPECT_EQ(U8(*vervang_gemiste_namen_typed_with_aliases(T("Piet"), nullptr, T("persoon"), ctx)), "Piet");
    EXPECT_EQ(ctx.occurrences_of(U"persoon"), 5);
}

TEST(ReplacementPasses, AliasWithoutEntryIsKeyedByItsOwnText) {
    // The builder's result is copied so that its matcher can be replaced. Without first and last
    // names, "jan jansen" is the only alias left, and the new matcher also finds "karin", for
    // which there is no entry.
    auto p = std::make_shared<NameAliasPattern>(
        *build_name_alias_pattern_from_names(texts({"Jan Jansen"}), {.include_first = false, .include_last = false}));
    p->pattern = TermMatcher(texts({"jan jansen", "karin"}), MatchBoundary::NameChar);
    ExtraNamesContext ctx;
    // This call takes 001 in advance. KARIN comes first in the text but gets 002, and the alias
    // match for Jan Jansen meets the key made here.
    ctx.pseudonym_for(T("persoon"), T("Jan Jansen"));
    auto out = vervang_gemiste_namen_typed_with_aliases(T("KARIN, Jan Jansen, karin"), p, std::nullopt, ctx);
    EXPECT_EQ(U8(*out), "<PERSOON_002>, <PERSOON_001>, <PERSOON_002>");
    EXPECT_EQ(ctx.mapping.at(U"persoon").count(U"karin"), 1u);
}

TEST(ReplacementPasses, MultiPassOrderAndLookup) {
    auto persons = build_name_alias_pattern_from_names(texts({"Sanne Delft"}));
    // Both patterns match "Sanne" and "Delft", so whichever type runs first takes both words and
    // leaves nothing for the other.
    auto places = make_term_pattern(texts({"Delft", "Sanne"}));
    const ExtraPatternMap map = {{"locatie", ExtraPattern(places)},
                                 {"persoon", ExtraPattern(persons)},
                                 {"leeg", std::nullopt}};
    const Text text = T("Sanne woont in Delft.");
    struct Case {
        std::optional<std::vector<std::string>> order;
        const char* out;
        long long persons, places;
    };
    const Case cases[] = {
        {std::vector<std::string>{"persoon", "locatie"}, "<PERSOON_001> woont in <PERSOON_001>.", 2, 0},
        {std::nullopt, "<LOCATIE_001> woont in <LOCATIE_002>.", 0, 2},  // map order: locations first
        {std::vector<std::string>{}, "Sanne woont in Delft.", 0, 0},
        {std::vector<std::string>{"Persoon", "onbekend", "leeg"}, "Sanne woont in Delft.", 0, 0},
        {std::vector<std::string>{"persoon", "persoon"}, "<PERSOON_001> woont in <PERSOON_001>.", 2, 0},
    };
    // Each case needs a fresh context, or numbers and counts would carry over. Names in the order
    // are compared exactly, so "Persoon" finds no entry; unknown names and entries without a
    // pattern are passed over. Running "persoon" twice still counts 2, because the second pass
    // finds no alias inside the pseudonyms.
    for (const Case& c : cases) {
        ExtraNamesContext ctx;
        EXPECT_EQ(U8(*vervang_gemiste_namen_multi_any(text, map, ctx, c.order)), c.out);
        EXPECT_EQ(ctx.occurrences_of(U"persoon"), c.persons);
        EXPECT_EQ(ctx.occurrences_of(U"locatie"), c.places);
    }
    ExtraNamesContext ctx;
    EXPECT_EQ(vervang_gemiste_namen_multi_any(std::nullopt, map, ctx), std::nullopt);
    EXPECT_TRUE(ctx.occurrences.empty());
    // A later type sees the pseudonyms of the earlier one.
    auto tags = make_term_pattern(texts({"PERSOON_001"}));
    const ExtraPatternMap chained = {{"persoon", ExtraPattern(persons)}, {"tag", ExtraPattern(tags)}};
    // The first pass writes <PERSOON_001>; the second replaces only the text between the brackets,
    // so the outer pair remains around <TAG_001>.
    EXPECT_EQ(U8(*vervang_gemiste_namen_multi_any(T("Sanne"), chained, ctx)), "<<TAG_001>>");
    EXPECT_EQ(ctx.occurrences.size(), 2u);
    // The entries stand in the order in which the types were first counted.
    EXPECT_EQ(U8(ctx.occurrences[0].first), "persoon");
    EXPECT_EQ(U8(ctx.occurrences[1].first), "tag");
}

TEST(ReplacementPasses, OlderPasses) {
    auto places = make_term_pattern(texts({"Delft", "Gouda"}));
    const TermPatternMap map = {{"locatie", places}, {"leeg", nullptr}, {"stad", places}};
    ExtraNamesContext ctx;
    // "stad" has the same pattern but runs after "locatie", which has already replaced both
    // places. The null entry is skipped.
    EXPECT_EQ(U8(*vervang_gemiste_namen_multi(T("Delft en Gouda"), map, ctx)), "<LOCATIE_001> en <LOCATIE_002>");
    // The order limits the run to "stad", which has its own counter: Gouda is 001 here although it
    // is 002 as a location.
    EXPECT_EQ(U8(*vervang_gemiste_namen_multi(T("Gouda"), map, ctx, std::vector<std::string>{"stad"})), "<STAD_001>");
    EXPECT_EQ(ctx.occurrences_of(U"locatie"), 2);
    EXPECT_EQ(vervang_gemiste_namen_multi(std::nullopt, map, ctx), std::nullopt);

    EXPECT_EQ(U8(*vervang_gemiste_namen(T("Delft en GOUDA"), places)), "[PERSOON] en [PERSOON]");
    EXPECT_EQ(U8(*vervang_gemiste_namen(T("Delft en Gouda"), places, T("[PLAATS]"))), "[PLAATS] en [PLAATS]");
    EXPECT_EQ(U8(*vervang_gemiste_namen(T("Delft"))), "Delft");
    EXPECT_EQ(vervang_gemiste_namen(std::nullopt, places), std::nullopt);
}

}  // namespace
}  // namespace nimbrel
