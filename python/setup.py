"""Builds and installs ppi_complexes: the pure-Python package as it is, and
its compiled part (ppi_complexes._core) with the repository's CMake project,
for the interpreter that runs this script. No download: CMake finds Debian's
pybind11 and Python headers (scripts/install-deps.sh python installs them)."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(ppi-complexes VERSION ([0-9.]+)", text).group(1)


class CMakeExtension(Extension):
    def __init__(self, name: str) -> None:
        super().__init__(name, sources=[])


class BuildWithCMake(build_ext):
    """Configures the project with the module only (no tests) and copies the built module."""

    def build_extension(self, ext: Extension) -> None:
        build = Path(self.build_temp).resolve() / "cmake"
        build.mkdir(parents=True, exist_ok=True)
        jobs = os.environ.get("JOBS", "2")
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DPPI_BUILD_TESTS=OFF", "-DPPI_PYTHON=ON", f"-DPPI_PYTHON_EXECUTABLE={sys.executable}"],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "-j", jobs, "--target", "ppi_python"], check=True)
        built = next((build / "python" / "ppi_complexes").glob("_core*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="ppi_complexes",
    version=version(),
    description="Protein complexes in a protein-protein interaction network (the ppi-complexes program's core)",
    license="MIT",
    python_requires=">=3.9",
    packages=["ppi_complexes"],
    package_data={"ppi_complexes": ["py.typed"]},
    ext_modules=[CMakeExtension("ppi_complexes._core")],
    cmdclass={"build_ext": BuildWithCMake},
    zip_safe=False,
)
