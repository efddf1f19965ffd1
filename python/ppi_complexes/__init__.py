"""Protein complexes in a protein-protein interaction network, from Python.

The same run as the ``ppi-complexes`` program, on the same compiled core:
the same readers, detection, run record and writers, with no temporary files
and no subprocess. Inputs come from files (every format the program reads)
or from pandas DataFrames, networkx and igraph graphs, dicts and lists.

    >>> import ppi_complexes as pc
    >>> net = pc.read_network("ppi.txt")
    >>> go = pc.read_annotations("go.txt")
    >>> ref = pc.read_references("truecomplex.txt")
    >>> res = pc.find_complexes(net, go, references=ref)
    >>> res.complexes[0]
    ['YBR154C', ...]

pandas is needed for ``Result.table()`` and ``Result.membership()`` only,
networkx for ``Network.from_networkx`` and ``to_networkx``, igraph for
``Network.from_igraph``; none of them to import this module.

Errors: ``ValueError`` for bad input, with the message the program prints
(without its ``ppi-complexes:`` prefix); ``OSError`` (``FileNotFoundError``,
``PermissionError``, ...) for a file that cannot be read or written;
``TypeError`` for an argument of the wrong kind.
"""

from __future__ import annotations

import os
import warnings as _warnings
from typing import Any, Dict, Iterable, List, Mapping, Optional, Sequence, Tuple, Union

from . import _core
from . import _inputs

__all__ = [
    "Annotations",
    "InputWarning",
    "Network",
    "References",
    "Result",
    "find_complexes",
    "read_annotations",
    "read_network",
    "read_references",
]

__version__: str = _core.version

PathLike = Union[str, "os.PathLike[str]"]


class InputWarning(UserWarning):
    """A warning about the inputs of a run: the program's warning lines."""


def _path(path: PathLike) -> str:
    if not isinstance(path, (str, os.PathLike)):
        raise TypeError(f"a file path is needed, not {type(path).__name__}")
    return os.fspath(path)


def _args(**options: Any) -> List[str]:
    # Keyword options as the program's command line spells them; the core
    # checks them with the program's own checks and messages.
    args: List[str] = []
    for name, value in options.items():
        flag = "--" + name.replace("_", "-")
        if value is None or value is False:
            continue
        if value is True:
            args.append(flag)
        elif isinstance(value, (list, tuple, set, frozenset)):
            args += [flag, ",".join(str(v) for v in value)]
        else:
            args += [flag, str(value)]
    return args


