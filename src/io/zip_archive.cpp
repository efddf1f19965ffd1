#include "io/zip_archive.hpp"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "io/size_text.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

struct ArchiveClose {
    void operator()(zip_t* archive) const noexcept { zip_discard(archive); }
};
struct MemberClose {
    void operator()(zip_file_t* file) const noexcept { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveClose>;

// Names as they may appear in a message: control bytes escaped, long ones cut.
std::string shown(std::string_view member) { return "'" + printable_name(member) + "'"; }

// At most this many member names in a message; BioGRID's organism archive holds about 70.
constexpr std::size_t kListedMembers = 8;

std::string listing(const std::vector<std::string>& members) {
    std::string text;
    for (std::size_t i = 0; i < members.size() && i < kListedMembers; ++i) {
        if (i > 0) text += ", ";
        text += shown(members[i]);
    }
    if (members.size() > kListedMembers) text += ", ... (" + std::to_string(members.size() - kListedMembers) + " more)";
    return text;
}

bool counts_as_member(std::string_view entry) {
    return !entry.empty() && !entry.ends_with('/') && !entry.starts_with("__MACOSX/");
}

// libzip's reason, as "damaged zip archive (reason)".
InputError damaged(const std::string& name, zip_error_t* error) {
    return InputError(name + ": damaged zip archive (" + zip_error_strerror(error) + ")");
}

}  // namespace

bool starts_as_zip(std::string_view stored) noexcept {
    return stored.starts_with(std::string_view("PK\x03\x04", 4)) || stored.starts_with(std::string_view("PK\x05\x06", 4));
}

ZipMember unpack_zip_member(std::string_view stored, const std::string& member, const std::string& name,
                            std::uint64_t limit) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the caller's bytes in place (freep 0) and is the archive's once it is open.
    zip_source_t* source = zip_source_buffer_create(stored.data(), stored.size(), 0, &error);
    if (source == nullptr) throw std::bad_alloc();
    Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_source_free(source);
        // The directory of a zip archive is at its end: a download cut short has none.
        InputError failure = zip_error_code_zip(&error) == ZIP_ER_NOZIP
                                 ? InputError(name + ": truncated zip archive (its directory at the end is missing; "
                                                     "an incomplete download?)")
                                 : damaged(name, &error);
        zip_error_fini(&error);
        throw failure;
    }
    zip_error_fini(&error);

    std::vector<std::string> members;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* entry = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (entry == nullptr) continue;
        if (std::string_view(entry) == "[Content_Types].xml") {
            throw InputError(name +
                             ": a spreadsheet workbook (.xlsx), not text: export the sheet as tab-separated text");
        }
        if (counts_as_member(entry)) members.emplace_back(entry);
    }

    std::string wanted = member;
    if (wanted.empty()) {
        if (members.empty()) throw InputError(name + ": the zip archive holds no file");
        if (members.size() > 1) {
            throw InputError(name + ": the zip archive holds " + std::to_string(members.size()) +
                             " files (" + listing(members) + "); name the one to read as '" + name + ":" +
                             printable_name(members.front()) + "'");
        }
        wanted = members.front();
    } else if (std::find(members.begin(), members.end(), wanted) == members.end()) {
        throw InputError(name + ": the zip archive holds no file " + shown(wanted) + " (it holds " +
                         (members.empty() ? std::string("none") : listing(members)) + ")");
    }

    const std::string label = name + ":" + printable_name(wanted);
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat(archive.get(), wanted.c_str(), ZIP_FL_ENC_RAW, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0) {
        throw damaged(name, zip_get_error(archive.get()));
    }
    if (info.size > limit) {
        throw InputError(label + ": unpacks to more than " + size_text(limit) +
                         " (the limit on decompressed input; a larger one is set with --max-input-size)");
    }
    std::unique_ptr<zip_file_t, MemberClose> file(zip_fopen(archive.get(), wanted.c_str(), ZIP_FL_ENC_RAW));
    if (!file) {
        throw InputError(label + ": cannot unpack (" + zip_error_strerror(zip_get_error(archive.get())) + ")");
    }
    // The size comes from the archive's directory; libzip stops at it and
    // checks the CRC once the whole member is read. The directory may lie, so
    // the claim is only a first guess, capped as gzip's is by what the
    // archive's bytes can hold (deflate packs at most 1032 bytes into one);
    // the buffer grows as data actually arrives, up to the claim.
    const std::uint64_t possible = std::uint64_t{stored.size()} * 1032 + (1 << 16);
    FileBytes text(static_cast<std::size_t>(std::min<std::uint64_t>(info.size, possible)));
    const std::uint64_t claimed = info.size;
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size() && filled < claimed) {
            text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{filled} * 2, claimed)));
        }
        char probe;
        char* into = filled < text.size() ? text.data() + filled : &probe;
        const std::size_t room = filled < text.size() ? text.size() - filled : 1;
        const zip_int64_t got = zip_fread(file.get(), into, room);
        if (got < 0) {
            zip_error_t* reason = zip_file_get_error(file.get());
            if (zip_error_code_zip(reason) == ZIP_ER_CRC) {
                throw InputError(label + ": zip CRC mismatch (the unpacked data is not what was packed: the file "
                                         "is damaged)");
            }
            throw InputError(label + ": damaged zip member (" + zip_error_strerror(reason) + ")");
        }
        if (got == 0) break;
        if (filled >= text.size()) throw InputError(label + ": damaged zip member (longer than its recorded size)");
        filled += static_cast<std::size_t>(got);
    }
    if (filled != claimed) throw InputError(label + ": damaged zip member (shorter than its recorded size)");
    return {std::move(wanted), std::move(text)};
}

}  // namespace ppi
