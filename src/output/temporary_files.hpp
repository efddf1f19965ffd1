// The temporary files of the outputs being written, and their removal when
// SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the program while they exist: the
// former outputs stay as they were and nothing is left behind.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string>

namespace ppi {

// Holds back SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives; one that
// arrives meanwhile is delivered when it ends.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t former_;
};

// The name every temporary file of the program takes in an output's
// directory: this prefix and six letters or digits.
inline constexpr const char* kTemporaryPrefix = ".ppi-complexes-";
inline constexpr std::size_t kTemporarySuffixLength = 6;

// A fresh name `directory/.ppi-complexes-XXXXXX` (six random letters and
// digits); `make` is tried with it until it gives anything but EEXIST. The
// name `make` took, or "" with errno set.
template <typename Make>
std::string take_fresh_name(const std::string& directory, Make make);
std::string fresh_temporary_name(const std::string& directory);

// At most one lives at a time: a signal handler can reach only static
// storage, so the names sit in a fixed table of preallocated slots, and the
// handler unlinks them, puts the signal's default action back and raises it
// again (the shell still sees the program ended by the signal). A file is
// named and renamed with the signals held back, so the handler sees it
// either named or gone.
//
// Where the file system offers it (O_TMPFILE), a file is made without a
// name and gets one only when the outputs are put in place, a moment before
// its rename: a program killed outright (SIGKILL, which no handler sees)
// then leaves nothing behind while it writes. Elsewhere it is named at once.
// Either way the program holds a lock (flock) on it while it lives, so
// that a later run can tell a file left by a killed run from one in use
// (output/stale_temporaries.hpp).
class TemporaryFiles {
public:
    // As many files as outputs a run may have, with room to spare.
    static constexpr std::size_t kCapacity = 32;

    // Installs the handlers; a signal that is ignored (nohup) stays ignored.
    TemporaryFiles();
    // Removes the files still held and puts the former handlers back.
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // A new file in `directory`, open for writing and locked: its slot, and
    // its descriptor in `fd` (the caller closes it, after name()); -1 with
    // errno set when it cannot be made.
    int create(const std::string& directory, int& fd);
    // Gives the file of `slot` its name ".ppi-complexes-XXXXXX" in its
    // directory, if it has none yet (call before its descriptor is closed,
    // with the signals held back); 0 or errno.
    int name(int slot, int fd);
    // The file's name, once it has one.
    const char* path(int slot) const;
    // Marks the file of `slot` as renamed away: no longer this table's to remove.
    void release(int slot);
    // Removes the file of `slot` now (a file without a name goes with its descriptor).
    void remove(int slot);

private:
    bool unnamed_[kCapacity] = {};
    bool in_use_[kCapacity] = {};
    std::string directory_[kCapacity];
};

template <typename Make>
std::string take_fresh_name(const std::string& directory, Make make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = fresh_temporary_name(directory);
        if (make(name.c_str()) == 0) return name;
        if (errno != EEXIST) return "";
    }
    return "";
}

}  // namespace ppi
