// The Python module "nimbrel": anonymizes texts and JSON lines with the same
// core as nimbrel-cli. Calls release the interpreter lock while they work,
// so threads of one process can share an Anonymizer.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "anonymizer/core.h"
#include "anonymizer/enums.h"
#include "base/error.h"
#include "batch/batch_run.h"

namespace py = pybind11;

namespace {

// A numbering that lasts across calls: the notes of one patient anonymized
// with one context share their numbers. A context serves one call at a time;
// a second thread waits for the first.
struct ScopeHandle {
    nimbrel::NumberingScope scope;
    // Held for the whole of a call that uses scope, so numbers are handed out by one text at a
    // time.
    std::mutex busy;
};

// Creates Python objects, so the caller must hold the interpreter lock.
py::dict stats_dict(const nimbrel::RunStats& stats) {
    py::dict d;
    for (const auto& [key, n] : stats.by_type) d[py::str(key)] = n;
    return d;
}

// Turns the lists into a vector in a fixed order, since std::map would yield them alphabetically
// with "locatie" first. A kind with an empty path is left out, as if it had not been given.
nimbrel::NameListMap list_map(const std::map<std::string, std::string>& lists) {
    nimbrel::NameListMap out;
    // The order of the name machinery: patients, employees, locations.
    for (const char* key : {"patient", "medewerker", "locatie"})
        if (auto it = lists.find(key); it != lists.end() && !it->second.empty()) out.emplace_back(key, it->second);
    // An unknown kind is refused even when its path is empty, so a misspelt key cannot pass
    // unnoticed.
    for (const auto& [key, path] : lists)
        if (key != "patient" && key != "medewerker" && key != "locatie")
            throw nimbrel::Error("Onbekende soort naamlijst: " + key + " (patient, medewerker of locatie)");
    return out;
}

struct AnonymizerHandle {
    // Both checks run before the Anonymizer is constructed. If both arguments are bad, either
    // error may surface, because C++ leaves the evaluation order of arguments open.
    AnonymizerHandle(const std::map<std::string, std::string>& lists, const std::set<std::string>& disabled)
        : anonymizer(std::nullopt, checked_groups(disabled), std::nullopt, list_map(lists)) {}

    static nimbrel::GroupSet checked_groups(const std::set<std::string>& groups) {
        for (const auto& g : groups)
            if (!nimbrel::is_filter_group_key(g)) throw nimbrel::Error("Onbekende groep: " + g);
        return nimbrel::GroupSet(groups.begin(), groups.end());
    }

    py::tuple anonymize(const std::string& text, ScopeHandle* ctx) const {
        // Declared outside the block so that it survives until the interpreter lock is held again.
        std::pair<nimbrel::Text, nimbrel::RunStats> result;
        {
            // Released before waiting for the context; otherwise one waiting call would stall
            // every Python thread. Destruction runs in reverse, so the context is let go before
            // the interpreter lock is taken back, also when an exception leaves the block.
            py::gil_scoped_release release;
            std::unique_lock<std::mutex> lock;
            // Without a context the lock stays empty, and such calls do not wait for each other.
            if (ctx) lock = std::unique_lock(ctx->busy);
            // Python bytes arrive here unconverted, so the text can be invalid UTF-8. The error is
            // thrown before the scope is handed on, which leaves its numbers as they were.
            const auto decoded = nimbrel::decode_utf8_strict(text);
            if (!decoded) throw nimbrel::Error("De tekst is geen geldige UTF-8.");
            result = anonymizer.anonymize(*decoded, ctx ? &ctx->scope : nullptr);
        }
        // The tuple, the string and the dict are Python objects and need the interpreter lock,
        // hence after the block.
        return py::make_tuple(nimbrel::to_utf8(result.first), stats_dict(result.second));
    }

    std::string anonymize_json_line(const std::string& line, const std::string& text_field, ScopeHandle* ctx) const {
        // Can cover the whole body, since only C++ values are handled here; pybind11 makes the
        // Python string after the return, with the lock held again.
        py::gil_scoped_release release;
        std::unique_lock<std::mutex> lock;
        if (ctx) lock = std::unique_lock(ctx->busy);
        return nimbrel::batch::anonymize_json_line(anonymizer, line, text_field, ctx ? &ctx->scope : nullptr);
    }

    // Seconds per call of the core itself on `text`, for the benchmark
    // that sets the module's own cost beside it.
    double time_calls(const std::string& text, int repeats) const {
        // Decoded once and before the clock starts, so the conversion is not part of the time
        // measured.
        const auto decoded = nimbrel::decode_utf8_strict(text);
        if (!decoded) throw nimbrel::Error("De tekst is geen geldige UTF-8.");
        // Keeps the division below away from zero: 0 or -5 repeats count as 1.
        if (repeats < 1) repeats = 1;
        py::gil_scoped_release release;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i) anonymizer.anonymize(*decoded);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
    }

    // Shared by concurrent calls without a mutex of its own. The methods using it are const, and
    // what changes between calls lives in the ScopeHandle.
    nimbrel::Anonymizer anonymizer;
};

}  // namespace

PYBIND11_MODULE(nimbrel, m) {
    m.doc() = "Anonymizes Dutch clinical text.";
    // Derives from ValueError in Python, so callers can catch either one.
    py::register_exception<nimbrel::Error>(m, "Error", PyExc_ValueError);

    py::class_<ScopeHandle>(m, "NumberingContext",
                          "Numbering that lasts across calls: texts anonymized with one context, in order, "
                          "share their numbers as if they were one text.")
        .def(py::init<>());

    // Written out by hand: a key added here must also be known to is_filter_group_key, or passing
    // it in `disabled` raises an error.
    m.attr("FILTER_GROUPS") = py::make_tuple("names", "locations", "institutions", "dates", "ages", "identifiers",
                                             "phone_numbers", "email_addresses", "urls");

    py::class_<AnonymizerHandle>(m, "Anonymizer")
        .def(py::init([](const std::map<std::string, std::string>& lists, const std::set<std::string>& disabled) {
                 // The arguments are already C++ containers, so construction can run without the
                 // interpreter lock. If it throws, unwinding takes the lock back before pybind11
                 // builds the Python exception.
                 py::gil_scoped_release release;
                 return new AnonymizerHandle(lists, disabled);
             }),
             py::kw_only(), py::arg("lists") = std::map<std::string, std::string>{},
             py::arg("disabled") = std::set<std::string>{},
             "lists: name list paths by kind ('patient', 'medewerker', 'locatie'); disabled: group keys "
             "that are left alone.")
        .def("anonymize", &AnonymizerHandle::anonymize, py::arg("text"), py::kw_only(),
             py::arg("context") = nullptr,
             "Returns the anonymized text and its counts per category.")
        .def("anonymize_json_line", &AnonymizerHandle::anonymize_json_line, py::arg("line"), py::arg("text_field"),
             py::kw_only(), py::arg("context") = nullptr,
             "Anonymizes the field text_field of one JSON line (without its line end); everything else in "
             "the line stays as it was. Raises nimbrel.Error for a line that is not usable.")
        .def("_time_calls", &AnonymizerHandle::time_calls, py::arg("text"), py::arg("repeats"),
             "Seconds per anonymize call of the core alone, without the module (for benchmarks).");
}
