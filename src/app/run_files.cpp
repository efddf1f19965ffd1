#include "app/run_files.hpp"

#include <filesystem>
#include <sys/stat.h>

#include "io/input_file.hpp"
#include "output/output_error.hpp"
#include "output/output_target.hpp"

namespace ppi {

namespace {

// "-": standard input for an input, standard output (or error) for an output.
constexpr const char* kStandardStream = "-";

// What a file is, to tell whether two names lead to the same one.
struct FileIdentity {
    int stream = -1;  // 0, 1 or 2 for "-", else -1
    bool has_inode = false;
    bool is_character_device = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string resolved;  // for a path where nothing is yet
};

// The path a file would be created at: links followed (a link that leads
// nowhere is written through), then made absolute with "." and ".." and the
// links of its directories resolved as far as they exist.
std::string resolved_path(const std::string& path) {
    std::string followed = path;
    try {
        followed = resolve_output_target(path).path;
    } catch (const OutputError&) {
        // A loop of links and the like: the path is compared as written, and
        // reading or writing it reports the trouble.
    }
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(followed, failed);
    if (failed) return followed;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, failed);
    return failed ? absolute.lexically_normal().string() : canonical.string();
}

// `path` is the file itself: for an input, the archive of "ARCHIVE:MEMBER".
FileIdentity identity_of(const NamedFile& file, const std::string& path) {
    FileIdentity identity;
    struct stat info {};
    bool known = false;
    if (path == kStandardStream) {
        identity.stream = file.standard_stream;
        known = fstat(file.standard_stream, &info) == 0;
    } else {
        known = stat(path.c_str(), &info) == 0;
        if (!known) identity.resolved = resolved_path(path);
    }
    if (known) {
        identity.has_inode = true;
        identity.is_character_device = S_ISCHR(info.st_mode);
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
    }
    return identity;
}

// Whether writing one would overwrite what the other holds or receives.
// Two different standard streams never clash: the user sent them where they
// are (standard output and error into one log is usual).
bool same_file(const FileIdentity& a, const FileIdentity& b) {
    if (a.stream >= 0 && b.stream >= 0) return a.stream == b.stream;
    if (a.has_inode != b.has_inode) return false;
    if (!a.has_inode) return a.resolved == b.resolved;
    if (a.is_character_device) return false;
    return a.device == b.device && a.inode == b.inode;
}

std::string shown(const NamedFile& file) { return file.option + " '" + file.path + "'"; }

}  // namespace

RunFiles run_files(const RunOptions& options) {
    RunFiles files;
    files.inputs.push_back({"--ppi", options.ppi_path});
    files.inputs.push_back({"--go", options.go_path});
    files.inputs.push_back({"--reference", options.reference_path});
    if (!options.aliases_path.empty()) files.inputs.push_back({"--aliases", options.aliases_path});
    if (!options.go_names_path.empty()) files.inputs.push_back({"--go-names", options.go_names_path});

    files.outputs.push_back({"--output", options.output_path, 1});
    if (!options.tsv_path.empty()) files.outputs.push_back({"--tsv", options.tsv_path, 1});
    if (!options.metrics_path.empty()) files.outputs.push_back({"--metrics", options.metrics_path, 2});
    if (!options.json_path.empty()) files.outputs.push_back({"--json", options.json_path, 1});
    if (!options.graphml_path.empty()) files.outputs.push_back({"--graphml", options.graphml_path, 1});
    if (!options.clusters_path.empty()) files.outputs.push_back({"--clusters", options.clusters_path, 1});
    if (!options.report_path.empty()) files.outputs.push_back({"--report", options.report_path, 1});
    if (!options.write_network_path.empty()) files.outputs.push_back({"--write-network", options.write_network_path, 1});
    return files;
}

std::optional<std::string> file_clash(const RunFiles& files, bool quiet) {
    const NamedFile* reads_standard_input = nullptr;
    for (const NamedFile& input : files.inputs) {
        if (input.path != kStandardStream) continue;
        if (reads_standard_input) {
            return shown(*reads_standard_input) + " and " + shown(input) +
                   " both read standard input; at most one input may be '-'";
        }
        reads_standard_input = &input;
    }
    for (const NamedFile& output : files.outputs) {
        if (output.path == kStandardStream && output.standard_stream == 1 && !quiet) {
            return shown(output) + " would mix with the transcript on standard output; add -q";
        }
    }

    std::vector<FileIdentity> inputs;
    for (const NamedFile& input : files.inputs) inputs.push_back(identity_of(input, stored_file_of(input.path)));
    std::vector<FileIdentity> outputs;
    for (std::size_t i = 0; i < files.outputs.size(); ++i) {
        const NamedFile& output = files.outputs[i];
        const FileIdentity identity = identity_of(output, output.path);
        for (std::size_t j = 0; j < files.inputs.size(); ++j) {
            if (same_file(identity, inputs[j])) {
                return shown(output) + " is the same file as " + shown(files.inputs[j]) +
                       "; an output may not replace an input";
            }
        }
        for (std::size_t j = 0; j < outputs.size(); ++j) {
            if (same_file(identity, outputs[j])) {
                return shown(output) + " is the same file as " + shown(files.outputs[j]) +
                       "; each output needs a file of its own";
            }
        }
        outputs.push_back(identity);
    }
    return std::nullopt;
}

}  // namespace ppi
