/*
 * Pins down which pieces of Dutch care notes count as finds of the "dates" group and which shapes
 * close to a date stay out. Rows with finds pair a text with the exact pieces expected, an empty
 * list meaning none; the other tables hold bare texts that must give no find. Many rows come in
 * near pairs, where one word, a comma or a time turns the same digits from a date into a score,
 * dose or portion. A change that makes one row pass should therefore be checked against its
 * counterpart, often in another test here.
 */
#include "engine_test_util.h"

namespace nimbrel::testing {
namespace {

// A full date stands by itself, but a day and month without a year, such as 8-11, could as well be
// a range. The rows give it a reason to be a date: a word like "op" or "controle", a weekday, a
// label such as "Geb.:", a time after it, or a place at the start of a line.
TEST(PatternDates, NumericDates) {
    // The find ends before punctuation and times: "20-10." gives 20-10 and "di 7/3 07:30" gives
    // 7/3. 29-02-2024 counts because 2024 is a leap year.
    check_finds("dates", {
        {"Gezien op 17-05-2022.", {"17-05-2022"}},
        {"geb. 1-2-'96 te Gouda", {"1-2-'96"}},
        {"geb. 14/2/19, opname 8/6/2022", {"14/2/19", "8/6/2022"}},
        {"ontslag 4-6-22 per ambulance", {"4-6-22"}},
        {"gezien 6-8-21 en 3-4-22", {"6-8-21", "3-4-22"}},
        {"Geboren 21.08.1957", {"21.08.1957"}},
        {"Afname: 2022-06-14 08:13", {"2022-06-14"}},
        {"Datum 29-02-2024", {"29-02-2024"}},
        {"Controle 20-10. Daarna stop.", {"20-10"}},
        {"prednison t/m 22-11, daarna stop", {"22-11"}},
        {"ophogen per 26-09.", {"26-09"}},
        {"controle (19-03)", {"19-03"}},
        {"op 3/7 appendectomie", {"3/7"}},
        {"Afspraak 3/7 voor controle", {"3/7"}},
        {"Opname 4/8 - 6/8/2022 ivm cholecystitis", {"4/8", "6/8/2022"}},
        {"di 7/3 07:30 - dienst", {"7/3"}},
        {"do 9-11 07:30 overdracht", {"9-11"}},
        {"7-3 koortsvrij", {"7-3"}},
        {"sinds 13-02 ijzer", {"13-02"}},
        {"Wo. 8-11 gezien, Do. 9-11 gebeld", {"8-11", "9-11"}},
        {"Datum onderzoek: 8-11", {"8-11"}},
        {"Datum van opname: 8-11", {"8-11"}},
        {"Geb.: 8-11", {"8-11"}},
        {"verslag\n8-11: opname via de SEH", {"8-11"}},
        {"8-11: opname via de SEH", {"8-11"}},
        {"klachten sinds 03-2023, MRI 6/2021", {"03-2023", "6/2021"}},
    });
}

// An abbreviation's dot belongs to the find only when a year follows: "14 okt. 2022" keeps it, "5
// jan. Daarna" drops it. "Jan" is also a first name, so "Jan - Piet" gives nothing while "jan-mrt
// 2024" gives two months.
TEST(PatternDates, MonthNames) {
    // Two digits after a spaced month may count something else, so "7 okt 22 patiënten" stops at 7
    // okt, while the dashes in 7-okt-22 bind the year. In 7-okt-225 the three digits are no year,
    // and the day and month are still found.
    check_finds("dates", {
        // A day written out, as in a dictated letter.
        {"klachten sinds zeven februari komma", {"zeven februari"}},
        {"geboren op eenentwintig juni 1987", {"eenentwintig juni 1987"}},
        {"de mri van tweeëntwintig maart", {"tweeëntwintig maart"}},
        {"Best, 11 mei 2022", {"11 mei 2022"}},
        {"opname 12 mrt '21 ivm val", {"12 mrt '21"}},
        {"val van ladder (14 okt. 2022)", {"14 okt. 2022"}},
        {"gezien op 5 jan. Daarna", {"5 jan"}},
        {"geboren 21 sept 1979", {"21 sept 1979"}},
        {"geboren 8 JUNI 1944", {"8 JUNI 1944"}},
        {"op 12-mrt-2021 gevallen", {"12-mrt-2021"}},
        {"op 7-okt-22 gevallen", {"7-okt-22"}},
        {"op 7 okt 22 patiënten", {"7 okt"}},
        {"code 7-okt-225", {"7-okt"}},
        {"laatste controle april 2020", {"april 2020"}},
        {"sinds val (nov. 2023) pijn", {"nov. 2023"}},
        {"Sinds eind maart misselijk", {"maart"}},
        {"Sinds september verzuim", {"september"}},
        {"MoCA (mei) 21/30", {"mei"}},
        {"ABI 1,1 (nov). Pijn 3.", {"nov"}},
        {"Sinds febr naltrexon", {"febr"}},
        {"Periode: februari t/m mei 2023", {"februari", "mei 2023"}},
        {"op 6 december en 17 augustus", {"6 december", "17 augustus"}},
        {"tussen 10-12 maart", {"10", "12 maart"}},
        {"afwezig jan-mrt 2024", {"jan", "mrt 2024"}},
        {"sept t/m nov klachten", {"sept", "nov"}},
        {"okt - dec 2022 chemo", {"okt", "dec 2022"}},
        {"Jan - Piet", {}},
    });
}

// Days that share one month are separate finds, and the month stays with the last of them. The
// days have to rise: in "pakjes 3, 2 en 6 februari" 2 comes before 6 and is kept, but 3 does not
// come before 2 and is left out.
TEST(PatternDates, RangesOfDays) {
    // Rising numbers are not enough around "op": 22 op 23 maart is a night between neighbouring
    // days, whereas in "kreeg 2 op 9 maart" the 2 is an amount. A decimal such as 7,5 must not
    // lend its 5 to a range either.
    check_finds("dates", {
        {"opgenomen van 1 t/m 9 november 2023", {"1", "9 november 2023"}},
        {"afwezig van 3 tot 7 maart", {"3", "7 maart"}},
        {"in de nacht van 22 op 23 maart onrustig", {"22", "23 maart"}},
        {"vakantie 12-14 mei", {"12", "14 mei"}},
        {"vakantie 12 - 14 mei", {"12", "14 mei"}},
        {"van 2 tot en met 6 juni op de afdeling", {"2", "6 juni"}},
        {"bezoek op 1 en 3 april", {"1", "3 april"}},
        {"opname 1 t/m 9/11", {"1", "9/11"}},
        {"1 tm 4 okt. afwezig", {"1", "4 okt"}},
        {"op 4, 5 en 6 februari", {"4", "5", "6 februari"}},
        {"Hb 12, 8 en 9 februari", {"8", "9 februari"}},
        {"pakjes 3, 2 en 6 februari", {"2", "6 februari"}},
        {"Opname 4/8 - 6/8/2022 ivm cholecystitis", {"4/8", "6/8/2022"}},
        // The first number is not a day of that range.
        {"score 7 op 5 maart", {"5 maart"}},
        {"Hb 7,5 tot 8 maart", {"8 maart"}},
        {"van 9 tot 3 juni", {"3 juni"}},
        {"G2P1 en 5 maart", {"5 maart"}},
        {"kreeg 2 op 9 maart", {"9 maart"}},
    });
}

// Scores out of ten or five are also valid days and months, 6/10 being 6 October. A score word
// therefore has to cover later fractions in its run too, as in "VAS 2/10 in rust, 6/10 bij
// hoesten".
TEST(PatternDates, RunsOfScores) {
    check_no_finds("dates", {
        "Pijn VAS 2/10 in rust, 6/10 bij hoesten",
        "NRS 1/10, 4/10 na inspanning en 2/10 na medicatie",
        "pijnscore bij ontslag: 2/10 in rust, 4/10 bij lopen",
        "Rapportcijfer voor de zorg: 8/10, 9/10 voor de maaltijden",
        "Cijfer voor de nachtrust: 6/10",
        "Kracht 5/5 links, 4/5 rechts",
        "kloktest 2/4, bij herhaling 3/4",
        "pijn van 8/10 naar 3/10",
        "Stemming: 4/10, slaap 6/10",
        "vermoeidheid 7/10",
        "kwaliteit van leven 5/10",
    });
    // Here the run of scores is broken by a new sentence, a weekday, "op", "sinds", "controle" or
    // a time. In "ma 6/11 VAS 3/10, di 7/11 VAS 2/10" date and score alternate, so the decision is
    // made per fraction, not per line.
    check_finds("dates", {
        {"Pijnscore 3, controle 3/10 op de poli", {"3/10"}},
        {"VAS 4/10, gezien op 5/10", {"5/10"}},
        {"NRS 2/10. Daarna 4/10 weer gezien", {"4/10"}},
        {"ma 6/11 VAS 3/10, di 7/11 VAS 2/10", {"6/11", "7/11"}},
        {"pijnscore 5 tot 2/10 om 14:30", {"2/10"}},
        {"NRS 3 in rust, 12/3 herhalen", {"12/3"}},
        {"pijn sinds 4/10 erger", {"4/10"}},
        {"Veel jeuk. Op 18/12 gezien", {"18/12"}},
        {"misselijkheid op 3/11 begonnen", {"3/11"}},
        {"Slaap. Gezien 2/10", {"2/10"}},
        {"Stemming sedert 2/9 somber", {"2/9"}},
        {"VAS vr 3/11 nog 6/10", {"3/11"}},
    });
}

// A month that comes back every year is a season, not a date; other months
// alone in the same sentences still are.
TEST(PatternDates, RecurringMonths) {
    // The word of repetition may stand before the months or after them, and it covers both ends of
    // a range.
    check_no_finds("dates", {
        "ieder jaar van oktober tot maart hooikoorts",
        "Jaarlijks in november een griepprik",
        "iedere december somberder",
        "elk voorjaar (april-mei) allergisch",
        "'s winters van december tot februari meer pijn",
        "van oktober tot maart ieder jaar weer last",
    });
    // A day makes the month a date even after "elk jaar". A repetition beyond a comma or semicolon
    // does not reach the month, so "opname in maart, sindsdien jaarlijks" keeps maart.
    check_finds("dates", {
        {"half juni terug", {"juni"}},
        {"sinds half jun minder eetlust", {"jun"}},
        {"elk jaar op 3 maart een controle", {"3 maart"}},
        {"opname in maart, sindsdien jaarlijks controle", {"maart"}},
        {"de winters zijn zwaar; sinds oktober beter", {"oktober"}},
        {"vorig jaar in april gevallen", {"april"}},
    });
}

// The two days of a night before their month are one date; a part of a
// meal or an amount is no date.
TEST(PatternDates, NightsAndPortions) {
    // In 11/12-3 the days are 11 and 12 and the month is 3. In 31/1-2 the night runs from 31
    // January to 1 February; 30/1-2 in the next table fails because 1 February does not follow 30
    // January.
    check_finds("dates", {
        {"--- NACHT 11/12-3 23.00-07.30", {"11/12-3"}},
        {"nacht 28/29-02-2024 onrustig", {"28/29-02-2024"}},
        {"nacht 31/1-2 rustig", {"31/1-2"}},
        {"nacht van 10/11 maart", {"10/11 maart"}},
        {"Controle 3/4 op de poli", {"3/4"}},
        {"eet sinds 3/4 slecht", {"3/4"}},
    });
    // 1/2 and 3/4 would pass as 1 February and 3 April, so the meal, the amount or the unit has to
    // rule them out. "eet sinds 3/4" above shows that "sinds" outweighs the meal word.
    check_no_finds("dates", {
        "eet 1/2 portie",
        "at 3/4 van het bord",
        "ontbijt 1/2 op, lunch 3/4 op",
        "warm gegeten, 3/4 op. Morgen weer.",
        "2/3 gegeten",
        "1/4 beker yoghurt",
        "intake 1/2 van normaal",
        "nacht 30/1-2",
        "1/2-1 tablet",
        "2/3-4 x per dag",
        "VAS 3/4-5",
    });
}

// Two dates joined by a dash, the first without its year; a day and a
// month that could be a range after a word of planning at the end of its
// clause, or before a time; a day of a course, a murmur's grade and the
// title of a pharmacist are no dates.
TEST(PatternDates, JoinedDatesPlansCoursesAndTitles) {
    // With a year at the end, 28/12-02/01/2025 may cross New Year. Without one the dates must
    // rise, so 7/9-9/9 counts and 9/9-7/9 below does not.
    check_finds("dates", {
        {"ECG-registratie (03/04-05/04/2024): sinusritme", {"03/04", "05/04/2024"}},
        {"vakantie 28/12-02/01/2025 in Turkije", {"28/12", "02/01/2025"}},
        {"verblijf 7/9-9/9, daarna thuis", {"7/9", "9/9"}},
        {"1. logopedist herhaalt slikvideo 3-11", {"3-11"}},
        {"- ouders bellen terug 4-12.", {"4-12"}},
        {"herhaal Hb en ferritine 6-11", {"6-11"}},
        // A day as an ordinal where nothing it counts follows.
        {"de wijkverpleging kwam op de 3e al langs", {"3e"}},
        {"opgenomen vanaf de 21ste.", {"21ste"}},
        {"verlof tot de 12de om 18 uur", {"12de"}},
        {"Notitie: 2-9 uitval pomp 03:15-03:40, hersteld", {"2-9"}},
    });
    // Ordinals fail here when a noun follows ("2e dag"), when "op" is absent ("de 5e al") or when
    // no month has such a day ("40e").
    check_no_finds("dates", {
        "verblijf 9/9-7/9 eerder",
        "1/2-1 tablet per dag",
        "kracht 4/5-5/5 beiderzijds",
        "herhalen 2-3 keer per dag",
        "Pijnscore 2-3 om 14:00",
        "gewicht 9-11 kg",
        "tumor meet 2-3",
        "weegt 9-11",
        "ontlasting komt 1-2",
        "amoxicilline dag 8/7, daarna stop",
        "ceftriaxon iv dag 3/7",
        "kuurdag 2/5 goed verdragen",
        "mesosystolisch souffle 4/6 over de apex",
        "holosystolisch geruis 2/6 apex",
        "Apotheek De Linde (apr. M. Janssens)",
        "contact met apr. Sofie Claes",
        "op de 2e dag na de operatie",
        "voor de 3e keer gevallen",
        "woont op de 4e verdieping",
        "de 5e al gebeld",
        "op de 40e al",
    });
    // "Dag" opening the line with a colon after the digits heads a date, unlike "dag 3/7" after a
    // drug. Likewise "apr." is April after "sinds" but a title before a name.
    check_finds("dates", {
        // A day heading its line, a month's abbreviation after a word
        // that puts a month after it.
        {"Dag 12/3: opname via SEH", {"12/3"}},
        {"sinds apr. Nu beter", {"apr"}},
    });
}

// Some rows fail on the calendar alone: 31-02-2021 has no such day, and 12-13-2020 must not be
// reread with the month first. Others, like insuline 6-8-10 E or 10.10 uur, would be valid dates,
// so only the words and units around them keep them out.
TEST(PatternDates, LookAlikes) {
    // "Uitslag onderzoek: 2-3" is the counterpart of "Datum onderzoek: 8-11" in NumericDates: a
    // colon alone does not make a date, the label has to name one. A year on its own, as in "in
    // 2019", is no find.
    check_no_finds("dates", {
        "paracetamol 1-0-1",
        "metoprolol 2dd 50mg",
        "ibuprofen 3-4dd 1 tabl",
        "lithium 2-2-2",
        "schema 1-1-1-1",
        "RR 140/90 mmHg",
        "RR 90/60, pols 80/min",
        "VAS 7/10",
        "NRS 3/10 in rust",
        "PAINAD 4/10 bij de zorg, DOS 2/13",
        "hoofd ingedaald 2/5",
        "k.14-2 en b.12-1 zijn vrij",
        "pijnscore 8/10",
        "kracht 4/5 bdz",
        "kloktest 1/5",
        "Apgar 8/9/10",
        "insuline 6-8-10 E",
        "novorapid 4-6-4 eenheden",
        "stadium 3/4",
        "fase 2/3 van de revalidatie",
        "spoed 24/7 bereikbaar",
        "1/2 tablet per dag",
        "om 14:30 uur",
        "om 14.30 uur",
        "om 10.10 uur gezien",
        "diabetes (2016)",
        "in 2019 geopereerd",
        "2-3 dagen koorts",
        "controle over 4-6 weken",
        "10-12 mg per dag",
        "31-02-2021",
        "32-01-2020",
        "12-13-2020",
        "Hb 7.4, kreat 88",
        "E3M6V4, G3P2, AD 38+2 wk",
        "ICD-10 F32.1",
        "13-2023",
        "5-2000 mg",
        "stap 2-3: zie protocol",
        "Score: 2-3",
        "Ploeg 1: 2-3 personen",
        "Uitslag onderzoek: 2-3",
        "gesloten tussen 12-13 uur, schema 2-6-2 uur",
        "Apgar 9/10/10, ICD-10 N39.0, NHG-standaard M05",
        "dr. Jan Smit",
        "Jan belde terug",
    });
}

}  // namespace
}  // namespace nimbrel::testing
