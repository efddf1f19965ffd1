// The compiled part of the Python package ppi_complexes (as
// ppi_complexes._core): the runs of src/python/session.hpp behind plain
// strings and lists. The core runs with the GIL released; every error of the
// program becomes a Python exception (ValueError for bad input, OSError for
// files), never an abort of the interpreter.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/input_error.hpp"
#include "python/session.hpp"
#include "output/output_error.hpp"

namespace py = pybind11;
using namespace ppi;
using namespace ppi::python;

namespace {

using Release = py::call_guard<py::gil_scoped_release>;

// Names are bytes as the files hold them; bytes that are not UTF-8 come back
// as lone surrogates (Python's "surrogateescape"), so nothing is lost.
py::str text(std::string_view bytes) {
    // Bytes that are not valid UTF-8 decode to lone surrogates instead of failing; for example,
    // the byte 0xFF becomes U+DCFF. The call returns a new reference, or null with a Python error
    // pending.
    PyObject* decoded = PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
    // A null result leaves a Python error set; error_already_set carries that error out to the
    // caller instead of returning an empty str.
    if (!decoded) throw py::error_already_set();
    // reinterpret_steal takes over the new reference without adding one, so the str is released
    // exactly once.
    return py::reinterpret_steal<py::str>(decoded);
}

py::list names_of(const std::vector<std::vector<std::string_view>>& lists) {
    // The outer list is made with lists.size() empty slots; the loop fills every index before the
    // list reaches Python, and an empty input gives [].
    py::list out(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        py::list names(lists[i].size());
        for (std::size_t k = 0; k < lists[i].size(); ++k) names[k] = text(lists[i][k]);
        // Moving hands the inner list's reference to the outer list without an extra increment and
        // decrement.
        out[i] = std::move(names);
    }
    return out;
}

// The names of a list of str as views of the strings' own UTF-8 (no copy for
// ASCII text, Python keeps it with the string). `kept` takes a tuple of the
// items first: it holds them, and no other thread can change it while the
// core reads the views without the GIL.
std::vector<std::string_view> views_of(const py::list& list, py::tuple& kept, const char* what) {
    // Copying into a tuple holds every item. Python code that later changes or empties the list
    // cannot free a str whose UTF-8 the returned views point into.
    kept = py::tuple(list);
    std::vector<std::string_view> views;
    views.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        PyObject* item = PyTuple_GET_ITEM(kept.ptr(), static_cast<Py_ssize_t>(i));
        // The index is the item's position; the fourth item of sources, for example, gives "edge
        // 3: not a str".
        if (!PyUnicode_Check(item)) throw py::type_error(std::string(what) + " " + std::to_string(i) + ": not a str");
        Py_ssize_t size = 0;
        // The UTF-8 buffer is cached inside the str object and lives as long as the str, which
        // `kept` holds; nothing is copied here.
        const char* data = PyUnicode_AsUTF8AndSize(item, &size);
        // A str holding a lone surrogate cannot be encoded; the pending error is raised as it
        // stands.
        if (!data) throw py::error_already_set();
        views.emplace_back(data, static_cast<std::size_t>(size));
    }
    return views;
}

