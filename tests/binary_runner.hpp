// Running the built program the way a user does: in a directory of its own,
// with its standard output and error captured and its exit status kept.
// Shared by the end-to-end tests.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scratch_files.hpp"

namespace ppi::testing {

// The unprivileged user that permission tests run the program as, since
// permission bits hold nothing back from root.
constexpr uid_t kNobody = 65534;

// Changes the identity of the calling (child) process to the user nobody.
inline bool become_nobody() {
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// Why the user nobody cannot run the binary here (a directory on its path
// closed to others, as a checkout under a home directory of mode 0700 is),
// or nothing when it can. Only root can ask.
inline std::optional<std::string> why_nobody_cannot_run_the_binary() {
    const pid_t child = fork();
    if (child == 0) {
        if (!become_nobody()) _exit(2);
        _exit(access(PPI_BINARY, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "could not start the probe";
    switch (WEXITSTATUS(status)) {
    case 0:
        return std::nullopt;
    case 2:
        return "running as root without the right to change to the user nobody";
    default:
        return std::string("the user nobody cannot run ") + PPI_BINARY + " (a directory on its path is closed to others)";
    }
}

struct Outcome {
    int status = -1;  // -1: the program did not exit normally
    std::string out;
    std::string err;
};

// Where the program's standard output and error go instead of the capture
// files (such as /dev/full); empty: captured.
struct StreamTargets {
    std::string out;
    std::string err;
};

// Runs the binary in `work`, as the user nobody when `as_nobody`; stdout and
// stderr are captured in files beside it (opened before the identity
// changes), so the working directory holds only what the program writes.
// With `standard_input`, the program's standard input is a pipe that carries
// those bytes (fed by a thread, so that any size fits); else it inherits ours.
inline Outcome run_binary(const fs::path& work, const std::vector<std::string>& args = {}, bool as_nobody = false,
                          const std::string* standard_input = nullptr, const StreamTargets& targets = {}) {
    const fs::path capture = work.parent_path() / (work.filename().string() + ".capture");
    fs::create_directories(capture);
    const fs::path out_path = targets.out.empty() ? capture / "stdout" : fs::path(targets.out);
    const fs::path err_path = targets.err.empty() ? capture / "stderr" : fs::path(targets.err);
    std::string program = PPI_BINARY;
    std::vector<std::string> copies(args);
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int input_pipe[2] = {-1, -1};
    if (standard_input && pipe(input_pipe) != 0) return Outcome{};
    pid_t child = fork();
    if (child == 0) {
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        if (standard_input && (dup2(input_pipe[0], 0) < 0 || close(input_pipe[0]) != 0 || close(input_pipe[1]) != 0)) {
            _exit(127);
        }
        if (as_nobody && !become_nobody()) _exit(127);
        if (chdir(work.c_str()) != 0) _exit(127);
        execv(PPI_BINARY, argv.data());
        _exit(127);
    }
    std::thread feeder;
    if (standard_input) {
        close(input_pipe[0]);
        // The program may stop reading early (an error): with SIGPIPE blocked
        // in this thread the write then fails with EPIPE instead of ending the tests.
        feeder = std::thread([fd = input_pipe[1], standard_input] {
            sigset_t broken_pipe;
            sigemptyset(&broken_pipe);
            sigaddset(&broken_pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &broken_pipe, nullptr);
            std::size_t sent = 0;
            while (sent < standard_input->size()) {
                const ssize_t n = write(fd, standard_input->data() + sent, standard_input->size() - sent);
                if (n > 0) {
                    sent += static_cast<std::size_t>(n);
                } else if (!(n < 0 && errno == EINTR)) {
                    break;
                }
            }
            close(fd);
        });
    }
    Outcome outcome;
    int status = 0;
    const bool waited = child >= 0 && waitpid(child, &status, 0) == child;
    if (feeder.joinable()) feeder.join();
    if (!waited) return outcome;
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (targets.out.empty()) outcome.out = read_bytes(out_path);
    if (targets.err.empty()) outcome.err = read_bytes(err_path);
    return outcome;
}

// How this platform's printf shows the NaN that 0/0 gives: "-nan" on x86-64,
// where that NaN has its sign bit set, "nan" elsewhere.
inline std::string printed_nan() {
    volatile float zero = 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(zero / zero));
    return text;
}

// A transcript worked out by hand, which writes the NaN of 0/0 as "-nan",
// as this platform's printf would show it.
inline std::string with_printed_nan(std::string transcript) {
    const std::string nan = printed_nan();
    for (std::size_t at = transcript.find("-nan"); at != std::string::npos; at = transcript.find("-nan", at + nan.size())) {
        transcript.replace(at, 4, nan);
    }
    return transcript;
}

// Sets an environment variable for the programs a test starts, until the end of the scope.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentVariable() { unsetenv(name_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
};

// The bundled example's three inputs, copied into `into`.
inline void copy_example(const fs::path& into) {
    const fs::path examples = fs::path(PPI_SOURCE_DIR) / "examples";
    for (const char* name : {"ppi.txt", "go.txt", "truecomplex.txt"}) fs::copy_file(examples / name, into / name);
}

// How often `piece` stands in `text`, overlaps included.
inline std::size_t count_of(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

}  // namespace ppi::testing
