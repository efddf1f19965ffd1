// Reading input files: the byte-order mark, names as messages show them, and
// what counts as an existing file.
#include <gtest/gtest.h>

#include "scratch_files.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace {

namespace fs = std::filesystem;

// Copies the bytes into a string, so that EXPECT_EQ can compare them with a literal and print both
// sides when a case fails.
std::string as_string(const ppi::FileBytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Each case gives the bytes before and after; a whole three-byte mark as the very first bytes is
// removed, and only that one mark, so a second mark right after it stays as data.
TEST(DropByteOrderMark, OnlyOneMarkAtTheVeryStart) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF" "A B\n", "A B\n"},
        {"\xEF\xBB", "\xEF\xBB"},                            // not a whole mark
        {" \xEF\xBB\xBF" "A", " \xEF\xBB\xBF" "A"},          // not at the start
        {"A\n\xEF\xBB\xBF" "B", "A\n\xEF\xBB\xBF" "B"},      // nor at the start of a line
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "A", "\xEF\xBB\xBF" "A"},  // a second mark is data
        {"\xFF\xFE" "A", "\xFF\xFE" "A"},                    // UTF-16 is not recognised
    };
    for (const Case& c : cases) {
        ppi::FileBytes bytes(c.in.begin(), c.in.end());
        ppi::drop_byte_order_mark(bytes);
        // The input goes through printable_name for the failure message, so the marks and other
        // stray bytes in a case show as escapes.
        EXPECT_EQ(as_string(bytes), c.out) << ppi::printable_name(c.in);
    }
}

// The cases cover escaped control bytes, C1 controls and malformed or out-of-range sequences, kept
// valid multibyte characters, and the 60-byte cut. A character that starts before the cut is kept
// whole, and the suffix gives the name's full length in bytes.
TEST(PrintableName, ControlAndStrayBytesAreEscapedValidUtf8IsKept) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "YAL001C", "YAL001C"},
        {"tab", "a\tb", "a\\x09b"},
        {"escape sequence", "\x1B[31m", "\\x1B[31m"},
        {"delete", "\x7F", "\\x7F"},
        {"NUL", std::string(1, '\0'), "\\x00"},
        {"two-byte letters", "Gr\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F"},
        {"no-break space, the first character after the C1 controls", "\xC2\xA0", "\xC2\xA0"},
        {"C1 control NEL", "\xC2\x85", "\\xC2\\x85"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"euro sign", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"never a lead byte", "\xF5", "\\xF5"},
        {"lone continuation byte", "\x80" "A", "\\x80A"},
        {"cut short at the end", "ab\xE2\x82", "ab\\xE2\\x82"},
        {"60 bytes are shown whole", std::string(60, 'N'), std::string(60, 'N')},
        {"61 bytes are cut", std::string(61, 'N'), std::string(60, 'N') + "... (61 bytes)"},
        // A character that starts within the first 60 bytes is shown whole.
        {"character across the cut", std::string(59, 'N') + "\xE2\x82\xAC",
         std::string(59, 'N') + "\xE2\x82\xAC"},
        {"character after the cut", std::string(60, 'N') + "\xE2\x82\xAC",
         std::string(60, 'N') + "... (63 bytes)"},
    };
    // c.what names the failing case, since several shown values differ only in escaped bytes.
    for (const Case& c : cases) EXPECT_EQ(ppi::printable_name(c.name), c.shown) << c.what;
}

using TempDir = ppi::testing::ScratchDir;

TEST(ReadFile, DropsTheByteOrderMark) {
    TempDir dir;
    const std::string path = dir.file("ppi.txt");
    // The carriage return must survive: read_file drops only the leading mark and leaves line
    // endings alone.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF" "A B\r\n";
    EXPECT_EQ(as_string(ppi::read_file(path)), "A B\r\n");
}

// Both failures must throw InputError whose message quotes the path and then gives the system's
// reason text.
TEST(ReadFile, DirectoryAndMissingFileNameTheFileAndTheReason) {
    TempDir dir;
    fs::create_directory(dir.file("go.txt"));
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("go.txt"), "cannot read '" + dir.file("go.txt") + "': Is a directory"},
        {dir.file("none.txt"), "cannot read '" + dir.file("none.txt") + "': No such file or directory"},
    };
    for (const Case& c : cases) {
        try {
            ppi::read_file(c.path);
            // This runs only if read_file returned normally, so the test fails and names the path
            // instead of passing silently.
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const ppi::InputError& error) {
            // The whole message is compared, so any change to its wording or quoting breaks this
            // test.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(FileExists, ABrokenLinkExistsAMissingFileDoesNot) {
    TempDir dir;
    std::ofstream(dir.file("present.txt")) << "A B\n";
    // The target is relative and never created, so the link is dangling.
    fs::create_symlink("nowhere.txt", dir.file("broken.txt"));
    EXPECT_TRUE(ppi::file_exists(dir.file("present.txt")));
    // A dangling link counts as existing.
    EXPECT_TRUE(ppi::file_exists(dir.file("broken.txt")));
    // Only a path with no entry at all counts as missing.
    EXPECT_FALSE(ppi::file_exists(dir.file("missing.txt")));
    // A path through a file is no missing file either: reading it reports why.
    EXPECT_TRUE(ppi::file_exists(dir.file("present.txt/inner.txt")));
}

}  // namespace
