#include "output/output_commit.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "output/output_error.hpp"

namespace ppi {

namespace {

// What a former file has, to get it back if a later rename fails.
enum class Former {
    none,      // no file was there: a failure removes the new one
    linked,    // kept under a second name until every rename succeeded
    unlinked,  // there, but no second name could be made
};

struct Placement {
    StagedOutput* output = nullptr;
    Former former = Former::none;
    std::string keep;  // the second name of a linked former file
};

Placement keep_former(StagedOutput& output) {
    Placement placement;
    placement.output = &output;
    const std::string& target = output.target->path;
    if (access(target.c_str(), F_OK) != 0 && errno == ENOENT) return placement;
    placement.keep = take_fresh_name(directory_of(target), [&](const char* name) { return link(target.c_str(), name); });
    if (!placement.keep.empty()) {
        placement.former = Former::linked;
    } else {
        placement.former = errno == ENOENT ? Former::none : Former::unlinked;
    }
    return placement;
}

// Undoes the renames of `done`, latest first; the second names of the files
// that could not be given back, as a note for the message.
std::string undo(std::vector<Placement>& done, const WriterCalls& calls) {
    std::string kept;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const std::string& target = it->output->target->path;
        switch (it->former) {
        case Former::linked:
            if (calls.rename(it->keep.c_str(), target.c_str()) == 0) {
                it->keep.clear();
            } else {
                kept += "; the former '" + target + "' is kept as '" + it->keep + "'";
            }
            break;
        case Former::none:
            unlink(target.c_str());
            break;
        case Former::unlinked:
            break;
        }
    }
    return kept;
}

}  // namespace

void fail_output(const std::string& path, const OutputTarget& target, int error_number, const std::string& more) {
    std::string message = "cannot write '" + path + "'";
    // A file reached through links is named with the file the links lead
    // to, so that a link that leads nowhere shows where it points.
    if (target.path != path) message += " (a link to '" + target.path + "')";
    throw OutputError(message + ": " + std::strerror(error_number) + more);
}

void put_in_place(TemporaryFiles& temporaries, std::vector<StagedOutput>& staged, const WriterCalls& calls) {
    HeldSignals held;
    for (StagedOutput& output : staged) {
        int error_number = temporaries.name(output.slot, output.fd);
        if (close(output.fd) != 0 && error_number == 0) error_number = errno;
        output.fd = -1;
        if (error_number != 0) fail_output(*output.shown, *output.target, error_number);
    }
    // The former files that have a second name, or none to lose, go first.
    std::vector<Placement> order;
    order.reserve(staged.size());
    for (StagedOutput& output : staged) order.push_back(keep_former(output));
    std::stable_partition(order.begin(), order.end(),
                          [](const Placement& placement) { return placement.former != Former::unlinked; });

    std::vector<Placement> done;
    for (std::size_t k = 0; k < order.size(); ++k) {
        StagedOutput& output = *order[k].output;
        if (calls.rename(temporaries.path(output.slot), output.target->path.c_str()) != 0) {
            const int error_number = errno;
            const std::string kept = undo(done, calls);
            for (std::size_t rest = k; rest < order.size(); ++rest) {
                if (!order[rest].keep.empty()) unlink(order[rest].keep.c_str());
            }
            fail_output(*output.shown, *output.target, error_number, kept);
        }
        temporaries.release(output.slot);
        done.push_back(std::move(order[k]));
    }
    for (const Placement& placement : done) {
        if (!placement.keep.empty()) unlink(placement.keep.c_str());
    }
}

}  // namespace ppi