class Network:
    """An interaction network: protein names and their interaction pairs.

    Read one with :func:`read_network`, or build one with
    :meth:`from_edges`, :meth:`from_networkx` or :meth:`from_igraph`. A
    network never changes; any number of runs may share it.
    """

    __slots__ = ("_core",)

    def __init__(self, core: Any) -> None:
        """Wraps the compiled network; use the functions named above instead."""
        if not isinstance(core, _core.NetworkCore):
            raise TypeError("build a Network with read_network or Network.from_edges/from_networkx/from_igraph")
        self._core = core

    @classmethod
    def from_edges(cls, edges: Any, source: Any = None, target: Any = None, *, weight: Any = None,
                   min_weight: Optional[float] = None, label: str = "edges") -> "Network":
        """The network of the interaction pairs in `edges`.

        `edges` is a pandas DataFrame (columns `source` and `target`, by
        default its first two) or an iterable of (name, name) pairs. Names are
        text or whole numbers; each is one word, as in a pair file. With
        `weight` (a column) and `min_weight`, only the rows whose weight
        reaches `min_weight` are kept (the detection itself is unweighted).
        Proteins are numbered in order of first appearance, as the program
        numbers those of a pair file with the same lines, so the run is the
        file's run. `label` names the network in messages and outputs.
        """
        sources, targets = _inputs.edges_from(edges, source, target, weight, min_weight, label)
        return cls(_core.network_from_edges(sources, targets, [], label))

    @classmethod
    def from_networkx(cls, graph: Any, *, label: str = "networkx graph") -> "Network":
        """The network of a networkx graph's edges.

        Proteins are numbered in the graph's order of nodes (for a graph built
        from a pair file, the order of first appearance, as in the program);
        nodes without an edge are left out, as a pair file cannot hold them.
        A directed or multi-graph gives each of its edges as one pair.
        """
        sources, targets, order = _inputs.networkx_edges(graph)
        return cls(_core.network_from_edges(sources, targets, order, label))

    @classmethod
    def from_igraph(cls, graph: Any, *, name: str = "name", label: str = "igraph graph") -> "Network":
        """The network of an igraph graph's edges, proteins named by the vertex attribute `name`
        (else by vertex index), numbered in vertex order; vertices without an edge are left out."""
        sources, targets, order = _inputs.igraph_edges(graph, name)
        return cls(_core.network_from_edges(sources, targets, order, label))

    @property
    def path(self) -> str:
        """The file read, or the label of a network built in memory."""
        return self._core.label

    @property
    def report(self) -> str:
        """What the reader of a downloaded format kept and dropped (empty for a pair file)."""
        return self._core.report

    @property
    def protein_count(self) -> int:
        """The number of proteins."""
        return self._core.protein_count

    @property
    def pair_count(self) -> int:
        """Interaction pairs as listed, repeats and self pairs included."""
        return self._core.pair_count

    def proteins(self) -> List[str]:
        """Protein names in id order (order of first appearance)."""
        return self._core.proteins()

    def degrees(self) -> List[int]:
        """The degree of each protein, in id order."""
        return self._core.degrees()

    def edges(self) -> List[tuple]:
        """Each distinct interaction once, as (name, name), by the first protein's id."""
        return self._core.edges()

    def to_networkx(self) -> Any:
        """A networkx Graph of the proteins (in id order) and their interactions."""
        import networkx

        graph = networkx.Graph()
        graph.add_nodes_from(self.proteins())
        graph.add_edges_from(self.edges())
        return graph

    def __len__(self) -> int:
        return self.protein_count

    def __repr__(self) -> str:
        return f"<Network {self.path!r}: {self.protein_count} proteins, {self.pair_count} pairs>"


class Annotations:
    """GO annotations: (protein, term) pairs, matched against a network when a run starts.

    Read them with :func:`read_annotations` (pairs or GAF, as ``--go``), or
    build them with :meth:`from_pairs` from a DataFrame, a mapping of protein
    to terms, or an iterable of (protein, term) pairs.
    """

    __slots__ = ("_core",)

    def __init__(self, core: Any) -> None:
        """Wraps the compiled annotations; use the functions named above instead."""
        if not isinstance(core, _core.AnnotationsCore):
            raise TypeError("build Annotations with read_annotations or Annotations.from_pairs")
        self._core = core

    @classmethod
    def from_pairs(cls, pairs: Any, protein: Any = None, term: Any = None, *,
                   label: str = "annotations") -> "Annotations":
        """Annotations from a DataFrame (columns `protein` and `term`, by default the first two),
        a mapping of protein to its terms (a set's terms go in sorted), or (protein, term) pairs;
        in that order, as the lines of a pair file."""
        proteins, terms = _inputs.annotation_pairs(pairs, protein, term, label)
        return cls(_core.annotations_from_pairs(proteins, terms, label))

    @property
    def path(self) -> str:
        """The file read, or the label of annotations built in memory."""
        return self._core.label

    def __repr__(self) -> str:
        return f"<Annotations {self.path!r}>"


class References:
    """Reference complexes, read with :func:`read_references` or built with :meth:`from_lists`."""

    __slots__ = ("_core",)

    def __init__(self, core: Any) -> None:
        """Wraps the compiled references; use the functions named above instead."""
        if not isinstance(core, _core.ReferencesCore):
            raise TypeError("build References with read_references or References.from_lists")
        self._core = core

    @classmethod
    def from_lists(cls, complexes: Iterable[Sequence[Any]], *, label: str = "references") -> "References":
        """Reference complexes from lists of member names, one list per complex."""
        return cls(_core.references_from_lists(_inputs.reference_lists(complexes, label), label))

    @property
    def path(self) -> str:
        """The file read, or the label of references built in memory."""
        return self._core.label

    def __repr__(self) -> str:
        return f"<References {self.path!r}>"


