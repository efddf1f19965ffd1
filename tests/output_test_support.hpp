// Helpers shared by the tests of the outputs' writing: a small run's
// inputs, the message of a failed write, and a file size limit that writes
// run into.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "output/output_error.hpp"

namespace ppi::testing {

// Two 5-cliques, each protein with one term; both grow whole (see cli_test.cpp).
inline const std::string kTwoCliquesPpi =
    "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\n"
    "A F\nB G\nC H\nD I\nE J\n"
    "Y1 Y2\nY1 Y3\nY1 Y4\nY1 Y5\nY2 Y3\nY2 Y4\nY2 Y5\nY3 Y4\nY3 Y5\nY4 Y5\n";
inline const std::string kTwoCliquesGo =
    "A T1\nB T1\nC T1\nD T1\nE T1\nF T4\nG T4\nH T4\nI T4\nJ T4\nY1 T9\nY2 T9\nY3 T9\nY4 T9\nY5 T9\n";

// The OutputError message of a call, or "" when it did not throw.
template <typename Call>
std::string output_error_of(Call call) {
    try {
        call();
    } catch (const ppi::OutputError& error) {
        return error.what();
    }
    return "";
}

// Lowers the file size limit of this process (and of the children it starts
// meanwhile, which inherit it) until the end of the scope, with `on_signal`
// as the action of SIGXFSZ: SIG_IGN, so that write() fails with EFBIG even
// for root in this process, or SIG_DFL, so that a child shows how it
// handles the signal itself.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes, void (*on_signal)(int) = SIG_IGN) {
        getrlimit(RLIMIT_FSIZE, &former_);
        former_handler_ = signal(SIGXFSZ, on_signal);
        rlimit lowered = former_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &former_);
        signal(SIGXFSZ, former_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit former_{};
    void (*former_handler_)(int) = SIG_DFL;
};

}  // namespace ppi::testing
