// A numbering context carries the engine's numbers from one call to the next.
#include "engine_test_util.h"

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

const std::string FIRST = "Dhr. Wouter Klaassema kwam op 14 februari 2022 op het spreekuur.";
const std::string SECOND = "Controle op 9 mei 2022: dhr. Klaassema en zijn zus Ilse Dorrestijn waren er.";

std::string with(NumberingContext* ctx, const std::string& text) {
    return U8(test_engine().deidentify(T(text), std::nullopt, std::nullopt, ctx).deidentified_text);
}

}  // namespace

TEST(NumberingContext, NumbersContinueAcrossCallsAndOnlyWithAContext) {
    NumberingContext ctx;
    EXPECT_EQ(with(&ctx, FIRST), "Dhr. {PERSOON-1} kwam op {DATUM-1} op het spreekuur.");
    // The surname alone takes the number of the full name of the earlier
    // call; new finds go on from the numbers handed out there.
    EXPECT_EQ(with(&ctx, SECOND), "Controle op {DATUM-2}: dhr. {PERSOON-1} en zijn zus {PERSOON-2} waren er.");
    EXPECT_EQ(with(&ctx, FIRST), "Dhr. {PERSOON-1} kwam op {DATUM-1} op het spreekuur.");

    // Without a context every call starts at 1, as before.
    EXPECT_EQ(with(nullptr, SECOND), replaced(SECOND));
    EXPECT_EQ(replaced(SECOND), "Controle op {DATUM-1}: dhr. {PERSOON-1} en zijn zus {PERSOON-2} waren er.");
    NumberingContext fresh;
    EXPECT_EQ(with(&fresh, SECOND), replaced(SECOND));
}