def read_network(path: PathLike, *, format: Optional[str] = None, taxon: Union[int, str, None] = None,
                 id: Optional[str] = None, id_namespace: Optional[str] = None, all_interactions: bool = False,
                 no_expanded: bool = False, min_score: Optional[int] = None, keep_taxon_prefix: bool = False,
                 max_input_size: Optional[str] = None) -> Network:
    """Reads an interaction file as ``--ppi`` does: pairs, BioGRID TAB 2.0/3.0,
    PSI-MITAB 2.5-2.8 or STRING links, plain, gzipped or zipped.

    The options are the program's: `format` (``--ppi-format``: pairs, biogrid,
    mitab, string; detected by default), `taxon` (``--taxon``), `id`
    (``--id``), `id_namespace`, `all_interactions`, `no_expanded`,
    `min_score`, `keep_taxon_prefix`, `max_input_size`. Read alone, a network
    has no annotations or references to match its names against: without
    `id` or `id_namespace` it takes the file's first id column (BioGRID: the
    systematic name or the official symbol, whichever names more rows;
    PSI-MITAB: uniprotkb), where the program would take the one whose names
    meet its other inputs most.
    """
    args = _args(ppi_format=format, taxon=taxon, id=id, id_namespace=id_namespace,
                 all_interactions=all_interactions, no_expanded=no_expanded, min_score=min_score,
                 keep_taxon_prefix=keep_taxon_prefix, max_input_size=max_input_size)
    return Network(_core.read_network(_path(path), args))


def read_annotations(path: PathLike, *, format: Optional[str] = None,
                     evidence_exclude: Optional[Sequence[str]] = None, aspect: Optional[Sequence[str]] = None,
                     taxon: Union[int, str, None] = None, max_input_size: Optional[str] = None) -> Annotations:
    """Reads a GO annotation file as ``--go`` does: protein-term pairs or GAF
    (told by its version line, or `format`: ``"gaf"`` or ``"pairs"``), with
    the GAF filters `evidence_exclude` (codes), `aspect` (letters of P, F, C)
    and `taxon`. The file is read now and matched against the network of each run."""
    args = _args(go_format=format, evidence_exclude=evidence_exclude, aspect=aspect, taxon=taxon,
                 max_input_size=max_input_size)
    return Annotations(_core.read_annotations(_path(path), args))


def read_references(path: PathLike, *, format: Optional[str] = None, taxon: Union[int, str, None] = None,
                    max_input_size: Optional[str] = None) -> References:
    """Reads reference complexes as ``--reference`` does: one complex per line,
    CORUM, Complex Portal or CYC2008 (told by the header line, or `format`),
    with `taxon` for the catalogues that hold several organisms."""
    args = _args(reference_format=format, taxon=taxon, max_input_size=max_input_size)
    return References(_core.read_references(_path(path), args))


def _network(value: Any) -> Network:
    if isinstance(value, Network):
        return value
    if isinstance(value, (str, os.PathLike)):
        return read_network(value)
    if _inputs.is_dataframe(value):
        return Network.from_edges(value, label="DataFrame")
    raise TypeError(f"network: a Network, a path or a DataFrame of pairs, not {type(value).__name__}")


def _annotations(value: Any) -> Annotations:
    if isinstance(value, Annotations):
        return value
    if isinstance(value, (str, os.PathLike)):
        return read_annotations(value)
    if _inputs.is_dataframe(value) or isinstance(value, Mapping):
        return Annotations.from_pairs(value)
    raise TypeError(f"annotations: Annotations, a path, a DataFrame or a dict of sets, not {type(value).__name__}")


def _references(value: Any) -> Optional[References]:
    if value is None or isinstance(value, References):
        return value
    if isinstance(value, (str, os.PathLike)):
        return read_references(value)
    return References.from_lists(value)


