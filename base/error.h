// The error type of the system. Its message is shown to the user as it
// stands, so it is written in Dutch and names the file or setting at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace nimbrel {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nimbrel
