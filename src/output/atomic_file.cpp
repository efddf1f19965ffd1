#include "output/atomic_file.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "output/output_commit.hpp"
#include "output/output_error.hpp"
#include "output/stale_temporaries.hpp"
#include "output/output_target.hpp"
#include "output/temporary_files.hpp"

namespace ppi {

namespace {

[[noreturn]] void fail(const std::string& path, int error_number) {
    throw OutputError("cannot write '" + path + "': " + std::strerror(error_number));
}

[[noreturn]] void fail(const std::string& path, const OutputTarget& target, int error_number) {
    fail_output(path, target, error_number);
}

// Writes every byte; 0, or the errno value of the failure.
int write_all(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Nothing taken and no error: looping would never end.
        if (written == 0) return EIO;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The output's content, given whole or piece by piece; 0, or the errno value
// of the first failure (the pieces after it are not written).
int write_content(int fd, const OutputFile& output) {
    if (!output.produce) return write_all(fd, output.content);
    int error_number = 0;
    output.produce([&](std::string_view piece) {
        if (error_number == 0) error_number = write_all(fd, piece);
    });
    return error_number;
}

// A reader that goes away raises SIGPIPE, which would end the program without
// a word; while this lives the write fails with EPIPE instead, and is reported.
class BrokenPipeAsError {
public:
    BrokenPipeAsError() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &former_);
    }
    ~BrokenPipeAsError() { sigaction(SIGPIPE, &former_, nullptr); }
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;

private:
    struct sigaction former_ {};
};

int connect_socket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error_number = errno;
        close(fd);
        errno = error_number;
        return -1;
    }
    return fd;
}

// A device, FIFO, socket or open descriptor: the bytes go straight there.
void write_in_place(const OutputTarget& target, const OutputFile& output) {
    const std::string& path = output.path;
    BrokenPipeAsError broken_pipe;
    if (target.descriptor >= 0) {
        // The descriptor the path names, used as it is (its offset shared),
        // so that a table sent to /dev/stdout follows the transcript.
        if (fcntl(target.descriptor, F_GETFL) < 0) fail(path, errno);
        if (const int error_number = write_content(target.descriptor, output)) fail(path, error_number);
        return;
    }
    const int fd = target.is_socket ? connect_socket(target.path)
                                    : open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail(path, errno);
    int error_number = 0;
    try {
        error_number = write_content(fd, output);
    } catch (...) {
        close(fd);
        throw;
    }
    if (error_number != 0) {
        close(fd);
        fail(path, error_number);
    }
    if (close(fd) != 0) fail(path, errno);
}

// Keeps the permissions (and, where the system allows, the owner and group)
// of the file being replaced; a new file gets the usual mode under the
// umask, as fopen would give it.
int take_over_attributes(int fd, const OutputTarget& target) {
    if (!target.exists) {
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    }
    // Only root may give a file away; anyone else keeps being its owner, as
    // when an editor saves. The owner goes first: fchown clears set-id bits.
    if (target.owner != geteuid() || target.group != getegid()) (void)fchown(fd, target.owner, target.group);
    return fchmod(fd, target.mode & 07777) == 0 ? 0 : errno;
}

// The whole content in a new temporary file beside the file it will
// replace. Its writing to disk is started, not waited for: the next outputs
// are made and written meanwhile, and flush_staged waits for them all.
StagedOutput stage(TemporaryFiles& temporaries, const OutputTarget& target, const OutputFile& output) {
    const std::string& path = output.path;
    int fd = -1;
    const int slot = temporaries.create(directory_of(target.path), fd);
    if (slot < 0) fail(path, target, errno);
    auto give_up = [&](int error_number) {
        close(fd);
        temporaries.remove(slot);
        fail(path, target, error_number);
    };
    if (const int error_number = take_over_attributes(fd, target)) give_up(error_number);
    int written = 0;
    try {
        written = write_content(fd, output);
    } catch (...) {
        close(fd);
        temporaries.remove(slot);
        throw;
    }
    if (written != 0) give_up(written);
    // Only a hint (a file system may not take it): fsync below is the promise.
    (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    return {slot, fd, &target, &output.path};
}

// Waits until every staged file is on disk. The files stay open: one
// without a name yet would go with its descriptor.
void flush_staged(std::vector<StagedOutput>& staged, const WriterCalls& calls) {
    for (const StagedOutput& file : staged) {
        if (calls.fsync(file.fd) != 0) fail(*file.shown, *file.target, errno);
    }
}

// Closes what an error left open (the files themselves go with TemporaryFiles).
class OpenStagedFiles {
public:
    explicit OpenStagedFiles(std::vector<StagedOutput>& staged) : staged_(staged) {}
    ~OpenStagedFiles() {
        for (StagedOutput& file : staged_) {
            if (file.fd >= 0) close(file.fd);
        }
    }
    OpenStagedFiles(const OpenStagedFiles&) = delete;
    OpenStagedFiles& operator=(const OpenStagedFiles&) = delete;

private:
    std::vector<StagedOutput>& staged_;
};

OutputTarget target_of(const std::string& path, int standard_stream) {
    if (path == kStandardOutputName) {
        OutputTarget target;
        target.kind = OutputTarget::Kind::in_place;
        target.path = path;
        target.descriptor = standard_stream;
        return target;
    }
    return resolve_output_target(path);
}

}  // namespace

void check_writable(const std::string& path, int standard_stream) {
    const OutputTarget target = target_of(path, standard_stream);
    if (target.kind == OutputTarget::Kind::replace) {
        TemporaryFiles probe;
        int fd = -1;
        const int slot = probe.create(directory_of(target.path), fd);
        if (slot < 0) fail(path, target, errno);
        close(fd);
        probe.remove(slot);
        return;
    }
    if (target.descriptor >= 0) {
        const int flags = fcntl(target.descriptor, F_GETFL);
        if (flags < 0) fail(path, errno);
        if ((flags & O_ACCMODE) == O_RDONLY) fail(path, EBADF);
        return;
    }
    // Opening a FIFO would wait for its reader, so only the permission is checked.
    if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) fail(path, errno);
}

void write_outputs(const std::vector<OutputFile>& outputs, const WriterCalls& calls) {
    std::vector<OutputTarget> targets;
    targets.reserve(outputs.size());
    for (const OutputFile& output : outputs) targets.push_back(target_of(output.path, output.standard_stream));

    // Whatever ends the writing early, an error or a signal, removes the
    // temporary files that are left: every former file stays as it was.
    std::vector<StagedOutput> staged;
    staged.reserve(outputs.size());
    {
        TemporaryFiles temporaries;
        const OpenStagedFiles open_files(staged);
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if (targets[i].kind == OutputTarget::Kind::replace) staged.push_back(stage(temporaries, targets[i], outputs[i]));
        }
        flush_staged(staged, calls);
        // A FIFO may wait here for its reader, with the temporary files made.
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            if (targets[i].kind == OutputTarget::Kind::in_place) write_in_place(targets[i], outputs[i]);
        }
        put_in_place(temporaries, staged, calls);
    }
    // What killed runs left beside these outputs, once per directory.
    std::vector<std::string> directories;
    for (const StagedOutput& file : staged) {
        std::string directory = directory_of(file.target->path);
        if (std::find(directories.begin(), directories.end(), directory) != directories.end()) continue;
        remove_stale_temporaries(directory);
        directories.push_back(std::move(directory));
    }
}

void write_file_atomically(const std::string& path, std::string_view content) {
    write_outputs({OutputFile{path, content}});
}

}  // namespace ppi