def find_complexes(network: Union[Network, PathLike, Any], annotations: Union[Annotations, PathLike, Any],
                   references: Union[References, PathLike, Iterable[Sequence[str]], None] = None, *,
                   unique_annotations: bool = False, min_size: int = 1, na_threshold: float = 0.2,
                   reference_in_network: bool = False, go_names: Optional[PathLike] = None,
                   min_degree: int = 4, exponents: Tuple[float, float] = (0.8, 0.2),
                   weights: bool = False, split_pieces: bool = False,
                   transcript: bool = False, warnings: bool = True) -> "Result":
    """Finds the complexes of `network`, as the program does, and evaluates them.

    `network`, `annotations` and `references` are what the ``read_*``
    functions and the ``from_*`` constructors give, or paths, DataFrames,
    dicts of sets and lists of lists, converted as those would.
    Without references the evaluation sees none (as the program without a
    reference file) and there are no metrics.

    Options as the program's: `unique_annotations` (``--unique-annotations``),
    `min_degree` and `exponents` (``--min-degree``, ``--exponents M,G``),
    `weights` (``--weights``: the network's interaction weights, which a
    weighted edge list, STRING or PSI-MITAB file read with
    :func:`read_network` carries, enter the modularity),
    `split_pieces` and `min_size` (the complexes every output and the
    metrics show), `na_threshold`,
    `reference_in_network` (the metrics), `go_names` (an OBO file for the
    enrichment's term names). `transcript`
    keeps the console transcript in ``Result.transcript``. With `warnings`,
    the program's warnings about the inputs are issued as
    :class:`InputWarning`; they are in ``Result.warnings`` either way.
    The work runs without the GIL: other threads go on meanwhile.
    """
    net = _network(network)
    go = _annotations(annotations)
    ref = _references(references)
    args = _args(unique_annotations=unique_annotations, min_size=min_size, na_threshold=na_threshold,
                 reference_in_network=reference_in_network,
                 go_names=None if go_names is None else _path(go_names),
                 min_degree=min_degree, exponents=tuple(exponents), weights=weights,
                 split_pieces=split_pieces)
    core = _core.find_complexes(net._core, go._core, None if ref is None else ref._core, args, bool(transcript))
    result = Result(core, net, args)
    if warnings:
        for line in result.warnings:
            _warnings.warn(line, InputWarning, stacklevel=2)
    return result


