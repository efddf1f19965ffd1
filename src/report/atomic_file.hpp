// Replacing an output file atomically: the content goes to a temporary file
// in the same directory, which is renamed over the target only once every
// byte is written and flushed. A failed write leaves the former file intact.
#pragma once

#include <string>
#include <string_view>

namespace ppi {

// Throws OutputError naming the file and the reason.
void write_file_atomically(const std::string& path, std::string_view content);

// Checks up front that the file could be replaced: its directory accepts a
// new file and the path is not a directory. Throws OutputError otherwise.
void check_writable(const std::string& path);

}  // namespace ppi
