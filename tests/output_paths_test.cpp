// Output paths: what each kind of path receives and what stays of it. A file
// is replaced through a temporary file and keeps its permissions; a link is
// followed and stays a link; a FIFO, a socket, an open descriptor and
// standard output are written in place. Then the built binary with such
// outputs, and with inputs that are no regular files (a pipe on standard
// input, /dev/stdin, a FIFO). Every path written to is made in the test's
// own scratch directory, or is a /dev/fd/N or /proc/self/fd/N name of a pipe
// the test made: never one of the system's /dev entries, which a broken
// writer would replace.
#include <gtest/gtest.h>

#include "binary_runner.hpp"
#include "output_test_support.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "output/atomic_file.hpp"
#include "output/output_error.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;
using Entries = std::vector<std::string>;

const std::string kContent = "\n\n\tA\tB\n\n\tC\tD\tE";

using ppi::testing::output_error_of;

mode_t mode_of(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode;
}

std::vector<std::string> entries_of(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Everything a descriptor yields until its end.
std::string drain(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// A reader of a FIFO, there before the writer comes (so that the writer's
// open does not wait) and reading only once the writer is done, so that a
// writer that never comes gives an empty read instead of a test that hangs.
// What is written must fit the pipe's buffer (64 KiB), as here.
class FifoReader {
public:
    explicit FifoReader(const fs::path& fifo) : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {}
    ~FifoReader() {
        if (fd_ >= 0) close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    bool opened() const { return fd_ >= 0; }
    std::string received() {
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return drain(fd_);
    }

private:
    int fd_;
};

// ---------------------------------------------------------------- the writer

TEST(WriteOutput, LinksAreFollowedTheFileTheyLeadToIsReplacedAndTheLinksStay) {
    ScratchDir scratch;
    const fs::path here = scratch.make("here");
    const fs::path there = scratch.make("there");
    write_bytes(there / "real.txt", "former");
    // A relative link leads from its own directory, not from the working one;
    // a chain of two links leads to the same file.
    fs::create_symlink("../there/real.txt", here / "link.txt");
    fs::create_symlink("link.txt", here / "second.txt");
    for (const char* name : {"link.txt", "second.txt"}) {
        SCOPED_TRACE(name);
        ppi::write_file_atomically((here / name).string(), kContent + name);
        EXPECT_EQ(read_bytes(there / "real.txt"), kContent + name);
        EXPECT_TRUE(S_ISLNK(mode_of(here / "link.txt")));
        EXPECT_EQ(fs::read_symlink(here / "link.txt"), "../there/real.txt");
        EXPECT_EQ(fs::read_symlink(here / "second.txt"), "link.txt");
        // The temporary file was made beside the file, and is gone.
        EXPECT_EQ(entries_of(there), Entries{"real.txt"});
        EXPECT_EQ(entries_of(here), (Entries{"link.txt", "second.txt"}));
    }
}

TEST(WriteOutput, ALinkThatLeadsNowhereIsWrittenThrough) {
    ScratchDir scratch;
    fs::create_symlink("made.txt", scratch.path() / "link.txt");
    ppi::write_file_atomically(scratch.file("link.txt"), kContent);
    EXPECT_EQ(read_bytes(scratch.path() / "made.txt"), kContent);
    EXPECT_EQ(fs::read_symlink(scratch.path() / "link.txt"), "made.txt");

    // Into a directory that does not exist: the message shows where it leads.
    fs::create_symlink("missing/made.txt", scratch.path() / "nowhere.txt");
    EXPECT_EQ(output_error_of([&] { ppi::write_file_atomically(scratch.file("nowhere.txt"), kContent); }),
              "cannot write '" + scratch.file("nowhere.txt") + "' (a link to '" + scratch.file("missing/made.txt") +
                  "'): No such file or directory");
    EXPECT_EQ(entries_of(scratch.path()), (Entries{"link.txt", "made.txt", "nowhere.txt"}));
}

TEST(WriteOutput, AReplacedFileKeepsItsPermissions) {
    // Set-id bits included: the mode is given back after the owner.
    for (const mode_t mode : {0600, 0640, 0755, 0444, 02750, 0604}) {
        SCOPED_TRACE(mode);
        ScratchDir scratch;
        const fs::path path = scratch.path() / "results.txt";
        write_bytes(path, "former");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ppi::write_file_atomically(path.string(), kContent);
        EXPECT_EQ(read_bytes(path), kContent);
        EXPECT_EQ(mode_of(path) & 07777, mode);
    }
}

TEST(WriteOutput, AReplacedFileKeepsItsOwnerAndGroupWhenRootReplacesIt) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    ScratchDir scratch;
    const fs::path path = scratch.path() / "results.txt";
    write_bytes(path, "former");
    ASSERT_EQ(chown(path.c_str(), ppi::testing::kNobody, ppi::testing::kNobody), 0);
    ASSERT_EQ(chmod(path.c_str(), 02640), 0);
    ppi::write_file_atomically(path.string(), kContent);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ppi::testing::kNobody);
    EXPECT_EQ(info.st_gid, ppi::testing::kNobody);
    EXPECT_EQ(info.st_mode & 07777, 02640u);  // set after the owner, which would clear the set-group-id bit
}

TEST(WriteOutput, ANewFileGetsTheUsualModeUnderTheUmask) {
    ScratchDir scratch;
    const mode_t former = umask(027);
    ppi::write_file_atomically(scratch.file("new.txt"), kContent);
    umask(former);
    EXPECT_EQ(mode_of(scratch.path() / "new.txt") & 07777, 0640u);
}

TEST(WriteOutput, AFifoIsWrittenInPlaceAndStaysAFifo) {
    ScratchDir scratch;
    const fs::path fifo = scratch.path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(output_error_of([&] { ppi::check_writable(fifo.string()); }), "");  // does not wait for a reader
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.opened());
    ppi::write_file_atomically(fifo.string(), kContent);
    EXPECT_EQ(reader.received(), kContent);
    EXPECT_TRUE(S_ISFIFO(mode_of(fifo)));
    EXPECT_EQ(scratch.entries(), Entries{"pipe"});
}