class Result:
    """What one run found: the complexes, the evaluation, the metrics, and the program's outputs."""

    __slots__ = ("_core", "_network", "_args", "_complexes", "_metrics")

    def __init__(self, core: Any, network: Network, args: List[str]) -> None:
        """Made by :func:`find_complexes`."""
        self._core = core
        self._network = network
        self._args = args
        self._complexes: Optional[List[List[str]]] = None
        self._metrics: Optional[Dict[str, Union[int, float]]] = None

    @property
    def network(self) -> Network:
        """The network of the run."""
        return self._network

    @property
    def complexes(self) -> List[List[str]]:
        """The final complexes as lists of protein names, in the transcript's order
        (members in order of entry), as ``results.txt`` lists them."""
        if self._complexes is None:
            self._complexes = self._core.complexes()
        return self._complexes

    @property
    def transcript(self) -> Optional[str]:
        """The console transcript, when `find_complexes` was asked for it (``transcript=True``)."""
        text = self._core.transcript
        return text if text else None

    @property
    def warnings(self) -> List[str]:
        """The program's warnings about the inputs, without its prefix."""
        return self._core.warnings

    @property
    def reports(self) -> List[str]:
        """What the readers of downloaded formats kept and dropped, one line each."""
        return self._core.reports

    @property
    def evaluation(self) -> Dict[str, Any]:
        """The figures of the transcript's Evaluation section, under its labels:
        ``matched_clusters`` (the MATCHED CLUSTERS lines), ``precision``,
        ``true_complexes``, ``recall`` and ``f_measure`` (single precision,
        as the transcript prints them with six decimals)."""
        return self._core.evaluation

    @property
    def metrics(self) -> Dict[str, Union[int, float]]:
        """The ``--metrics`` measures by key, in their order (counts as int,
        nan where the table prints nan). Needs reference complexes."""
        if self._metrics is None:
            self._metrics = {key: (int(value) if whole else value) for key, value, whole in self._core.metrics()}
        return dict(self._metrics)

    def metrics_text(self) -> str:
        """The ``--metrics`` file's text."""
        return self._core.metrics_text()

    def table_tsv(self) -> str:
        """The ``--tsv`` file's text."""
        return self._core.table_tsv()

    def clusters_text(self) -> str:
        """The ``--clusters`` file's text: one complex per line, names separated by tabs."""
        return self._core.clusters()

    def json(self) -> str:
        """The ``--json`` document of the run."""
        return self._core.json()

    def table(self) -> Any:
        """One row per complex with the ``--tsv`` columns, as a pandas DataFrame
        (``NA`` read as missing; ``members`` as the table writes it, names
        joined by commas with backslash escapes; see :meth:`membership`)."""
        import csv
        import io

        import pandas

        text_columns = {"members": str, "best_reference": str, "top_go_term": str, "top_go_name": str,
                        "labels": str}
        return pandas.read_csv(io.StringIO(self.table_tsv()), sep="\t", quoting=csv.QUOTE_NONE,
                               na_values=["NA"], keep_default_na=False, dtype=text_columns,
                               float_precision="round_trip")

    def membership(self, all_proteins: bool = False) -> Any:
        """A long pandas DataFrame with columns ``complex``, ``protein`` and ``label``:
        one row per member of each complex (label ``member``), in complex order and
        order of entry; with `all_proteins`, then every other protein of the network
        with complex -1 and label ``final_outlier``, ``ungrouped`` or ``left_out`` (a
        member of a complex that min_size leaves out), in id order."""
        import pandas

        complexes: List[int] = []
        proteins: List[str] = []
        labels: List[str] = []
        for index, members in enumerate(self.complexes):
            complexes += [index] * len(members)
            proteins += members
            labels += ["member"] * len(members)
        if all_proteins:
            complex_of, status = self._core.membership()
            names = self._network.proteins()
            for p, where in enumerate(complex_of):
                if where < 0:
                    complexes.append(-1)
                    proteins.append(names[p])
                    labels.append(status[p])
        return pandas.DataFrame({"complex": complexes, "protein": proteins, "label": labels})

    def write(self, output: Optional[PathLike] = None, *, tsv: Optional[PathLike] = None,
              metrics: Optional[PathLike] = None, json: Optional[PathLike] = None,
              graphml: Optional[PathLike] = None, clusters: Optional[PathLike] = None,
              report: Optional[PathLike] = None) -> None:
        """Writes the outputs named, as the program's options of the same names
        (`output` is ``results.txt``'s): all together, each replaced whole or
        not at all. An output may not be one of the run's input files."""
        def name(path: Optional[PathLike]) -> str:
            return "" if path is None else _path(path)

        command = ["ppi_complexes.find_complexes"] + self._args
        self._core.write(name(output), name(tsv), name(metrics), name(json), name(graphml), name(clusters),
                         name(report), command)

    def to_networkx(self, graph: Any = None, attribute: str = "complex") -> Any:
        """Sets node attribute `attribute` (``"complex"``) of `graph` to each protein's
        complex index, -1 for none, and returns the graph; without `graph`, on a new
        networkx Graph of the run's network. Nodes that are no protein are left alone."""
        if graph is None:
            graph = self._network.to_networkx()
        complex_of = {name: index for index, members in enumerate(self.complexes) for name in members}
        for node in graph.nodes:
            if isinstance(node, str) or isinstance(node, int):
                graph.nodes[node][attribute] = complex_of.get(str(node), -1)
        return graph

    def __repr__(self) -> str:
        return f"<Result: {len(self.complexes)} complexes on {self._network.path!r}>"
