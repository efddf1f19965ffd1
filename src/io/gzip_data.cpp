#include "io/gzip_data.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "io/size_text.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

// libdeflate unpacks a whole member in one call, about twice as fast as
// zlib's inflate here (bench/gzip_decode_bench.cpp), but says only "bad data"
// when a member is damaged. zlib then reads that member once more, only to
// say what is wrong with it.
struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const noexcept { libdeflate_free_decompressor(decompressor); }
};

constexpr std::size_t kMemberHeaderBytes = 10;
constexpr std::size_t kMemberTrailerBytes = 8;

std::uint32_t little_endian_32(const unsigned char* at) noexcept {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The unpacked size the data announces, to size the buffer once: BGZF blocks
// carry their own length, so their sizes add up exactly; otherwise the last
// member's size field (exact for one member under 4 GiB). Only a first guess:
// the buffer grows when the data holds more.
std::uint64_t announced_size(std::string_view stored) noexcept {
    const auto* data = reinterpret_cast<const unsigned char*>(stored.data());
    const std::size_t size = stored.size();
    if (size < kMemberHeaderBytes + kMemberTrailerBytes) return 0;
    std::uint64_t total = 0;
    std::size_t at = 0;
    // A BGZF block: FEXTRA set, XLEN 6, subfield 'B' 'C' of length 2 holding the block size minus one.
    while (at + 18 <= size && data[at] == 0x1F && data[at + 1] == 0x8B && (data[at + 3] & 0x04) != 0 &&
           data[at + 10] == 6 && data[at + 11] == 0 && data[at + 12] == 'B' && data[at + 13] == 'C' &&
           data[at + 14] == 2 && data[at + 15] == 0) {
        const std::size_t block = static_cast<std::size_t>(data[at + 16] | data[at + 17] << 8) + 1;
        if (block < 18 + kMemberTrailerBytes || at + block > size) break;
        total += little_endian_32(data + at + block - 4);
        at += block;
    }
    if (at == size) return total;
    return little_endian_32(data + size - 4);
}

// Whether a member's optional header checksum (FHCRC: the low 16 bits of the
// CRC-32 of the header bytes before it) holds. libdeflate skips that field
// without checking it; zlib refuses a member whose header sum is wrong, and so
// do we. Called only on a member libdeflate unpacked, so the header is whole.
bool header_checksum_holds(std::string_view member) noexcept {
    const auto* data = reinterpret_cast<const unsigned char*>(member.data());
    const unsigned flags = data[3];
    if ((flags & 0x02) == 0) return true;
    std::size_t at = kMemberHeaderBytes;
    if ((flags & 0x04) != 0) at += 2 + (static_cast<std::size_t>(data[at]) | static_cast<std::size_t>(data[at + 1]) << 8);
    for (const unsigned zero_terminated : {0x08u, 0x10u}) {  // FNAME, FCOMMENT
        if ((flags & zero_terminated) == 0) continue;
        while (at < member.size() && data[at] != 0) ++at;
        ++at;
    }
    if (at + 2 > member.size()) return false;
    const auto sum = static_cast<unsigned>(crc32(0L, data, static_cast<uInt>(at))) & 0xFFFFu;
    return sum == (static_cast<unsigned>(data[at]) | static_cast<unsigned>(data[at + 1]) << 8);
}

// zlib's inflate over one gzip member at a time, into a scratch buffer that
// keeps nothing: enough to find where a member ends, what it unpacks to and
// what is wrong with it.
class ScratchInflater {
public:
    ScratchInflater() : scratch_(std::make_unique<unsigned char[]>(kScratch)) {
        if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
    }
    ~ScratchInflater() { inflateEnd(&stream_); }
    ScratchInflater(const ScratchInflater&) = delete;
    ScratchInflater& operator=(const ScratchInflater&) = delete;

    // Reads the member at the start of `stored` to its end or its damage;
    // `took(bytes)` hears of every piece unpacked and stops the reading by
    // returning false. Returns inflate's last status (Z_OK when stopped).
    template <typename Took>
    int read_member(std::string_view stored, Took took) {
        inflateReset(&stream_);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
        stream_.avail_in = 0;
        left_ = stored.size();
        int status = Z_OK;
        do {
            // avail_in is 32 bits wide: feed the data in slices.
            if (stream_.avail_in == 0 && left_ > 0) {
                stream_.avail_in = static_cast<uInt>(std::min<std::size_t>(left_, 1u << 30));
                left_ -= stream_.avail_in;
            }
            stream_.next_out = scratch_.get();
            stream_.avail_out = kScratch;
            status = inflate(&stream_, Z_NO_FLUSH);
            if (!took(kScratch - stream_.avail_out)) return Z_OK;
        } while (status == Z_OK || (status == Z_BUF_ERROR && (stream_.avail_in > 0 || left_ > 0)));
        return status;
    }
    // The bytes of the member read last, up to where the reading stopped.
    std::size_t consumed(std::string_view stored) const noexcept { return stored.size() - left_ - stream_.avail_in; }
    const char* message() const noexcept { return stream_.msg; }

private:
    static constexpr uInt kScratch = 1 << 16;
    z_stream stream_{};
    std::unique_ptr<unsigned char[]> scratch_;
    std::size_t left_ = 0;
};

// What is wrong with the member that starts at `stored`, as zlib finds it.
std::string damage_of_member(std::string_view stored) {
    ScratchInflater inflater;
    const int status = inflater.read_member(stored, [](std::size_t) { return true; });
    const char* message = inflater.message();
    if (status == Z_BUF_ERROR) {
        return "truncated gzip data (the file ends inside a compressed member; an incomplete download?)";
    }
    if (status != Z_DATA_ERROR || message == nullptr) return "damaged gzip data";
    if (std::strcmp(message, "incorrect data check") == 0) {
        return "gzip CRC mismatch (the unpacked data is not what was packed: the file is damaged)";
    }
    if (std::strcmp(message, "incorrect length check") == 0) {
        return "gzip length mismatch (the unpacked data is not what was packed: the file is damaged)";
    }
    return std::string("corrupt gzip data (") + message + ")";
}

// The exact unpacked size of every member in turn, counted without keeping
// a byte, or nothing once it passes `limit`. Damage and trailing bytes end
// the count where they start: the unpacking reports them.
std::optional<std::uint64_t> unpacked_size(std::string_view stored, std::uint64_t limit) {
    ScratchInflater inflater;
    std::uint64_t total = 0;
    std::size_t at = 0;
    while (at < stored.size() && starts_as_gzip(stored.substr(at))) {
        const std::string_view member = stored.substr(at);
        const int status = inflater.read_member(member, [&](std::size_t bytes) {
            total += bytes;
            return total <= limit;
        });
        if (total > limit) return std::nullopt;
        if (status != Z_STREAM_END) break;
        at += inflater.consumed(member);
    }
    return total;
}

}  // namespace

