// Turning an input path into the text its reader parses, whatever way the
// file is stored: plain, gzip (one member or several, BGZF included) or a zip
// member, told apart by their first bytes and never by the file name; UTF-16
// with a byte-order mark becomes UTF-8. Readers take the text and never know
// where it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/input_summary.hpp"

namespace ppi {

// The bytes of a file. A std::vector keeps its buffer when moved, so views of
// names taken from it stay valid for as long as the owner lives.
using FileBytes = std::vector<char>;

// The input name that means standard input (a file of that name is "./-").
inline constexpr const char* kStandardInputName = "-";

// No input may grow past this many bytes once decompressed, nor may one
// read from a pipe, a device or a file whose size is not known up front
// (standard input, /dev/zero, /proc): a small archive that unpacks to more (a
// decompression bomb) or an endless stream is refused with an error before
// it takes the machine's memory. Unpacking holds at most about this much at
// once beside the stored bytes; a stream up to half as much again, as its
// buffer doubles (see the README). 4 GiB is twice the largest
// download the program is meant for (BioGRID's whole tab3 archive unpacks to
// under 2 GiB), and what a laptop can spare; --max-input-size changes it.
inline constexpr std::uint64_t kDefaultMaxInputSize = std::uint64_t{4} << 30;

struct InputLimits {
    std::uint64_t max_decompressed_bytes = kDefaultMaxInputSize;
};

// Reads the input at `path` and returns its text. `path` is a file (pipes,
// FIFOs and devices read as well as regular files), "-" for standard input,
// or "ARCHIVE.zip:MEMBER" for one member of a zip archive when no file of
// that whole name exists. Gzip and zip are unpacked, a UTF-8 byte-order mark at
// the start is dropped, UTF-16 with a byte-order mark becomes UTF-8. Throws
// InputError naming the path and what is wrong: a file that cannot be read, a
// damaged archive, an archive that unpacks to more than the limit (or an
// input of unknown size that holds more), a zip of
// several members without one named, text with NUL bytes (UTF-16 without a
// mark, or binary), a spreadsheet workbook. When `summary` is given, its
// size, compression and member are filled in.
FileBytes read_file(const std::string& path, const InputLimits& limits = {}, InputSummary* summary = nullptr);

// What read_file does once the stored bytes are in memory: unpacks them
// (`member` names the zip member to read; empty: the only one) and decodes
// the text. `name` labels messages. Fills `summary`'s compression and member.
FileBytes decode_input(FileBytes stored, const std::string& name, const std::string& member,
                       const InputLimits& limits, InputSummary* summary = nullptr);

// The file an input name reads: ARCHIVE for "ARCHIVE:MEMBER" (when no file
// has the whole name), else the name itself. An output must never be that
// file.
std::string stored_file_of(const std::string& path);

// Whether the input exists at all (a missing optional input is not an error).
// A symbolic link counts as existing even when it leads nowhere, so that a
// broken link is reported instead of read as a missing file; so does
// "ARCHIVE.zip:MEMBER" when the archive exists. Standard input always does.
bool file_exists(const std::string& path);

}  // namespace ppi
