// A failed write of an output file; the message names the file and reason.
#pragma once

#include <stdexcept>
#include <string>

namespace ppi {

class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ppi
