// Name list files: plain text, strict UTF-8, one entry per line. A line ends
// at LF, CR LF or a lone CR; each line is trimmed and empty lines are
// skipped. A UTF-8 byte-order mark at the start of the file is dropped.
// Every path that reaches these readers is one the user chose: a path with
// no file behind it is an error, as is anything but a regular file (a
// folder, a pipe, a device), which is refused before a byte is read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace nimbrel {

// The entries of the list file at `path` (UTF-8), trimmed, empty lines
// dropped, in file order; never absent. Throws Error when there is no file
// at the path, when it cannot be read (a folder, a device, no permission) or
// when the content is not valid UTF-8; the message names the file and, for
// a decoding fault, the line.
std::optional<std::vector<Text>> read_name_list_lines(const std::string& path);

// Calls `entry` with each trimmed, non-empty line of the list file at
// `path`, in file order; returns true. Errors as read_name_list_lines; a decoding error is found before
// any call is made.
bool for_each_name_list_line(const std::string& path, const std::function<void(TextView)>& entry);

// The canonical names of one person list, in file order; duplicates stay.
// Entries whose canonical name is empty (title words only) are dropped.
std::vector<Text> _read_names_file_canonical(const std::string& path);

// Reads the person lists in the given order and returns their canonical
// names without duplicates (compared case-folded); the first written form
// wins. Absent and empty paths are skipped; a missing file is an error.
std::vector<Text> merge_name_lists(const std::vector<std::optional<std::string>>& paths);

}  // namespace nimbrel
