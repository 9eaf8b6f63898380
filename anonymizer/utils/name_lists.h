// Name list files: plain text, strict UTF-8, one entry per line. A line ends
// at LF, CR LF or a lone CR; each line is trimmed and empty lines are
// skipped. A byte-order mark is not recognised: it stays part of the first
// line. A path with no file behind it stands for an empty list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace nimbrel {

// The entries of the list file at `path` (UTF-8), trimmed, empty lines
// dropped, in file order. Absent when no file exists at the path. Throws
// Error when the path exists but cannot be read (a folder, no permission)
// or when the content is not valid UTF-8; the message names the file and,
// for a decoding fault, the line.
std::optional<std::vector<Text>> read_name_list_lines(const std::string& path);

// Calls `entry` with each trimmed, non-empty line of the list file at
// `path`, in file order; returns false, without a call, when no file exists
// there. Errors as read_name_list_lines; a decoding error is found before
// any call is made.
bool for_each_name_list_line(const std::string& path, const std::function<void(TextView)>& entry);

// The canonical names of one person list, in file order; duplicates stay.
// Entries whose canonical name is empty (title words only) are dropped.
std::vector<Text> _read_names_file_canonical(const std::string& path);

// Reads the person lists in the given order and returns their canonical
// names without duplicates (compared case-folded); the first written form
// wins. Absent and empty paths are skipped, missing files add nothing.
std::vector<Text> merge_name_lists(const std::vector<std::optional<std::string>>& paths);

}  // namespace nimbrel
