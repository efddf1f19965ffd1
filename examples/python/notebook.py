# A notebook-style tour of the Python module ppi_complexes on the bundled
# example (examples/*.txt), one cell per "# %%" (Jupyter, VS Code and
# Spyder run them as cells; `python3 examples/python/notebook.py` runs all).
# Needs the module (`make python`, then PYTHONPATH=build/python, or
# `pip install --no-build-isolation ./python`), pandas and networkx.

# %% The inputs, read from the files as the program reads them
from pathlib import Path

import pandas

import ppi_complexes as pc

data = Path(__file__).resolve().parent.parent
net = pc.read_network(data / "ppi.txt")
go = pc.read_annotations(data / "go.txt")
ref = pc.read_references(data / "truecomplex.txt")
print(net)

# %% The run: the program's complexes, evaluation and metrics
res = pc.find_complexes(net, go, references=ref, unique_annotations=True, warnings=False)
print(len(res.complexes), "complexes; the first:", res.complexes[0])
print("evaluation (the transcript's figures):", {k: v for k, v in res.evaluation.items() if k != "matched_clusters"})
print("maximum matching ratio:", res.metrics["mmr"])

# %% One row per complex (the --tsv columns), and one row per member
table = res.table()
print(table[["complex", "size", "density", "p_value", "best_reference", "top_go_term"]].head())
members = res.membership()
print(members.head())

# %% The same run from a DataFrame of pairs and a dict of sets
edges = pandas.read_csv(data / "ppi.txt", sep="\t", header=None, names=["a", "b"], dtype=str, keep_default_na=False)
terms = pandas.read_csv(data / "go.txt", sep="\t", header=None, names=["protein", "term"], dtype=str,
                        keep_default_na=False)
by_protein = terms.groupby("protein")["term"].apply(set).to_dict()
again = pc.find_complexes(pc.Network.from_edges(edges, source="a", target="b"), by_protein,
                          references=ref, unique_annotations=True, warnings=False)
print("same complexes:", again.complexes == res.complexes)

# %% A networkx graph in, the complexes as a node attribute out
import networkx

graph = networkx.from_pandas_edgelist(edges, "a", "b")
from_graph = pc.find_complexes(pc.Network.from_networkx(graph), go, references=ref, unique_annotations=True,
                               warnings=False)
from_graph.to_networkx(graph)
print("complex of", res.complexes[0][0], "is", graph.nodes[res.complexes[0][0]]["complex"])

# %% The program's files, written together
out = Path("example-outputs")
out.mkdir(exist_ok=True)
res.write(out / "results.txt", tsv=out / "complexes.tsv", metrics=out / "metrics.tsv", json=out / "run.json",
          report=out / "report.html")
print("written:", sorted(p.name for p in out.iterdir()))
