// The one error type of input handling: a message that names the file (and
// line where it helps), printed by the entry point as "ppi-complexes: <message>".
#pragma once

#include <stdexcept>
#include <string>

namespace ppi {

class InputError : public std::runtime_error {
public:
    explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ppi
