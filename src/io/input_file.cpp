#include "io/input_file.hpp"

#include <cerrno>
#include <optional>
#include <string_view>
#include <sys/stat.h>

#include "io/gzip_data.hpp"
#include "io/line_ends.hpp"
#include "io/stored_bytes.hpp"
#include "io/text_encoding.hpp"
#include "io/zip_archive.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

struct ArchiveMember {
    std::string archive;
    std::string member;
};

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool is_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// "ARCHIVE:MEMBER" when no file has the whole name but one has the part
// before a colon (the first such colon, so member names may hold colons). A
// file whose own name holds a colon is always read as that file.
std::optional<ArchiveMember> archive_member(const std::string& path) {
    if (path == kStandardInputName || exists(path)) return std::nullopt;
    for (std::size_t colon = path.find(':'); colon != std::string::npos; colon = path.find(':', colon + 1)) {
        std::string archive = path.substr(0, colon);
        if (!archive.empty() && colon + 1 < path.size() && is_file(archive)) {
            return ArchiveMember{std::move(archive), path.substr(colon + 1)};
        }
    }
    return std::nullopt;
}

// Formats that are surely no text, recognised by their signatures, each
// refused with what to do instead of a message about stray bytes.
std::optional<std::string> refused_format(std::string_view stored) {
    if (stored.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return "a spreadsheet workbook (.xls), not text: export the sheet as tab-separated text";
    }
    if (stored.starts_with(std::string_view("\xFD" "7zXZ\x00", 6))) {
        return "xz-compressed data, which is not read: unpack it first (xz -d) or pack it with gzip";
    }
    if (stored.starts_with("BZh") && stored.size() >= 10 && stored.substr(4, 6) == "1AY&SY") {
        return "bzip2-compressed data, which is not read: unpack it first (bunzip2) or pack it with gzip";
    }
    if (stored.starts_with("\x28\xB5\x2F\xFD")) {
        return "zstd-compressed data, which is not read: unpack it first (zstd -d) or pack it with gzip";
    }
    return std::nullopt;
}

}  // namespace

FileBytes decode_input(FileBytes stored, const std::string& name, const std::string& member,
                       const InputLimits& limits, InputSummary* summary) {
    const std::string_view view(stored.data(), stored.size());
    std::string compression = "none";
    std::string member_read;
    FileBytes text;
    if (starts_as_zip(view)) {
        compression = "zip";
        ZipMember unpacked = unpack_zip_member(view, member, name, limits.max_decompressed_bytes);
        member_read = std::move(unpacked.name);
        text = std::move(unpacked.text);
    } else if (!member.empty()) {
        throw InputError("cannot read '" + name + ":" + member + "': No such file or directory ('" + name +
                         "' exists but is no zip archive, so it has no member '" + member + "')");
    } else if (starts_as_gzip(view)) {
        compression = "gzip";
        text = decompress_gzip(view, name, limits.max_decompressed_bytes);
    } else if (std::optional<std::string> refusal = refused_format(view)) {
        throw InputError(name + ": " + *refusal);
    } else {
        text = std::move(stored);
    }
    stored = FileBytes();
    decode_to_utf8(text, member.empty() ? name : name + ":" + member);
    bare_cr_to_lf(text);
    if (summary != nullptr) {
        summary->compression = compression;
        summary->member = member_read;
    }
    return text;
}

FileBytes read_file(const std::string& path, const InputLimits& limits, InputSummary* summary) {
    const std::optional<ArchiveMember> named = archive_member(path);
    const std::string& stored_path = named ? named->archive : path;
    FileBytes stored = read_stored_bytes(stored_path, limits.max_decompressed_bytes);
    const std::uint64_t stored_size = stored.size();
    FileBytes text = decode_input(std::move(stored), stored_path, named ? named->member : std::string(), limits,
                                  summary);
    if (summary != nullptr) {
        summary->path = path;
        summary->size_bytes = stored_size;
    }
    return text;
}

std::string stored_file_of(const std::string& path) {
    std::optional<ArchiveMember> named = archive_member(path);
    return named ? std::move(named->archive) : path;
}

bool file_exists(const std::string& path) {
    return path == kStandardInputName || exists(path) || archive_member(path).has_value();
}

}  // namespace ppi