// "cannot read 'PATH': reason" is the readers' one message for a file that
// could not be opened or read: an OSError of the kind its reason names.
void raise_input_error(const std::string& message) {
    PyObject* type = PyExc_ValueError;
    // rfind with position 0 is a prefix test: only messages beginning "cannot read '" become
    // OSError, and every other InputError stays a ValueError.
    if (message.rfind("cannot read '", 0) == 0) {
        type = PyExc_OSError;
        // The reason is matched by its text. "cannot read 'x': No such file or directory" becomes
        // FileNotFoundError; a reason other than the three matched stays a plain OSError.
        if (message.find("No such file or directory") != std::string::npos) type = PyExc_FileNotFoundError;
        else if (message.find("Permission denied") != std::string::npos) type = PyExc_PermissionError;
        else if (message.find("Is a directory") != std::string::npos) type = PyExc_IsADirectoryError;
    }
    // Only sets the pending exception; pybind11 raises it once the translator returns.
    PyErr_SetString(type, message.c_str());
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() = "The compiled core of ppi_complexes; use the package's functions instead.";
    // Only InputError and OutputError are caught. An exception of any other type escapes this
    // translator, and pybind11 then tries its other translators on it.
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            // A null exception_ptr has nothing to rethrow.
            if (error) std::rethrow_exception(error);
        } catch (const InputError& e) {
            raise_input_error(e.what());
        } catch (const OutputError& e) {
            // The message already names the path and the reason, so every output failure becomes a
            // plain OSError with that text.
            PyErr_SetString(PyExc_OSError, e.what());
        }
    });
    m.attr("version") = PPI_VERSION;

    // A shared_ptr holder lets Python keep the network while find_complexes receives the same
    // object as a shared_ptr.
    py::class_<NetworkSource, std::shared_ptr<NetworkSource>>(m, "NetworkCore")
        .def_property_readonly("label", [](const NetworkSource& s) { return text(s.label); })
        .def_property_readonly("report", [](const NetworkSource& s) { return text(s.report); })
        .def_property_readonly("from_file", [](const NetworkSource& s) { return s.from_file; })
        .def_property_readonly("protein_count", [](const NetworkSource& s) { return s.network.protein_count(); })
        .def_property_readonly("pair_count", [](const NetworkSource& s) { return s.network.pair_count; })
        .def_property_readonly("repeated_pairs", [](const NetworkSource& s) { return s.network.repeated_pairs; })
        .def_property_readonly("self_pairs", [](const NetworkSource& s) { return s.network.self_pairs; })
        .def("proteins", [](const NetworkSource& s) {
            const Network& network = s.network;
            // Ids run from 0 to protein_count() - 1, so the name of id p goes in slot p.
            py::list names(static_cast<std::size_t>(network.protein_count()));
            for (ProteinId p = 0; p < network.protein_count(); ++p) names[static_cast<std::size_t>(p)] = text(network.name(p));
            return names;
        })
        .def("degrees", [](const NetworkSource& s) { return s.network.connectivity; })
        .def("edges", [](const NetworkSource& s) {
            // Each distinct pair once, by the first protein's id (a self pair as a loop).
            const Network& network = s.network;
            py::list edges;
            for (ProteinId p = 0; p < network.protein_count(); ++p) {
                for (ProteinId q : network.neighbours_of(p)) {
                    // A pair is met from both of its proteins, and q >= p keeps it only from its
                    // lower id. For example, (2,5) is added at p=2 and skipped at p=5; a self pair
                    // (4,4) passes once.
                    if (q >= p) edges.append(py::make_tuple(text(network.name(p)), text(network.name(q))));
                }
            }
            return edges;
        });

    // pair_count is the number of entries in `proteins`.
    py::class_<AnnotationSource, std::shared_ptr<AnnotationSource>>(m, "AnnotationsCore")
        .def_property_readonly("label", [](const AnnotationSource& s) { return text(s.options.go_path); })
        .def_property_readonly("from_file", [](const AnnotationSource& s) { return s.from_file; })
        .def_property_readonly("pair_count", [](const AnnotationSource& s) { return s.proteins.size(); });

    py::class_<ReferenceSource, std::shared_ptr<ReferenceSource>>(m, "ReferencesCore")
        .def_property_readonly("label", [](const ReferenceSource& s) { return text(s.options.reference_path); })
        .def_property_readonly("from_file", [](const ReferenceSource& s) { return s.from_file; });

    py::class_<RunResult, std::shared_ptr<RunResult>>(m, "ResultCore")
        .def("complexes", [](const RunResult& r) { return names_of(r.complexes()); })
        .def_property_readonly("transcript", [](const RunResult& r) { return text(r.transcript); })
        .def_property_readonly("warnings", [](const RunResult& r) {
            py::list lines;
            for (const std::string& line : r.summary.warnings) lines.append(text(line));
            return lines;
        })
        .def_property_readonly("reports", [](const RunResult& r) {
            py::list lines;
            for (const std::string& line : r.reports) lines.append(text(line));
            return lines;
        })
        .def_property_readonly("evaluation", [](const RunResult& r) {
            // The figures are built into a fresh dict on each access; the casts give Python floats
            // whatever floating type Evaluation stores.
            const Evaluation& e = r.transcript_evaluation;
            py::dict figures;
            figures["matched_clusters"] = e.matched_cluster;
            figures["precision"] = static_cast<double>(e.precision);
            figures["true_complexes"] = e.reference_count;
            figures["recall"] = static_cast<double>(e.recall);
            figures["f_measure"] = static_cast<double>(e.f_measure);
            return figures;
        })
        .def("metrics", [](const RunResult& r) {
            // Only the computation runs without the GIL. The tuples are built after the scope
            // ends, because Python objects need the GIL.
            std::vector<MetricValue> values;
            {
                py::gil_scoped_release release;
                (void)r.metrics_text(&values);
            }
            py::list rows;
            for (const MetricValue& v : values) rows.append(py::make_tuple(v.key, v.value, v.whole));
            return rows;
        })
        .def("metrics_text", [](const RunResult& r) {
            std::string table;
            {
                py::gil_scoped_release release;
                // The table is computed with the GIL released, and it is turned into a str only
                // after the GIL is back.
                table = r.metrics_text();
            }
            return text(table);
        })
        .def("table_tsv", [](RunResult& r) {
            std::string table;
            {
                py::gil_scoped_release release;
                table = r.table_tsv();
            }
            return text(table);
        })
        .def("clusters", [](RunResult& r) {
            std::string table;
            {
                py::gil_scoped_release release;
                table = r.clusters();
            }
            return text(table);
        })
        .def("json", [](RunResult& r) {
            std::string document;
            {
                py::gil_scoped_release release;
                document = r.json();
            }
            return text(document);
        })
        .def("membership", [](RunResult& r) {
            // Per protein id: its complex (-1 for none) and where it ended.
            const RunRecord* record = nullptr;
            {
                py::gil_scoped_release release;
                // Only the record's address leaves the released scope. Reading it into Python
                // lists below happens with the GIL held.
                record = &r.record();
            }
            // Each status becomes one of four strings. complex_of is converted to a list by the
            // stl.h casters when the tuple is made.
            py::list status(record->status.size());
            for (std::size_t p = 0; p < record->status.size(); ++p) {
                switch (record->status[p]) {
                    case ProteinStatus::member: status[p] = "member"; break;
                    case ProteinStatus::final_outlier: status[p] = "final_outlier"; break;
                    case ProteinStatus::ungrouped: status[p] = "ungrouped"; break;
                    case ProteinStatus::left_out: status[p] = "left_out"; break;
                }
            }
            return py::make_tuple(record->complex_of, status);
        })
        .def("write",
             [](RunResult& r, const std::string& output, const std::string& tsv, const std::string& metrics,
                const std::string& json, const std::string& graphml, const std::string& clusters,
                const std::string& report, const std::vector<std::string>& command_line) {
                 // The OutputPaths fields are filled by position, so the order of the arguments
                 // must match the struct. The GIL is released for the whole call, since the
                 // arguments are converted before Release takes effect.
                 r.write(OutputPaths{output, tsv, metrics, json, graphml, clusters, report}, command_line);
             },
             Release());

    // With Release, the arguments are converted while the GIL is held, and the reading runs
    // without it.
    m.def("read_network", &read_network, Release());
    m.def("network_from_edges", [](const py::list& sources, const py::list& targets, const py::list& order,
                                   const std::string& label) {
        // These tuples are declared here so that they outlive the views, which the core reads
        // after the GIL is released.
        py::tuple kept_sources, kept_targets, kept_order;
        const std::vector<std::string_view> first = views_of(sources, kept_sources, "edge");
        const std::vector<std::string_view> second = views_of(targets, kept_targets, "edge");
        const std::vector<std::string_view> nodes = views_of(order, kept_order, "node");
        // The release lasts until the lambda returns. pybind11 converts the result only after the
        // GIL is reacquired.
        py::gil_scoped_release release;
        return network_from_edges(first, second, nodes, label);
    });
    m.def("read_annotations", &read_annotations, Release());
    m.def("annotations_from_pairs", &annotations_from_pairs, Release());
    m.def("read_references", &read_references, Release());
    m.def("references_from_lists", &references_from_lists, Release());
    m.def(
        "find_complexes",
        [](std::shared_ptr<NetworkSource> network, const AnnotationSource& annotations,
           const ReferenceSource* references, const std::vector<std::string>& args, bool keep_transcript) {
            // references accepts None, which arrives here as a null pointer.
            return find_complexes(std::move(network), annotations, references, args, keep_transcript);
        },
        py::arg("network"), py::arg("annotations"), py::arg("references").none(true), py::arg("args"),
        py::arg("keep_transcript"), Release());
}
