// Reading compressed inputs. Run with benchmark options, it compares the two
// gzip decoders that Debian offers on the same data: libdeflate, which the
// program uses, and zlib's streaming inflate (the choice is made on these
// figures). Run as `input_reading_bench --read FILE`, it reads FILE as the
// program reads any input (unpacked, decoded, checked) and walks its words,
// then prints the word count: a whole process that bench/run_bench.sh times
// against `gzip -dc FILE | wc -w`.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "io/gzip_data.hpp"
#include "io/input_file.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace {

// 16 MB of interaction pairs, as the generated network of 1M interactions
// holds, and its gzip member at gzip's default level.
struct Packed {
    std::string text;
    std::string gzip;
};

const Packed& packed_pairs() {
    static const Packed packed = [] {
        Packed made;
        std::uint32_t state = 2463534242u;
        while (made.text.size() < (16u << 20)) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            made.text += "P" + std::to_string(state % 20000) + "\tP" + std::to_string((state >> 15) % 20000) + "\n";
        }
        uLongf size = compressBound(static_cast<uLong>(made.text.size())) + 32;
        made.gzip.resize(size);
        z_stream stream{};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        stream.next_in = reinterpret_cast<Bytef*>(made.text.data());
        stream.avail_in = static_cast<uInt>(made.text.size());
        stream.next_out = reinterpret_cast<Bytef*>(made.gzip.data());
        stream.avail_out = static_cast<uInt>(made.gzip.size());
        deflate(&stream, Z_FINISH);
        made.gzip.resize(stream.total_out);
        deflateEnd(&stream);
        return made;
    }();
    return packed;
}

// The program's decoder: libdeflate, a whole member per call.
void gzip_libdeflate(benchmark::State& state) {
    const Packed& packed = packed_pairs();
    for (auto _ : state) {
        ppi::FileBytes text = ppi::decompress_gzip(packed.gzip, "bench", ppi::kDefaultMaxInputSize);
        if (text.size() != packed.text.size()) state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(packed.text.size()));
}
BENCHMARK(gzip_libdeflate)->Unit(benchmark::kMillisecond);

// The same with zlib, as a streaming reader would do it: inflate into a
// buffer that doubles, sized first from the gzip size field.
void gzip_zlib(benchmark::State& state) {
    const Packed& packed = packed_pairs();
    for (auto _ : state) {
        ppi::FileBytes text(packed.text.size());
        z_stream stream{};
        inflateInit2(&stream, 16 + MAX_WBITS);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.gzip.data()));
        stream.avail_in = static_cast<uInt>(packed.gzip.size());
        int status = Z_OK;
        while (status == Z_OK) {
            if (stream.total_out == text.size()) text.resize(text.size() * 2);
            stream.next_out = reinterpret_cast<Bytef*>(text.data() + stream.total_out);
            stream.avail_out = static_cast<uInt>(text.size() - stream.total_out);
            status = inflate(&stream, Z_NO_FLUSH);
        }
        text.resize(stream.total_out);
        inflateEnd(&stream);
        if (status != Z_STREAM_END || text.size() != packed.text.size()) state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(packed.text.size()));
}
BENCHMARK(gzip_zlib)->Unit(benchmark::kMillisecond);

// --read FILE: the process that run_bench.sh times.
int read_and_count(const char* path) {
    try {
        const ppi::FileBytes bytes = ppi::read_file(path);
        ppi::WordReader words(std::string_view(bytes.data(), bytes.size()));
        std::size_t count = 0;
        while (!words.next().empty()) ++count;
        std::printf("%zu\n", count);
        return 0;
    } catch (const ppi::InputError& error) {
        std::fprintf(stderr, "input_reading_bench: %s\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) return read_and_count(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