bool starts_as_gzip(std::string_view stored) noexcept {
    return stored.size() >= 2 && static_cast<unsigned char>(stored[0]) == 0x1F &&
           static_cast<unsigned char>(stored[1]) == 0x8B;
}

FileBytes decompress_gzip(std::string_view stored, const std::string& name, std::uint64_t limit) {
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) throw std::bad_alloc();
    auto too_big = [&] {
        return InputError(name + ": unpacks to more than " + size_text(limit) +
                          " (the limit on decompressed input; a larger one is set with --max-input-size)");
    };

    // Deflate packs at most 1032 bytes into one: a size field that announces
    // more is a lie, and no reason to reserve that much.
    const std::uint64_t possible = std::uint64_t{stored.size()} * 1032 + (1 << 16);
    const std::uint64_t capacity =
        std::min({std::max<std::uint64_t>(announced_size(stored), 1 << 16), possible, limit});
    FileBytes text(static_cast<std::size_t>(capacity));
    std::size_t filled = 0;
    std::size_t at = 0;
    bool size_counted = false;
    do {
        if (!starts_as_gzip(stored.substr(at))) {
            throw InputError(name + ": " + std::to_string(stored.size() - at) +
                             " bytes of trailing garbage after the gzip data (from byte " + std::to_string(at) +
                             " on)");
        }
        std::size_t member_in = 0;
        std::size_t member_out = 0;
        const libdeflate_result result =
            libdeflate_gzip_decompress_ex(decompressor.get(), stored.data() + at, stored.size() - at,
                                          text.data() + filled, text.size() - filled, &member_in, &member_out);
        if (result == LIBDEFLATE_INSUFFICIENT_SPACE && !size_counted) {
            // The first guess was short (several members, or one of 4 GiB
            // and more). Rather than grow the buffer, which would hold the
            // old and the new copy at once, count the whole size without
            // keeping anything, then unpack once more into a buffer of
            // exactly that size: the most held at once is the text itself.
            const std::optional<std::uint64_t> total = unpacked_size(stored, limit);
            if (!total) throw too_big();
            FileBytes().swap(text);
            text.resize(static_cast<std::size_t>(*total));
            size_counted = true;
            filled = 0;
            at = 0;
            continue;
        }
        if (result != LIBDEFLATE_SUCCESS || !header_checksum_holds(stored.substr(at, member_in))) {
            throw InputError(name + ": " + damage_of_member(stored.substr(at)));
        }
        filled += member_out;
        at += member_in;
    } while (at < stored.size());
    text.resize(filled);
    if (text.capacity() - filled > filled / 4) text.shrink_to_fit();  // a guess far too high
    return text;
}

}  // namespace ppi
