// The bytes of a file exactly as stored, read in one go: the first step of
// reading any input, before anything is unpacked or decoded.
#pragma once

#include <cstdint>
#include <string>

#include "io/input_file.hpp"

namespace ppi {

// Reads the whole file, or standard input for "-" (left open); throws
// InputError "cannot read 'PATH': reason". What holds more than its size
// said up front (a pipe, a device, a /proc file, or a file that grows) may
// hold at most `limit` bytes: more is an InputError, not the machine's memory.
FileBytes read_stored_bytes(const std::string& path, std::uint64_t limit);

}  // namespace ppi