TEST(WriteOutput, ASocketIsConnectedToAndStaysASocket) {
    ScratchDir scratch;
    const fs::path path = scratch.path() / "socket";
    // Accepted only after the write: a connection waits in the backlog, and
    // a writer that never connects gives no connection rather than a hang.
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    ppi::write_file_atomically(path.string(), kContent);
    const int connection = accept(listener, nullptr, nullptr);
    EXPECT_GE(connection, 0) << "no connection";
    if (connection >= 0) {
        EXPECT_EQ(drain(connection), kContent);
        close(connection);
    }
    close(listener);
    EXPECT_TRUE(S_ISSOCK(mode_of(path)));
}

TEST(WriteOutput, ADescriptorPathWritesToThatDescriptor) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        SCOPED_TRACE(prefix);
        ppi::write_file_atomically(prefix + std::to_string(ends[1]), kContent);
    }
    close(ends[1]);
    EXPECT_EQ(drain(ends[0]), kContent + kContent);
    close(ends[0]);
}

TEST(WriteOutput, AFailedWriteInPlaceNamesThePath) {
    // A pipe whose reader is gone: EPIPE, reported, rather than SIGPIPE ending the program.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    EXPECT_EQ(output_error_of([&] { ppi::write_file_atomically(path, kContent); }),
              "cannot write '" + path + "': Broken pipe");
    close(ends[1]);

    // A descriptor open for reading only, or not open at all.
    const int reading = open("/proc/self/stat", O_RDONLY);
    ASSERT_GE(reading, 0);
    const std::string read_only = "/dev/fd/" + std::to_string(reading);
    EXPECT_EQ(output_error_of([&] { ppi::check_writable(read_only); }),
              "cannot write '" + read_only + "': Bad file descriptor");
    EXPECT_EQ(output_error_of([&] { ppi::write_file_atomically(read_only, kContent); }),
              "cannot write '" + read_only + "': Bad file descriptor");
    close(reading);
    EXPECT_EQ(output_error_of([&] { ppi::write_file_atomically(read_only, kContent); }),
              "cannot write '" + read_only + "': Bad file descriptor");
}

// ---------------------------------------------------------------- whole runs

// Two 5-cliques (see output_test_support.hpp).
const std::string& kPpi = ppi::testing::kTwoCliquesPpi;
const std::string& kGo = ppi::testing::kTwoCliquesGo;
const std::string kReference = "A B C\nY1 Y2\n";

fs::path fixture(const ScratchDir& scratch) {
    const fs::path work = scratch.make("work");
    write_bytes(work / "ppi.txt", kPpi);
    write_bytes(work / "go.txt", kGo);
    write_bytes(work / "truecomplex.txt", kReference);
    return work;
}

struct CleanRun {
    std::string transcript;
    std::string results;
    std::string table;
};

// The plain run with its outputs in regular files: what the other runs must match.
const CleanRun& clean_run() {
    static const CleanRun run = [] {
        ScratchDir scratch;
        const fs::path work = fixture(scratch);
        const Outcome outcome = run_binary(work, {"--tsv", "table.tsv"});
        if (outcome.status != 0 || !outcome.err.empty()) throw std::runtime_error("the clean fixture fails");
        return CleanRun{outcome.out, read_bytes(work / "results.txt"), read_bytes(work / "table.tsv")};
    }();
    return run;
}

TEST(OutputPaths, StandardOutputTakesAnOutputInQuietRuns) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    const Outcome results = run_binary(work, {"-q", "-o", "-"});
    EXPECT_EQ(results.status, 0);
    EXPECT_EQ(results.out, clean_run().results);
    const Outcome table = run_binary(work, {"-q", "--tsv", "-"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out, clean_run().table);
    EXPECT_FALSE(fs::exists(work / "-"));
}

