#include "export/json_document.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>

#include "export/json_allocator.hpp"
#include "export/utf8_text.hpp"

// Lengths as std::size_t, so that no name is too long for the writer.
#define RAPIDJSON_NO_SIZETYPEDEFINE
namespace rapidjson {
typedef ::std::size_t SizeType;
}
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace ppi {

namespace {

// RapidJSON's streaming writer: values go straight into one buffer, with no
// tree built first (a run's document holds every complex and every term
// tested, most of its bytes).
class JsonText {
public:
    // Both the buffer and the writer's own stack grow through an allocator
    // that throws when memory runs out (RapidJSON's own returns NULL).
    using Buffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, ThrowingJsonAllocator>;
    using Writer = rapidjson::Writer<Buffer, rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingJsonAllocator>;

    explicit JsonText(const std::function<void(std::string_view)>& put) : put_(put) {}

    // Hands on what is written so far once it fills a piece (between
    // top-level values or complexes): the document never stands whole.
    void hand_on_when_full() {
        if (buffer_.GetSize() >= kPiece) hand_on();
    }
    void hand_on() {
        if (buffer_.GetSize() > 0) put_(std::string_view(buffer_.GetString(), buffer_.GetSize()));
        buffer_.Clear();
    }

    // The writer for the next top-level value; the one before it must be complete.
    Writer& value() {
        writer_.Reset(buffer_);
        return writer_;
    }
    // The writer of the value being written.
    Writer& writer() { return writer_; }
    void raw(std::string_view text) {
        for (char c : text) buffer_.Put(c);
    }
    void key(const char* name) {
        raw(",\n\"");
        raw(name);
        raw("\": ");
    }

    // Names go in as they are when they are UTF-8, as the writer requires;
    // otherwise with U+FFFD for each byte that starts no character.
    void string(std::string_view text) {
        if (is_valid_utf8(text)) {
            writer_.String(text.data(), text.size());
            return;
        }
        repaired_.clear();
        append_valid_utf8(repaired_, text);
        writer_.String(repaired_.data(), repaired_.size());
    }
    void string_or_null(std::string_view text) {
        if (text.empty()) {
            writer_.Null();
        } else {
            string(text);
        }
    }
    // NaN and infinity have no JSON spelling: they are the strings
    // "NaN", "Infinity" and "-Infinity", which Python's float(), R's
    // as.numeric() and JavaScript's Number() turn back into the value; null
    // stays for a value that does not exist (NA).
    void non_finite(double value) {
        if (std::isnan(value)) {
            writer_.String("NaN");
        } else {
            writer_.String(value > 0 ? "Infinity" : "-Infinity");
        }
    }
    void number(double value) {
        if (std::isfinite(value)) {
            writer_.Double(value);
        } else {
            non_finite(value);
        }
    }
    void number(const std::optional<double>& value) {
        if (value) {
            number(*value);
        } else {
            writer_.Null();
        }
    }
    // A single-precision figure as the shortest decimal that reads back as
    // the same float (0.8, not 0.800000011920929), so JSON shows what the
    // table shows; still a fraction to readers that tell the two apart.
    void figure(float value) {
        if (!std::isfinite(value)) {
            non_finite(static_cast<double>(value));
            return;
        }
        char digits[32];
        char* end = std::to_chars(digits, digits + sizeof digits - 2, value).ptr;
        if (std::string_view(digits, static_cast<std::size_t>(end - digits)).find_first_of(".e") == std::string_view::npos) {
            *end++ = '.';
            *end++ = '0';
        }
        writer_.RawValue(digits, static_cast<std::size_t>(end - digits), rapidjson::kNumberType);
    }
    void figure(const std::optional<float>& value) {
        if (value) {
            figure(*value);
        } else {
            writer_.Null();
        }
    }
    void names(const std::vector<ProteinId>& proteins, const Network& network) {
        writer_.StartArray();
        for (ProteinId p : proteins) string(network.name(p));
        writer_.EndArray();
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    const std::function<void(std::string_view)>& put_;
    Buffer buffer_{nullptr, kPiece + kPiece / 2};
    Writer writer_{buffer_};
    std::string repaired_;
};

// A number option as a number (whole when it is one), anything else as text.
void write_option_value(JsonText& json, const OptionValue& option) {
    JsonText::Writer& writer = json.writer();
    switch (option.kind) {
        case OptionValue::Kind::flag: writer.Bool(option.value == "true"); return;
        case OptionValue::Kind::number: {
            const char* end = option.value.data() + option.value.size();
            std::uint64_t whole = 0;
            auto as_whole = std::from_chars(option.value.data(), end, whole);
            if (as_whole.ec == std::errc() && as_whole.ptr == end) {
                writer.Uint64(whole);
                return;
            }
            double number = 0.0;
            auto parsed = std::from_chars(option.value.data(), end, number);
            if (parsed.ec == std::errc() && parsed.ptr == end) {
                json.number(number);
                return;
            }
            break;
        }
        case OptionValue::Kind::text: break;
    }
    json.string(option.value);
}

void write_inputs(JsonText& json, const RunSummary& summary) {
    JsonText::Writer& writer = json.writer();
    writer.StartArray();
    for (const InputSummary& input : summary.inputs) {
        writer.StartObject();
        writer.Key("role");
        json.string(input.role);
        writer.Key("path");
        json.string(input.path);
        writer.Key("size_bytes");
        writer.Uint64(input.size_bytes);
        writer.Key("compression");
        json.string(input.compression);
        if (!input.member.empty()) {
            writer.Key("member");
            json.string(input.member);
        }
        writer.Key("format");
        json.string(input.format);
        writer.Key("counts");
        writer.StartObject();
        for (const auto& [name, count] : input.counts) {
            json.string(name);
            writer.Uint64(count);
        }
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
}

void write_term(JsonText& json, const TermEnrichment& term, bool names_known) {
    JsonText::Writer& writer = json.writer();
    writer.StartObject();
    writer.Key("term");
    json.string(term.term);
    if (names_known) {
        writer.Key("name");
        json.string_or_null(term.name);
        writer.Key("namespace");
        json.string_or_null(term.name_space);
    }
    writer.Key("members");
    writer.Uint(term.members_with_term);
    writer.Key("proteins");
    writer.Uint(term.proteins_with_term);
    writer.Key("p_value");
    json.number(term.p_value);
    writer.Key("q_value");
    json.number(term.q_value);
    writer.EndObject();
}

void write_complex(JsonText& json, const ComplexRecord& complex, const Network& network, bool names_known) {
    JsonText::Writer& writer = json.writer();
    writer.StartObject();
    writer.Key("complex");
    writer.Uint64(complex.index);
    writer.Key("size");
    writer.Uint64(complex.members.size());
    writer.Key("members");
    json.names(complex.members, network);
    if (!network.labels.empty()) {
        // labels[k] is the label of members[k], null for a member without one.
        writer.Key("labels");
        writer.StartArray();
        for (ProteinId p : complex.members) json.string_or_null(network.labels.of(p));
        writer.EndArray();
    }
    writer.Key("objective");
    json.figure(complex.objective);
    writer.Key("modularity");
    json.figure(complex.modularity);
    writer.Key("go_overlap");
    json.figure(complex.go_overlap);
    writer.Key("inside_edges");
    writer.Uint64(complex.inside_edges);
    writer.Key("boundary_edges");
    writer.Uint64(complex.boundary_edges);
    writer.Key("density");
    json.number(complex.density);
    writer.Key("cohesiveness");
    json.number(complex.cohesiveness);
    writer.Key("p_value");
    json.number(complex.p_value);
    writer.Key("best_reference");
    if (complex.best_reference) {
        json.string(complex.best_reference_name);
    } else {
        writer.Null();
    }
    writer.Key("best_reference_na");
    json.number(complex.best_reference_na);
    writer.Key("matched");
    writer.Bool(complex.matched);
    writer.Key("annotated_members");
    writer.Uint(complex.annotated_members);
    writer.Key("go_enrichment");
    writer.StartArray();
    for (const TermEnrichment& term : complex.enrichment) write_term(json, term, names_known);
    writer.EndArray();
    writer.EndObject();
}

void write_network(JsonText::Writer& writer, const NetworkCounts& counts) {
    const std::pair<const char*, std::uint64_t> fields[] = {
        {"proteins", counts.proteins},
        {"interactions", counts.interactions},
        {"pair_lines", counts.pair_lines},
        {"repeated_pairs", counts.repeated_pairs},
        {"self_pairs", counts.self_pairs},
        {"annotated_proteins", counts.annotated_proteins},
        {"go_terms", counts.go_terms},
    };
    writer.StartObject();
    for (const auto& [name, count] : fields) {
        writer.Key(name);
        writer.Uint64(count);
    }
    writer.EndObject();
}

// The transcript's own, lenient rule, after the standard measures.
void write_evaluation(JsonText& json, const Evaluation& evaluation) {
    JsonText::Writer& writer = json.writer();
    writer.StartObject();
    writer.Key("rule");
    writer.String(kLenientRule);
    writer.Key("reference_complexes");
    writer.Int64(evaluation.reference_count);
    writer.Key("matched_references");
    writer.Int64(evaluation.matched_complex);
    writer.Key("matched_complexes");
    writer.StartArray();
    for (std::int32_t complex : evaluation.matched_cluster) writer.Int(complex);
    writer.EndArray();
    writer.Key("precision");
    json.figure(evaluation.precision);
    writer.Key("recall");
    json.figure(evaluation.recall);
    writer.Key("f_measure");
    json.figure(evaluation.f_measure);
    writer.EndObject();
}

void write_selection(JsonText::Writer& writer, const ComplexSelectionCounts& selection) {
    writer.StartObject();
    writer.Key("split_pieces");
    writer.Bool(selection.split_pieces);
    const std::pair<const char*, std::uint64_t> fields[] = {
        {"min_size", selection.min_size}, {"detected", selection.detected}, {"split", selection.split},
        {"pieces", selection.pieces},     {"dropped", selection.dropped},
    };
    for (const auto& [name, count] : fields) {
        writer.Key(name);
        writer.Uint64(count);
    }
    writer.EndObject();
}

void write_metrics(JsonText& json, const std::vector<MetricValue>& metrics) {
    JsonText::Writer& writer = json.writer();
    if (metrics.empty()) {
        writer.Null();
        return;
    }
    writer.StartObject();
    for (const MetricValue& metric : metrics) {
        json.string(metric.key);
        if (metric.whole) {
            writer.Uint64(static_cast<std::uint64_t>(metric.value));
        } else {
            json.number(metric.value);
        }
    }
    writer.EndObject();
}

}  // namespace

void write_json_document(const RunRecord& record, const Network& network,
                         const std::function<void(std::string_view)>& put) {
    // One top-level key per line and each complex on a line of its own, so
    // that line tools can pick a complex out; every value is complete JSON.
    JsonText json(put);
    json.raw("{\n\"format_version\": ");
    json.value().Int(kJsonFormatVersion);
    json.key("program");
    {
        JsonText::Writer& writer = json.value();
        writer.StartObject();
        writer.Key("name");
        writer.String("ppi-complexes");
        writer.Key("version");
        json.string(record.program_version);
        writer.EndObject();
    }
    json.key("options");
    {
        JsonText::Writer& writer = json.value();
        writer.StartObject();
        for (const OptionValue& option : record.options) {
            json.string(option.name);
            write_option_value(json, option);
        }
        writer.EndObject();
    }
    json.key("inputs");
    json.value();
    write_inputs(json, record.summary);
    json.key("warnings");
    {
        JsonText::Writer& writer = json.value();
        writer.StartArray();
        for (const std::string& warning : record.summary.warnings) json.string(warning);
        writer.EndArray();
    }
    json.key("network");
    write_network(json.value(), record.network);
    if (record.selection) {
        json.key("selection");
        write_selection(json.value(), *record.selection);
    }

    json.key("complexes");
    json.raw("[");
    for (std::size_t g = 0; g < record.complexes.size(); ++g) {
        json.raw(g == 0 ? "\n" : ",\n");
        json.value();
        write_complex(json, record.complexes[g], network, record.term_names_known);
        json.hand_on_when_full();
    }
    json.raw(record.complexes.empty() ? "]" : "\n]");
    json.key("final_outliers");
    json.value();
    json.names(record.final_outliers, network);
    json.key("metrics");
    json.value();
    write_metrics(json, record.metrics);
    json.key("lenient_evaluation");
    json.value();
    write_evaluation(json, record.evaluation);
    json.raw("\n}\n");
    json.hand_on();
}

std::string json_document(const RunRecord& record, const Network& network) {
    std::string text;
    write_json_document(record, network, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace ppi
