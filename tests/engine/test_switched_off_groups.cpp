// A group that is switched off keeps its text: it is still detected where
// other groups would otherwise take its words, only its replacements are
// left out.
#include <set>

#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

const std::vector<std::string> ALL_KEYS = {"names",       "locations",     "institutions",
                                           "dates",       "ages",          "identifiers",
                                           "phone_numbers", "email_addresses", "urls"};

struct OffCase {
    std::string text;
    std::string off;  // the group switched off
};

TEST(SwitchedOffGroups, KeepTheirTextAndLendItToNoOtherGroup) {
    const std::vector<OffCase> table = {
        // Surnames that are also places: with names off they stay names.
        {"Overleg met dr. M.J. Roermond en collega Willemijn Heerenveen gehad.", "names"},
        {"Gesprek met mevrouw Janneke Winterswijk over de uitslag.", "names"},
        {"Brief van dhr. P. van Gorinchem ontvangen.", "names"},
        // Institutions named after a place: with institutions off they stay whole.
        {"Opgenomen in Ziekenhuis Veldzicht Sneek en daarna naar huis.", "institutions"},
        {"Behandeld in Kliniek Bosrand Harlingen.", "institutions"},
        {"Verwezen naar Revalidatiecentrum Meerzicht Zierikzee.", "institutions"},
        {"Woont aan de Populierenlaan 14, 7941 KL Steenwijk.", "locations"},
        {"Gezien op 12 mei 2021 en op 14-06-2021.", "dates"},
        {"Bereikbaar via 06-12345678 of 038-4261100.", "phone_numbers"},
    };
    for (const auto& c : table) {
        const auto all = test_engine().deidentify(T(c.text), std::nullopt, std::nullopt);
        ASSERT_TRUE(all.annotations.has_value());
        const auto off = test_engine().deidentify(T(c.text), std::nullopt, GroupSet{c.off});
        ASSERT_TRUE(off.annotations.has_value());
        // With the group off, the other groups find exactly what they find
        // with every group on, and no find of the switched-off group is left.
        std::vector<std::pair<std::size_t, std::size_t>> expected, got;
        for (const auto& a : *all.annotations)
            if (a.group != c.off) expected.emplace_back(a.start, a.end);
        for (const auto& a : *off.annotations) {
            EXPECT_NE(a.group, c.off) << c.text;
            got.emplace_back(a.start, a.end);
        }
        EXPECT_EQ(got, expected) << "with " << c.off << " off: " << c.text;
        // Some find of the group exists with every group on: the case tests something.
        bool present = false;
        for (const auto& a : *all.annotations) present |= a.group == c.off;
        EXPECT_TRUE(present) << "no " << c.off << " find in: " << c.text;
    }
}

TEST(SwitchedOffGroups, NamesOrInstitutionsOffLeaveTheTextUnchanged) {
    const std::vector<OffCase> table = {
        {"Overleg met dr. M.J. Roermond en collega Willemijn Heerenveen gehad.", "names"},
        {"Brief van dhr. P. van Gorinchem ontvangen.", "names"},
        {"Behandeld in Kliniek Bosrand Harlingen.", "institutions"},
    };
    for (const auto& c : table) {
        const auto r = test_engine().deidentify(T(c.text), std::nullopt, GroupSet{c.off});
        EXPECT_EQ(U8(r.deidentified_text), c.text) << c.off << " off";
    }
}

TEST(SwitchedOffGroups, EnabledSetBehavesAsTheComplementSwitchedOff) {
    const std::string text =
        "Mw. Janneke Jansen (72 jaar), Populierenlaan 14 te Steenwijk, gezien in Kliniek Bosrand op 3 maart 2022.";
    for (const auto& key : ALL_KEYS) {
        GroupSet off(ALL_KEYS.begin(), ALL_KEYS.end());
        off.erase(key);
        const auto a = test_engine().deidentify(T(text), GroupSet{key}, std::nullopt);
        const auto b = test_engine().deidentify(T(text), std::nullopt, off);
        EXPECT_EQ(U8(a.deidentified_text), U8(b.deidentified_text)) << key;
    }
}

}  // namespace
}  // namespace nimbrel::testing
