// nimbrel-cli: one anonymization run from the command line, with the same
// Settings record the window builds.
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "anonymizer/enums.h"
#include "controller/main_controller.h"

namespace {

const char USAGE[] =
    "usage: nimbrel-cli --input FILE --output-dir DIR [--log-dir DIR]\n"
    "                   [--patients FILE] [--employees FILE] [--locations FILE]\n"
    "                   [--disable GROUP]...\n"
    "\n"
    "Anonymizes one text file and writes the result and a summary log.\n"
    "GROUP is one of: names locations institutions dates ages identifiers\n"
    "                 phone_numbers email_addresses urls\n"
    "On success prints the output file's path and the log file's path: a name\n"
    "that is taken already gets _2, _3, ... before .txt, and nothing is ever\n"
    "overwritten. An empty input is no error; a note says so on stderr.\n"
    "Exit status: 0 success, 1 run error, 2 usage error.\n";

int usage_error(const std::string& what) {
    std::cerr << "nimbrel-cli: " << what << "\n" << USAGE;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    nimbrel::Settings settings;
    settings.disabled_groups.emplace();
    std::string patients, employees, locations;
    bool have_input = false, have_output = false;

    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            std::cout << USAGE;
            return 0;
        }
        std::string value;
        bool inline_value = false;
        if (const auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            inline_value = true;
        }
        const bool known = opt == "--input" || opt == "--output-dir" || opt == "--log-dir" ||
                           opt == "--patients" || opt == "--employees" || opt == "--locations" ||
                           opt == "--disable";
        if (!known) return usage_error("unknown option: " + std::string(argv[i]));
        if (!inline_value) {
            if (i + 1 >= argc) return usage_error("missing value for " + opt);
            value = argv[++i];
        }
        if (opt == "--input") { settings.input_file = value; have_input = !value.empty(); }
        else if (opt == "--output-dir") { settings.output_dir = value; have_output = !value.empty(); }
        else if (opt == "--log-dir") settings.log_dir = value;
        else if (opt == "--patients") patients = value;
        else if (opt == "--employees") employees = value;
        else if (opt == "--locations") locations = value;
        else {
            if (!nimbrel::is_filter_group_key(value)) return usage_error("unknown group: " + value);
            settings.disabled_groups->insert(value);
        }
    }
    if (!have_input) return usage_error("--input is required");
    if (!have_output) return usage_error("--output-dir is required");

    if (!patients.empty()) settings.extra_names_paths.emplace_back("patient", patients);
    if (!employees.empty()) settings.extra_names_paths.emplace_back("medewerker", employees);
    if (!locations.empty()) settings.extra_names_paths.emplace_back("locatie", locations);

    try {
        const nimbrel::MainController controller(settings);
        const nimbrel::RunResult result = controller.run();
        std::cout << result.output_path << "\n" << result.log_path << "\n";
        if (result.input_was_empty)
            std::cerr << "Let op: het invoerbestand is leeg; er was niets te anonimiseren.\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
