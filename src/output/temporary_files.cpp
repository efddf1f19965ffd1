#include "output/temporary_files.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

namespace ppi {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The only state a signal handler can reach is static, so the table of
// names is the one piece of global state of the program; TemporaryFiles is
// its only user, and one lives at a time. PATH_MAX bounds every path the
// system accepts, so no name that fits the system can fail to fit here.
char g_names[TemporaryFiles::kCapacity][PATH_MAX];
volatile sig_atomic_t g_held[TemporaryFiles::kCapacity];
struct sigaction g_former_actions[std::size(kSignals)];
bool g_in_use = false;

sigset_t held_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : kSignals) sigaddset(&set, signal_number);
    return set;
}

// Only async-signal-safe calls: unlink, sigaction, sigprocmask, raise.
extern "C" void remove_temporary_files_and_end(int signal_number) {
    for (std::size_t slot = 0; slot < TemporaryFiles::kCapacity; ++slot) {
        if (g_held[slot]) unlink(g_names[slot]);
    }
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal_number);
}

// A file without a name in `directory`, when the file system offers them
// and /proc lets the program name it later; -1 otherwise.
int open_unnamed(const std::string& directory) {
    const int fd = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (access(self.c_str(), F_OK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string fresh_temporary_name(const std::string& directory) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kTemporarySuffixLength];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's numbers, the clock and the process id still
        // differ between tries and runs; a clash only costs another try.
        unsigned long long seed = static_cast<unsigned long long>(clock()) * 2654435761ULL ^
                                  static_cast<unsigned long long>(getpid()) << 20 ^
                                  reinterpret_cast<std::uintptr_t>(&seed);
        for (unsigned char& byte : random) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name = directory + "/" + kTemporaryPrefix;
    for (unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

HeldSignals::HeldSignals() : former_() {
    const sigset_t set = held_set();
    pthread_sigmask(SIG_BLOCK, &set, &former_);
}

HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &former_, nullptr); }

TemporaryFiles::TemporaryFiles() {
    if (g_in_use) throw std::logic_error("one TemporaryFiles at a time");
    g_in_use = true;
    for (std::size_t slot = 0; slot < kCapacity; ++slot) g_held[slot] = 0;
    struct sigaction action {};
    action.sa_handler = remove_temporary_files_and_end;
    action.sa_mask = held_set();  // one handler at a time
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &g_former_actions[i]);
        if (g_former_actions[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

TemporaryFiles::~TemporaryFiles() {
    {
        HeldSignals held;
        for (std::size_t slot = 0; slot < kCapacity; ++slot) {
            if (in_use_[slot]) remove(static_cast<int>(slot));
        }
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_former_actions[i], nullptr);
    g_in_use = false;
}

int TemporaryFiles::create(const std::string& directory, int& fd) {
    const std::string pattern = directory + "/" + kTemporaryPrefix + "XXXXXX";
    if (pattern.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    HeldSignals held;
    std::size_t slot = 0;
    while (slot < kCapacity && in_use_[slot]) ++slot;
    if (slot == kCapacity) {
        errno = EMFILE;
        return -1;
    }
    fd = open_unnamed(directory);
    if (fd >= 0) {
        unnamed_[slot] = true;
        directory_[slot] = directory;
    } else {
        // The reason a named file cannot be made is the one reported.
        std::memcpy(g_names[slot], pattern.c_str(), pattern.size() + 1);
        fd = mkostemp(g_names[slot], O_CLOEXEC);
        if (fd < 0) return -1;
        unnamed_[slot] = false;
        g_held[slot] = 1;
    }
    in_use_[slot] = true;
    // Never waits: nobody else has the file yet.
    (void)flock(fd, LOCK_EX | LOCK_NB);
    return static_cast<int>(slot);
}

int TemporaryFiles::name(int slot, int fd) {
    if (!unnamed_[slot]) return 0;
    HeldSignals held;  // nested holds are harmless
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string named = take_fresh_name(directory_[slot], [&](const char* candidate) {
        return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate, AT_SYMLINK_FOLLOW);
    });
    if (named.empty()) return errno;
    if (named.size() >= PATH_MAX) {
        unlink(named.c_str());
        return ENAMETOOLONG;
    }
    std::memcpy(g_names[slot], named.c_str(), named.size() + 1);
    g_held[slot] = 1;
    unnamed_[slot] = false;
    return 0;
}

const char* TemporaryFiles::path(int slot) const { return g_names[slot]; }

void TemporaryFiles::release(int slot) {
    HeldSignals held;
    g_held[slot] = 0;
    in_use_[slot] = false;
}

void TemporaryFiles::remove(int slot) {
    HeldSignals held;
    if (g_held[slot]) unlink(g_names[slot]);
    g_held[slot] = 0;
    in_use_[slot] = false;
    unnamed_[slot] = false;
}

}  // namespace ppi
