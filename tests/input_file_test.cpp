// Reading inputs however they are stored: the text read_file hands over must
// be, byte for byte, the text that was packed or encoded, whatever the
// storage; damage and misuse give one exact message naming the file.
// Archives are made at test time by zlib, libzip and the gzip and bgzip
// programs (Debian's gzip and tabix packages).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive_fixtures.hpp"
#include "io/input_file.hpp"
#include "io/size_text.hpp"
#include "io/input_error.hpp"
#include "scratch_files.hpp"

namespace {

using ppi::testing::gzip_of;
using ppi::testing::read_bytes;
using ppi::testing::ScratchDir;
using ppi::testing::utf16_of;
using ppi::testing::write_bytes;
using ppi::testing::zip_of;

std::string as_string(const ppi::FileBytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Lines "P<i> Q<i>" up to about `size` bytes: enough to span many BGZF blocks
// (64 KiB each) and to make the size guesses of the reader wrong.
std::string pairs_text(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += "P" + std::to_string(i) + "\tQ" + std::to_string(i * 7 % 1000) + "\n";
    return text;
}

// Runs a shell command; the test fails when it does.
void shell(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string message_of(const std::string& path, const ppi::InputLimits& limits = {}) {
    try {
        ppi::read_file(path, limits);
    } catch (const ppi::InputError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ReadInput, EveryStorageGivesTheSameText) {
    ScratchDir dir;
    const std::string text = pairs_text(300'000);
    const std::string thirds[] = {text.substr(0, 100'000), text.substr(100'000, 150'000), text.substr(250'000)};
    write_bytes(dir.file("plain.txt"), text);
    shell("gzip -c " + dir.file("plain.txt") + " > " + dir.file("gzip.gz"));
    shell("bgzip -c " + dir.file("plain.txt") + " > " + dir.file("bgzf.gz"));
    struct Case {
        const char* what;
        std::string stored;  // written to the file "input"
    };
    const Case cases[] = {
        {"plain", text},
        {"gzip, as the gzip program writes it", read_bytes(dir.file("gzip.gz"))},
        // The last member is the shortest: its size field is a poor guess of the whole.
        {"three gzip members", gzip_of(thirds[0]) + gzip_of(thirds[1], 1) + gzip_of(thirds[2], 9)},
        {"BGZF, as bgzip writes it (blocks of 64 KiB and an empty last member)", read_bytes(dir.file("bgzf.gz"))},
        {"an empty gzip member first", gzip_of("") + gzip_of(text)},
        {"zip, deflated", zip_of({{"pairs.txt", text}})},
        {"zip, stored", zip_of({{"pairs.txt", text}}, true)},
        {"zip with a folder and macOS metadata", zip_of({{"data/", ""}, {"__MACOSX/._pairs.txt", "meta"}, {"data/pairs.txt", text}})},
        {"UTF-16 little endian with its mark", utf16_of(text, true, true)},
        {"UTF-16 big endian with its mark", utf16_of(text, false, true)},
        {"UTF-8 mark inside gzip", gzip_of("\xEF\xBB\xBF" + text)},
        {"UTF-16 inside gzip", gzip_of(utf16_of(text, true, true))},
    };
    for (const Case& c : cases) {
        write_bytes(dir.file("input"), c.stored);
        EXPECT_EQ(as_string(ppi::read_file(dir.file("input"))), text) << c.what;
    }
}

TEST(ReadInput, UnicodeBeyondAsciiDecodesAsIconvDoes) {
    ScratchDir dir;
    // Complex Portal names hold such characters; U+1F600 needs a surrogate pair.
    const std::string utf8 = "CPX-1\tSMAD2\xE2\x80\x93SMAD3 \xCE\xB2 \xE2\x80\x99\xF0\x9F\x98\x80\n";
    write_bytes(dir.file("utf8.txt"), utf8);
    shell("printf '\\377\\376' > " + dir.file("le.txt") + " && iconv -f UTF-8 -t UTF-16LE " + dir.file("utf8.txt") +
          " >> " + dir.file("le.txt"));
    shell("printf '\\376\\377' > " + dir.file("be.txt") + " && iconv -f UTF-8 -t UTF-16BE " + dir.file("utf8.txt") +
          " >> " + dir.file("be.txt"));
    EXPECT_EQ(as_string(ppi::read_file(dir.file("le.txt"))), utf8);
    EXPECT_EQ(as_string(ppi::read_file(dir.file("be.txt"))), utf8);
}

TEST(ReadInput, SummaryNamesTheStorage) {
    ScratchDir dir;
    const std::string gz = gzip_of("A B\n");
    const std::string zip = zip_of({{"a.txt", "A B\n"}, {"b.txt", "C D\n"}});
    write_bytes(dir.file("pairs.gz"), gz);
    write_bytes(dir.file("pairs.zip"), zip);
    write_bytes(dir.file("plain.txt"), "A B\n");
    struct Case {
        std::string path;
        std::uint64_t size;
        const char* compression;
        const char* member;
    };
    const Case cases[] = {
        {dir.file("plain.txt"), 4, "none", ""},
        {dir.file("pairs.gz"), gz.size(), "gzip", ""},
        {dir.file("pairs.zip") + ":b.txt", zip.size(), "zip", "b.txt"},
    };
    for (const Case& c : cases) {
        ppi::InputSummary summary;
        ppi::read_file(c.path, {}, &summary);
        EXPECT_EQ(summary.path, c.path);
        EXPECT_EQ(summary.size_bytes, c.size) << c.path;
        EXPECT_EQ(summary.compression, c.compression) << c.path;
        EXPECT_EQ(summary.member, c.member) << c.path;
    }
}

TEST(ReadInput, ArchiveMemberAfterAColonUnlessTheWholeNameIsAFile) {
    ScratchDir dir;
    write_bytes(dir.file("set.zip"), zip_of({{"a.txt", "A B\n"}, {"dir/b:c.txt", "C D\n"}}));
    write_bytes(dir.file("set.zip:a.txt"), "the file of that whole name\n");
    EXPECT_EQ(as_string(ppi::read_file(dir.file("set.zip:a.txt"))), "the file of that whole name\n");
    // A member name may hold a colon and a folder.
    EXPECT_EQ(as_string(ppi::read_file(dir.file("set.zip:dir/b:c.txt"))), "C D\n");
    EXPECT_TRUE(ppi::file_exists(dir.file("set.zip:dir/b:c.txt")));
    EXPECT_TRUE(ppi::file_exists(dir.file("set.zip:missing.txt")));  // reading it says what is missing
    EXPECT_FALSE(ppi::file_exists(dir.file("none.zip:a.txt")));
    EXPECT_EQ(message_of(dir.file("set.zip:missing.txt")),
              dir.file("set.zip") + ": the zip archive holds no file 'missing.txt' (it holds 'a.txt', 'dir/b:c.txt')");
}

TEST(ReadInput, ManyMembersAreListedAndCut) {
    ScratchDir dir;
    std::vector<ppi::testing::ZipEntry> entries;
    for (int i = 1; i <= 10; ++i) entries.push_back({"organism-" + std::to_string(i) + ".txt", "A B\n"});
    write_bytes(dir.file("all.zip"), zip_of(entries));
    EXPECT_EQ(message_of(dir.file("all.zip")),
              dir.file("all.zip") +
                  ": the zip archive holds 10 files ('organism-1.txt', 'organism-2.txt', 'organism-3.txt', "
                  "'organism-4.txt', 'organism-5.txt', 'organism-6.txt', 'organism-7.txt', 'organism-8.txt', ... "
                  "(2 more)); name the one to read as '" +
                  dir.file("all.zip") + ":organism-1.txt'");
}

TEST(ReadInput, LimitOnUnpackedSize) {
    ScratchDir dir;
    const std::string text = pairs_text(200'000);
    write_bytes(dir.file("pairs.gz"), gzip_of(text.substr(0, 50'000)) + gzip_of(text.substr(50'000)));
    write_bytes(dir.file("pairs.zip"), zip_of({{"pairs.txt", text}}));
    // Exactly the limit is allowed; one byte less is not.
    for (const char* name : {"pairs.gz", "pairs.zip"}) {
        EXPECT_EQ(ppi::read_file(dir.file(name), {text.size()}).size(), text.size()) << name;
        const std::string shown = std::string(name) == "pairs.zip" ? dir.file(name) + ":pairs.txt" : dir.file(name);
        EXPECT_EQ(message_of(dir.file(name), {text.size() - 1}),
                  shown + ": unpacks to more than " + std::to_string(text.size() - 1) +
                      " bytes (the limit on decompressed input; a larger one is set with --max-input-size)")
            << name;
    }
    // A plain file is no archive: the limit is not about it.
    write_bytes(dir.file("plain.txt"), text);
    EXPECT_EQ(ppi::read_file(dir.file("plain.txt"), {16}).size(), text.size());
}

TEST(ReadInput, SizeFieldThatLies) {
    ScratchDir dir;
    const std::string text = pairs_text(10'000);
    std::string packed = gzip_of(text);
    // The last four bytes hold the unpacked size: claim 4 GiB - 1.
    for (std::size_t i = packed.size() - 4; i < packed.size(); ++i) packed[i] = '\xFF';
    write_bytes(dir.file("lie.gz"), packed);
    EXPECT_EQ(message_of(dir.file("lie.gz")),
              dir.file("lie.gz") + ": gzip length mismatch (the unpacked data is not what was packed: the file is damaged)");
}

TEST(SizeText, ParsesUnitsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {"1", 1},
        {"4096", 4096},
        {"1K", 1024},
        {"1k", 1024},
        {"2KiB", 2048},
        {"3MB", 3u << 20},
        {"8G", std::uint64_t{8} << 30},
        {"1.5G", std::uint64_t{3} << 29},
        {"1T", std::uint64_t{1} << 40},
        {"10B", 10},
        {"0", std::nullopt},
        {"0.5", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"G", std::nullopt},
        {"8 G", std::nullopt},
        {" 8G", std::nullopt},
        {"8X", std::nullopt},
        {"8GG", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e30", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ppi::parse_size(c.text), c.bytes) << c.text;
    EXPECT_EQ(ppi::size_text(std::uint64_t{8} << 30), "8 GiB");
    EXPECT_EQ(ppi::size_text(1536), "1536 bytes");
    EXPECT_EQ(ppi::size_text(3u << 20), "3 MiB");
    EXPECT_EQ(ppi::size_text(1), "1 byte");
}

}  // namespace
