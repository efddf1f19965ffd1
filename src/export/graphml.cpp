#include "export/graphml.hpp"

#include <charconv>
#include <memory>
#include <cstring>
#include <string_view>
#include <vector>

#include "export/xml_text.hpp"

namespace ppi {

namespace {

const char* status_name(ProteinStatus status) {
    switch (status) {
        case ProteinStatus::member: return "member";
        case ProteinStatus::final_outlier: return "final_outlier";
        case ProteinStatus::left_out: return "left_out";
        case ProteinStatus::ungrouped: break;
    }
    return "ungrouped";
}

// Short key ids keep the file small (a network has many more edges than
// keys); tools show the attr.name.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
    "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "    xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
    "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
    "<key id=\"d0\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
    "<key id=\"d1\" for=\"node\" attr.name=\"degree\" attr.type=\"int\"/>\n"
    "<key id=\"d2\" for=\"node\" attr.name=\"annotated\" attr.type=\"boolean\"/>\n"
    "<key id=\"d3\" for=\"node\" attr.name=\"complex\" attr.type=\"int\"/>\n"
    "<key id=\"d4\" for=\"node\" attr.name=\"status\" attr.type=\"string\"/>\n"
    "<key id=\"d5\" for=\"edge\" attr.name=\"inside\" attr.type=\"boolean\"/>\n"
    "<key id=\"d6\" for=\"edge\" attr.name=\"complex\" attr.type=\"int\"/>\n";
// Declared only when some protein has a label; a protein without one has no
// d7 value.
constexpr const char* kLabelKey = "<key id=\"d7\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n";
constexpr const char* kGraphStart = "<graph id=\"ppi\" edgedefault=\"undirected\">\n";

void append_number(std::string& text, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

// Every node id ("n" and the protein's number) written once: each is used
// again for every interaction it has.
class NodeIds {
public:
    explicit NodeIds(std::size_t proteins) : end_(proteins) {
        for (std::size_t p = 0; p < proteins; ++p) {
            text_ += 'n';
            append_number(text_, static_cast<std::int64_t>(p));
            end_[p] = text_.size();
        }
    }
    std::string_view operator[](ProteinId p) const {
        const auto row = static_cast<std::size_t>(p);
        const std::size_t begin = row == 0 ? 0 : end_[row - 1];
        return std::string_view(text_).substr(begin, end_[row] - begin);
    }

private:
    std::string text_;
    std::vector<std::size_t> end_;
};

// Text handed on in pieces of about kPiece bytes. Elements are added with
// plain copies into room made once; an element longer than the room left
// (a name of megabytes) goes through the text it was built in.
class PieceBuffer {
public:
    explicit PieceBuffer(const std::function<void(std::string_view)>& put)
        : put_(put), data_(new char[kCapacity]) {}  // left unset: only what is written is touched

    void add(std::string_view text) {
        if (text.size() > kCapacity - size_) {
            flush();
            if (text.size() > kCapacity) {
                put_(text);
                return;
            }
        }
        std::memcpy(data_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }
    void add_number(std::int64_t value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void flush_when_full() {
        if (size_ >= kPiece) flush();
    }
    void flush() {
        if (size_ > 0) put_(std::string_view(data_.get(), size_));
        size_ = 0;
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    static constexpr std::size_t kCapacity = kPiece + kPiece / 2;
    const std::function<void(std::string_view)>& put_;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

}  // namespace

void write_graphml(const RunRecord& record, const Network& network, const GoAnnotations& go,
                   const std::function<void(std::string_view)>& put) {
    const NodeIds ids(static_cast<std::size_t>(network.protein_count()));
    PieceBuffer out(put);
    out.add(kHeader);
    const ProteinLabels& labels = network.labels;
    if (!labels.empty()) out.add(kLabelKey);
    out.add(kGraphStart);
    std::string name;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const auto row = static_cast<std::size_t>(p);
        out.add("<node id=\"");
        out.add(ids[p]);
        out.add("\"><data key=\"d0\">");
        name.clear();
        append_xml_text(name, network.name(p));
        out.add(name);
        out.add("</data><data key=\"d1\">");
        out.add_number(network.degree(p));
        out.add(go.annotated(p) ? "</data><data key=\"d2\">true" : "</data><data key=\"d2\">false");
        out.add("</data><data key=\"d3\">");
        out.add_number(record.complex_of[row]);
        out.add("</data><data key=\"d4\">");
        out.add(status_name(record.status[row]));
        if (const std::string_view label = labels.of(p); !label.empty()) {
            out.add("</data><data key=\"d7\">");
            name.clear();
            append_xml_text(name, label);
            out.add(name);
        }
        out.add("</data></node>\n");
        out.flush_when_full();
    }
    std::string edge_start;  // the same for every interaction of one protein
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const std::int32_t complex = record.complex_of[static_cast<std::size_t>(p)];
        edge_start = "<edge source=\"";
        edge_start += ids[p];
        edge_start += "\" target=\"";
        for (ProteinId q : network.neighbours_of(p)) {
            if (q < p) continue;  // each distinct pair once, from its smaller id
            const bool inside = complex >= 0 && record.complex_of[static_cast<std::size_t>(q)] == complex;
            out.add(edge_start);
            out.add(ids[q]);
            if (inside) {
                out.add("\"><data key=\"d5\">true</data><data key=\"d6\">");
                out.add_number(complex);
                out.add("</data></edge>\n");
            } else {
                out.add("\"><data key=\"d5\">false</data><data key=\"d6\">-1</data></edge>\n");
            }
            out.flush_when_full();
        }
    }
    out.add("</graph>\n</graphml>\n");
    out.flush();
}

std::string graphml_text(const RunRecord& record, const Network& network, const GoAnnotations& go) {
    std::string whole;
    write_graphml(record, network, go, [&](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace ppi
