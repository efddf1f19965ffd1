"""DataFrames, graphs, dicts and lists give the same run as the files they
were read from."""

from __future__ import annotations

from pathlib import Path
from typing import List

import igraph
import networkx
import pandas
import pytest

import ppi_complexes as pc
from conftest import DATASETS

# The small network that is always there, and the largest when the shared data are.
CASES = [name for name in ["tests/yeast-hq", "biogrid"] if name in DATASETS]


def pairs_frame(path: Path, columns: List[str]) -> pandas.DataFrame:
    # keep_default_na=False: a protein may well be called "NA".
    return pandas.read_csv(path, sep="\t", header=None, names=columns, dtype=str, keep_default_na=False)


def same_run(a: pc.Result, b: pc.Result) -> None:
    assert a.transcript == b.transcript
    assert a.complexes == b.complexes
    assert a.table_tsv() == b.table_tsv()
    assert a.metrics_text() == b.metrics_text()


@pytest.fixture(scope="module", params=CASES)
def case(request):
    folder = DATASETS[request.param]
    go = pc.read_annotations(folder / "go.txt")
    ref = pc.read_references(folder / "truecomplex.txt")
    edges = pairs_frame(folder / "ppi.txt", ["a", "b"])
    from_file = pc.find_complexes(pc.read_network(folder / "ppi.txt"), go, ref, transcript=True, warnings=False)
    return folder, go, ref, edges, from_file


def test_dataframe_and_pairs(case) -> None:
    folder, go, ref, edges, from_file = case
    net = pc.Network.from_edges(edges, source="a", target="b")
    assert net.proteins() == pc.read_network(folder / "ppi.txt").proteins()
    same_run(pc.find_complexes(net, go, ref, transcript=True, warnings=False), from_file)
    pairs = list(zip(edges["a"], edges["b"]))
    same_run(pc.find_complexes(pc.Network.from_edges(pairs), go, ref, transcript=True, warnings=False), from_file)
    # A DataFrame straight to find_complexes.
    same_run(pc.find_complexes(edges, go, ref, transcript=True, warnings=False), from_file)


def test_networkx_and_igraph(case) -> None:
    _, go, ref, edges, from_file = case
    graph = networkx.from_pandas_edgelist(edges, "a", "b")
    same_run(pc.find_complexes(pc.Network.from_networkx(graph), go, ref, transcript=True, warnings=False), from_file)
    g = igraph.Graph.TupleList(edges.itertuples(index=False), directed=False)
    same_run(pc.find_complexes(pc.Network.from_igraph(g), go, ref, transcript=True, warnings=False), from_file)


def test_annotations_and_references_in_memory(case) -> None:
    folder, go, ref, edges, from_file = case
    net = from_file.network
    terms = pairs_frame(folder / "go.txt", ["protein", "term"])
    lists = [line.split(" ") for line in (folder / "truecomplex.txt").read_text().splitlines() if line]
    in_memory = pc.find_complexes(net, pc.Annotations.from_pairs(terms), pc.References.from_lists(lists),
                                  transcript=True, warnings=False)
    same_run(in_memory, from_file)
    same_run(pc.find_complexes(net, terms, lists, transcript=True, warnings=False), from_file)
    # A dict of sets holds each pair once: the file's run counting each pair once.
    by_protein = terms.groupby("protein")["term"].apply(set).to_dict()
    unique = pc.find_complexes(net, go, ref, unique_annotations=True, transcript=True, warnings=False)
    same_run(pc.find_complexes(net, by_protein, lists, unique_annotations=True, transcript=True, warnings=False), unique)


def test_numbers_as_names(tmp_path: Path) -> None:
    # Entrez ids read as integers are the names a pair file spells.
    frame = pandas.DataFrame({"a": [1, 2, 3, 1, 2, 5], "b": [2, 3, 1, 4, 4, 1]})
    net = pc.Network.from_edges(frame)
    assert net.proteins() == ["1", "2", "3", "4", "5"]
    assert pc.Network.from_edges([(1, 2), ("2", 3)]).proteins() == ["1", "2", "3"]


def test_weights_choose_the_edges() -> None:
    frame = pandas.DataFrame({"a": ["A", "B", "C"], "b": ["B", "C", "D"], "score": [900, 100, 400]})
    net = pc.Network.from_edges(frame, weight="score", min_weight=400)
    assert net.edges() == [("A", "B"), ("C", "D")]


def test_graph_order_and_isolated_nodes() -> None:
    # Proteins come in the graph's order of nodes; a node without an edge is left out.
    graph = networkx.Graph()
    graph.add_nodes_from(["Z", "lonely", "Y", "X"])
    graph.add_edges_from([("X", "Y"), ("Y", "Z")])
    assert pc.Network.from_networkx(graph).proteins() == ["Z", "Y", "X"]
    g = igraph.Graph(n=4, edges=[(3, 1), (1, 0)])
    g.vs["name"] = ["Z", "Y", "lonely", "X"]
    assert pc.Network.from_igraph(g).proteins() == ["Z", "Y", "X"]
