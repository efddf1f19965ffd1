"""Turning pandas, networkx and igraph objects into the plain lists of names
the compiled core takes. None of those libraries is imported here: each
object is read through its own methods, so the package imports without them."""

from __future__ import annotations

from typing import Any, Iterable, List, Mapping, Optional, Sequence, Tuple

Pairs = Tuple[List[str], List[str]]


def is_dataframe(value: Any) -> bool:
    """True for a pandas DataFrame (told by its type's module and methods)."""
    module = type(value).__module__ or ""
    return module.startswith("pandas") and hasattr(value, "columns") and hasattr(value, "iloc")


def _name(value: Any, where: str) -> str:
    # Names as a pair file would spell them: text as it is, whole numbers in
    # decimal (Entrez ids read from a table are often integers).
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        raise ValueError(f"{where}: {value!r} is not a protein name (text or a whole number)")
    if isinstance(value, int):
        return str(value)
    if hasattr(value, "dtype") and getattr(value.dtype, "kind", "") in "iu":  # numpy integers
        return str(int(value))
    if value is None or (isinstance(value, float) and value != value):
        raise ValueError(f"{where}: missing name")
    raise ValueError(f"{where}: {value!r} is not a protein name (text or a whole number)")


def _column_names(frame: Any, column: Any, label: str, what: str) -> List[str]:
    if column not in frame.columns:
        raise ValueError(f"{label}: no column {column!r} (columns: {', '.join(map(str, frame.columns))})")
    series = frame[column]
    kind = getattr(series.dtype, "kind", "O")
    if kind == "O":
        from pandas.api.types import infer_dtype

        if infer_dtype(series, skipna=False) == "string":  # text throughout, no NaN: as it is
            return series.tolist()
    missing = series.isna()
    if bool(missing.any()):
        row = int(missing.to_numpy().argmax())
        raise ValueError(f"{label}: {what} {row}: missing name in column {column!r}")
    if kind in "iu":
        return series.astype(str).tolist()
    if kind == "f":
        raise ValueError(f"{label}: column {column!r} holds decimal numbers, not names "
                         "(convert it with .astype('Int64').astype(str) or to text first)")
    values = series.tolist()
    return [_name(v, f"{label}: {what} {i}") for i, v in enumerate(values)]


def _column(frame: Any, given: Any, position: int) -> Any:
    if given is not None:
        return given
    if len(frame.columns) < 2:
        raise ValueError("a table of pairs needs two columns")
    return frame.columns[position]


def edges_from(edges: Any, source: Any, target: Any, weight: Any, min_weight: Optional[float],
               label: str) -> Pairs:
    """Source and target names of a DataFrame or of an iterable of pairs."""
    if weight is not None and min_weight is None:
        raise ValueError("weight needs min_weight: the detection itself takes no weights, "
                         "the weights only choose the edges kept")
    if is_dataframe(edges):
        frame = edges
        if weight is not None:
            if weight not in frame.columns:
                raise ValueError(f"{label}: no column {weight!r}")
            frame = frame[frame[weight] >= min_weight]
        return (_column_names(frame, _column(frame, source, 0), label, "edge"),
                _column_names(frame, _column(frame, target, 1), label, "edge"))
    if source is not None or target is not None or weight is not None:
        raise ValueError("source, target and weight name columns of a DataFrame")
    sources: List[str] = []
    targets: List[str] = []
    for i, pair in enumerate(edges):
        try:
            first, second = pair
        except (TypeError, ValueError):
            raise ValueError(f"{label}: edge {i}: {pair!r} is not a pair of names") from None
        sources.append(_name(first, f"{label}: edge {i}"))
        targets.append(_name(second, f"{label}: edge {i}"))
    return sources, targets


def networkx_edges(graph: Any) -> Tuple[List[str], List[str], List[str]]:
    """Edges of a networkx graph, and its nodes that stand in an edge, in the graph's order."""
    degree = graph.degree
    order = [_name(node, "networkx graph: node") for node in graph.nodes if degree[node]]
    sources: List[str] = []
    targets: List[str] = []
    for first, second in graph.edges():
        sources.append(_name(first, "networkx graph: edge"))
        targets.append(_name(second, "networkx graph: edge"))
    return sources, targets, order


def igraph_edges(graph: Any, name: str) -> Tuple[List[str], List[str], List[str]]:
    """Edges of an igraph graph by the vertex attribute `name` (else the vertex index)."""
    if name in graph.vs.attributes():
        names = [_name(value, "igraph graph: vertex") for value in graph.vs[name]]
    else:
        names = [str(index) for index in range(graph.vcount())]
    degrees = graph.degree()
    order = [names[v] for v in range(graph.vcount()) if degrees[v]]
    sources: List[str] = []
    targets: List[str] = []
    for first, second in graph.get_edgelist():
        sources.append(names[first])
        targets.append(names[second])
    return sources, targets, order


def annotation_pairs(source: Any, protein: Any, term: Any, label: str) -> Pairs:
    """(protein, term) pairs of a DataFrame, of a mapping of protein to terms, or of an iterable of pairs."""
    if is_dataframe(source):
        return (_column_names(source, _column(source, protein, 0), label, "annotation"),
                _column_names(source, _column(source, term, 1), label, "annotation"))
    proteins: List[str] = []
    terms: List[str] = []
    if isinstance(source, Mapping):
        # A set has no order of its own: its terms go in sorted, so the same
        # mapping always gives the same run.
        for key, values in source.items():
            name = _name(key, f"{label}: protein")
            for value in (sorted(values) if isinstance(values, (set, frozenset)) else values):
                proteins.append(name)
                terms.append(_name(value, f"{label}: protein {name}: term"))
        return proteins, terms
    for i, pair in enumerate(source):
        try:
            first, second = pair
        except (TypeError, ValueError):
            raise ValueError(f"{label}: annotation {i}: {pair!r} is not a (protein, term) pair") from None
        proteins.append(_name(first, f"{label}: annotation {i}"))
        terms.append(_name(second, f"{label}: annotation {i}"))
    return proteins, terms


def reference_lists(complexes: Iterable[Sequence[Any]], label: str) -> List[List[str]]:
    """Reference complexes as lists of names."""
    if isinstance(complexes, (str, bytes)):
        raise TypeError("reference complexes: a path goes to read_references, lists of names here")
    lists: List[List[str]] = []
    for i, members in enumerate(complexes):
        if isinstance(members, (str, bytes)):
            raise ValueError(f"{label}: complex {i}: {members!r} is a name, not a list of names")
        lists.append([_name(m, f"{label}: complex {i}") for m in members])
    return lists
