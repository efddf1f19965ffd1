// The console transcript: every phase appends its section here. Text is
// buffered and handed to the sink in large blocks; a disabled transcript
// (quiet runs) formats nothing at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace ppi {

class Transcript {
public:
    // Collects into memory only (tests read it with str()).
    Transcript() = default;
    // Streams to sink (stdout in a run); nullptr with enabled=false prints nothing.
    Transcript(std::FILE* sink, bool enabled) : sink_(sink), enabled_(enabled) {}
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;
    ~Transcript();

    bool enabled() const noexcept { return enabled_; }

    void text(std::string_view piece) {
        if (!enabled_) return;
        buffer_.append(piece);
        if (sink_ && buffer_.size() >= kBlock) flush();
    }
    // "%d"
    void integer(std::int64_t value);
    // "%f" of a single-precision value widened to double.
    void real(float value);

    // Hands buffered text to the sink; false when writing failed.
    bool flush();
    // What has been collected so far (memory-only transcripts).
    const std::string& str() const noexcept { return buffer_; }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::FILE* sink_ = nullptr;
    bool enabled_ = true;
    bool failed_ = false;
    std::string buffer_;
};

}  // namespace ppi
