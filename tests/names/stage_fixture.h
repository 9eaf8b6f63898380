// The three lists and the text of the extra-names stage's end-to-end example.
#pragma once

#include <string>

#include "anonymizer/utils/extra_pattern.h"
#include "support/test_support.h"

namespace nimbrel::testing {

// The files are written while the members are initialised, in declaration order, so `dir` must
// stay above the three paths. Marieke de Vries stands in two lists, and a patient and an employee
// share the surname Jansen.
struct ExampleLists {
    TempDir dir;
    std::string patients = dir.write("patienten.txt", "Jansen, Jan\nMarieke de Vries\n");
    std::string employees = dir.write("medewerkers.txt", "dr. Piet van der Berg\nMarieke de Vries\nKarin Jansen\n");
    std::string locations = dir.write("locaties.txt", "Gouda\nDelft\n");

    // The map as the window fills it.
    NameListMap map() const { return {{"patient", patients}, {"medewerker", employees}, {"locatie", locations}}; }
};

inline const char* kExampleText =
    "Jansen belde met dr. Van der Berg over Marieke. Jan Jansen woont in Delft; Piet werkt in Gouda en Delft.";
// The first "Jansen" stays, because Jan and Karin share it. Numbers follow the text, so Delft gets
// 001 although Gouda leads its list.
inline const char* kExampleOutput =
    "Jansen belde met dr. <PERSOON_001> over <PERSOON_002>. <PERSOON_003> woont in <LOCATIE_001>; "
    "<PERSOON_001> werkt in <LOCATIE_002> en <LOCATIE_001>.";
inline const char* kSecondText = "Marieke belt Piet.";
inline const char* kSecondOutput = "<PERSOON_001> belt <PERSOON_002>.";

}  // namespace nimbrel::testing
