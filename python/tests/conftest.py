"""Shared set-up of the module's tests: the program they compare with, and
the datasets (the copies in tests/data always; the shared datasets when the
folder is there, beside the checkout or named by PPI_SHARED_DATA)."""

from __future__ import annotations

import os
import subprocess
from pathlib import Path
from typing import Dict, List, Optional

import pytest

SOURCE = Path(os.environ.get("PPI_SOURCE_DIR", Path(__file__).resolve().parents[2]))
BINARY = Path(os.environ.get("PPI_BINARY", SOURCE / "build" / "ppi-complexes"))


def shared_data() -> Optional[Path]:
    named = os.environ.get("PPI_SHARED_DATA")
    candidates = [Path(named)] if named else [SOURCE.parent / "shared" / "data", SOURCE.parent.parent / "shared" / "data"]
    for candidate in candidates:
        if (candidate / "biogrid" / "ppi.txt").is_file():
            return candidate
    return None


SHARED = shared_data()


def datasets() -> Dict[str, Path]:
    """Folders holding ppi.txt, go.txt and truecomplex.txt, by name."""
    found = {f"tests/{p.name}": p for p in sorted((SOURCE / "tests" / "data" / "workflow").iterdir())
             if all((p / name).is_file() for name in ("ppi.txt", "go.txt", "truecomplex.txt"))}
    if SHARED is not None:
        for name in ["yeast-hq", "yeast-hq-lim7", "krogan-core", "dip", "biogrid", "human-pips"]:
            if (SHARED / name / "ppi.txt").is_file():
                found[name] = SHARED / name
    return found


DATASETS = datasets()


def run_program(args: List[str], cwd: Path) -> subprocess.CompletedProcess:
    """The program itself, for the figures the module must equal."""
    return subprocess.run([str(BINARY), *args], cwd=cwd, capture_output=True, check=False)


def program_message(args: List[str], cwd: Path) -> str:
    """The one line the program prints on a bad input, without its prefix."""
    done = run_program(["-q", *args], cwd)
    assert done.returncode != 0, done
    line = done.stderr.decode().splitlines()[0]
    assert line.startswith("ppi-complexes: ")
    return line[len("ppi-complexes: "):]


@pytest.fixture(scope="session")
def yeast() -> Path:
    """The small yeast network that is always there (tests/data)."""
    return SOURCE / "tests" / "data" / "workflow" / "yeast-hq"