// /dev/stdout is a link to /proc/self/fd/1; a link of the same kind made
// here stands for it, so that a broken program replaces only the copy.
TEST(OutputPaths, ALinkToStandardOutputFollowsTheTranscriptAndStaysALink) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    fs::create_symlink("/proc/self/fd/1", work / "stdout");
    const Outcome run = run_binary(work, {"--tsv", "stdout"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Standard output here is a file: the table goes on from where the
    // transcript ended, through the same descriptor.
    EXPECT_EQ(run.out, clean_run().transcript + clean_run().table);
    EXPECT_TRUE(S_ISLNK(mode_of(work / "stdout")));
    EXPECT_EQ(fs::read_symlink(work / "stdout"), "/proc/self/fd/1");
}

TEST(OutputPaths, AFifoReceivesTheResultsAndStaysAFifo) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    ASSERT_EQ(mkfifo((work / "results.fifo").c_str(), 0600), 0);
    FifoReader reader(work / "results.fifo");
    ASSERT_TRUE(reader.opened());
    const Outcome run = run_binary(work, {"-q", "-o", "results.fifo"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(reader.received(), clean_run().results);
    EXPECT_TRUE(S_ISFIFO(mode_of(work / "results.fifo")));
    EXPECT_EQ(entries_of(work), (Entries{"go.txt", "ppi.txt", "results.fifo", "truecomplex.txt"}));
}

// Inputs that are no regular file read as the files do: a pipe on standard
// input, named "-" or /dev/stdin, and a FIFO fed while the program reads.
struct UnusualInput {
    const char* what;
    const char* option;
    const char* name;  // the file of the fixture it stands for
    bool through_fifo;  // else standard input
    const char* path;   // what the option names
    std::size_t leading_blank_lines = 0;  // before the fixture's text: a larger input of the same content
};

TEST(InputPaths, PipesFifosAndStandardInputReadLikeFiles) {
    const UnusualInput cases[] = {
        {"ppi from standard input", "--ppi", "ppi.txt", false, "-"},
        {"go through /dev/stdin", "--go", "go.txt", false, "/dev/stdin"},
        {"reference from standard input", "--reference", "truecomplex.txt", false, "-"},
        {"ppi through a FIFO", "--ppi", "ppi.txt", true, "input.fifo"},
        {"go through a FIFO", "--go", "go.txt", true, "input.fifo"},
        // Over 64 KiB, the first read's room: the pairs come after it.
        {"ppi of 70000 bytes from standard input", "--ppi", "ppi.txt", false, "-", 70000},
    };
    for (const UnusualInput& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        const fs::path work = fixture(scratch);
        const std::string content = std::string(c.leading_blank_lines, '\n') + read_bytes(work / c.name);
        fs::remove(work / c.name);  // so that only the unusual input can hold it
        std::future<void> fed;
        if (c.through_fifo) {
            ASSERT_EQ(mkfifo((work / c.path).c_str(), 0600), 0);
            fed = std::async(std::launch::async, [fifo = work / c.path, content] {
                sigset_t broken_pipe;  // a program that stops reading gives EPIPE, not the end of the tests
                sigemptyset(&broken_pipe);
                sigaddset(&broken_pipe, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &broken_pipe, nullptr);
                const int fd = open(fifo.c_str(), O_WRONLY);
                if (fd < 0) return;
                (void)!write(fd, content.data(), content.size());
                close(fd);
            });
        }
        const Outcome run = run_binary(work, {c.option, c.path}, false, c.through_fifo ? nullptr : &content);
        if (fed.valid()) {
            // A program that never opened the FIFO leaves the feeder waiting
            // for a reader: this one lets it finish.
            const int release = open((work / c.path).c_str(), O_RDONLY | O_NONBLOCK);
            fed.get();
            if (release >= 0) close(release);
        }
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, clean_run().transcript);
        EXPECT_EQ(read_bytes(work / "results.txt"), clean_run().results);
    }
}

TEST(InputPaths, StandardInputNamesItselfInMessages) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    const std::string odd = kPpi + "A\n";
    const Outcome run = run_binary(work, {"--ppi", "-"}, false, &odd);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ppi-complexes: -:26: unpaired name 'A' (the file must hold whole pairs)\n");
    EXPECT_EQ(run.out, "");

    // Standard input has no size up front: --max-input-size bounds it.
    const std::string large = std::string(2048, '\n') + kPpi;
    const Outcome bounded = run_binary(work, {"--ppi", "-", "--max-input-size", "1K"}, false, &large);
    EXPECT_EQ(bounded.status, 1);
    EXPECT_EQ(bounded.err, "ppi-complexes: -: holds more than 1 KiB (the limit on input whose size is not known up "
                           "front, such as a pipe or a device; a larger one is set with --max-input-size)\n");
    EXPECT_EQ(bounded.out, "");
}

}  // namespace
