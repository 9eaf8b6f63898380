#include "engine/recognizers/recall_words.h"

#include <string>
#include <unordered_map>

namespace nimbrel::engine::dutch {

namespace {

struct RecallEntry {
    const char* words;  // space separated, folded
    std::uint32_t flags;
};

const RecallEntry RECALL_TABLE[] = {
    // Written in capitals before a surname ("SO Jansen"); most are also
    // ordinary words in lower case, so the rules ask for the capitals.
    {"so sog ha aa vs pa np oa spv vpk aios anios haio agio poh evv ib avg mmw cm", RW_ROLE_ABBR},
    {"technicus laborant laborante analist brigadier agent hoofdagent wijkagent rechercheur "
     "inspecteur notulist notuliste voorzitter secretaris dokter huisdokter zuster broeder "
     "centralist meldkamercentralist ambulanceverpleegkundige ambulancechauffeur kinesist "
     "kinesitherapeut verpleger verpleegster vroedvrouw ouderenarts tandarts supervisie "
     "coördinator zorgcoördinator trajectbegeleider jobcoach klantmanager wijkcoach "
     "leerplichtambtenaar ambtenaar officier rechter raadsman advocate onderzoeker "
     "operator opvoeder pedagoog",
     RW_ROLE_WORD},
    {"paraaf notulen notulist notuliste verslag verslaglegging verslaglegger opgesteld getekend "
     "ondertekend namens gezien akkoord geautoriseerd uitgevoerd afgetekend",
     RW_SIGNOFF},
    {"volgens aldus", RW_SPEECH},
    {"is was zijn waren heeft hebben had hadden wordt werd worden zou zouden kan kon moet moest "
     "wil wilde gaat ging zal zullen zegt zei staat stond lijkt leek blijft bleef komt kwam",
     RW_FINITE_VERB},
    {"premier minister staatssecretaris burgemeester wethouder gedeputeerde gouverneur "
     "woordvoerder woordvoerster kamerlid senator voorzitter president ceo topman topvrouw "
     "bondscoach trainer coach aanvoerder zanger zangeres schrijver schrijfster journalist "
     "presentator presentatrice acteur actrice kunstenaar ondernemer burgervader",
     RW_FUNCTION},
    {"al el ben bin ibn abu abou bou ait aït ould bint", RW_MULTIPART},
    {"door aan met", RW_STAFF_PREP},
    {"crisisdienst crisisteam poli polikliniek opname intake behandelteam wijkteam "
     "fact ambulant", RW_INST_AFTER},
    {"zorg behandeling aangemeld ingeschreven verzekerd aangesloten lid cliënt cliënte "
     "bekend", RW_CARE_VERB},
    {"zorgverzekeraar verzekeraar ziektekostenverzekeraar verzekeringsmaatschappij mutualiteit "
     "ziekenfonds ziekenkas zorgkas rechtbank kantongerecht woningcorporatie woningbouwvereniging "
     "woonstichting bewindvoering advocaten advocatenkantoor notariskantoor notarissen "
     "reclassering jeugdbescherming accountants supermarkt bakkerij slagerij garage kapsalon sportschool "
     "voetbalclub sportvereniging vereniging",
     RW_ORG_TYPE},
    {"uwv svb cak ciz ind coa duo riziv inami vdab rsz cjg", RW_PUBLIC_BODY},
    {"gemeente ocmw", RW_LOCAL_BODY},
    {"uitkering bijstand bijstandsuitkering wmo indicatie vergoeding vergoedt "
     "vergoed betaalt betaald financiert gefinancierd financiering beschikking toekenning "
     "schuldhulpverlening schuldhulp participatiewet jeugdhulp jeugdwet leerplicht "
     "leefgeld huishoudelijke aanvraag toegekend afgewezen loket consulent klantmanager "
     "wijkteam sociaal",
     RW_PAYER},
    {"chauffeur buschauffeur vrachtwagenchauffeur taxichauffeur monteur automonteur "
     "verkoper verkoopster kassière caissière schoonmaker schoonmaakster timmerman "
     "loodgieter elektricien bezorger pakketbezorger koerier kok barman barvrouw serveerster "
     "ober lasser stratenmaker metselaar schilder stukadoor hovenier operator planner "
     "administrateur boekhouder consultant programmeur leraar lerares conducteur machinist "
     "beveiliger postbode kapper kapster magazijnmedewerker productiemedewerker orderpicker "
     "heftruckchauffeur vakkenvuller medewerker medewerkster uitzendkracht stagiair stagiaire "
     "vrijwilliger vrijwilligster manager teamleider eigenaar",
     RW_OCCUPATION},
    {"werkgever werkgeefster stageplek stagebedrijf leerbedrijf", RW_EMPLOYER_LABEL},
    {"cc kopie kopieën afschrift", RW_CC},
};

class RecallTable {
public:
    RecallTable() {
        for (const auto& e : RECALL_TABLE) {
            std::string_view s(e.words);
            std::size_t p = 0;
            while (p < s.size()) {
                std::size_t q = s.find(' ', p);
                if (q == std::string_view::npos) q = s.size();
                if (q > p) {
                    const std::string_view w = s.substr(p, q - p);
                    words_[std::string(w)] |= e.flags;
                    filter_.add(w);
                }
                p = q + 1;
            }
        }
    }
    std::uint32_t find(const Scan& s, std::size_t i) const {
        if (!filter_.may_hold(s, i)) return 0;
        const auto it = words_.find(s.key(i));
        return it == words_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<std::string, std::uint32_t> words_;
    KeyFilter filter_;
};

const RecallTable& recall_table() {
    static const RecallTable table;
    return table;
}

}  // namespace

std::uint32_t recall_flags(const Scan& s, std::size_t i) {
    if (!s.word(i)) return 0;
    return recall_table().find(s, i);
}

}  // namespace nimbrel::engine::dutch
