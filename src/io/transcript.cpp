#include "io/transcript.hpp"

#include <charconv>

namespace ppi {

Transcript::~Transcript() { flush(); }

void Transcript::integer(std::int64_t value) {
    if (!enabled_) return;
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    text(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void Transcript::real(float value) {
    if (!enabled_) return;
    // printf itself, so that every value (NaN and infinity included) reads
    // exactly as the C library prints it.
    char digits[400];
    int length = std::snprintf(digits, sizeof digits, "%f", static_cast<double>(value));
    text(std::string_view(digits, static_cast<std::size_t>(length)));
}

bool Transcript::flush() {
    if (!sink_ || buffer_.empty()) return !failed_;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), sink_) != buffer_.size()) failed_ = true;
    buffer_.clear();
    if (std::fflush(sink_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace ppi
