#!/usr/bin/env bash
# Installs the Debian packages that building (`run`), building the Debian
# package (`package`), building the Python module (`python`) or building and
# testing (`test`, the default, which CI uses and which includes the others) needs, and only those missing. As root it
# runs apt-get itself; otherwise it tries sudo without a password, and failing
# that stops with one line naming the packages to install.
#   usage: scripts/install-deps.sh [run|package|python|test]
set -euo pipefail

# What the program itself needs to build.
run_packages=(g++ cmake make libgmp-dev zlib1g-dev libdeflate-dev libzip-dev libboost-dev rapidjson-dev nettle-dev)
# What the Python module needs besides (`make python`, `pip install
# --no-build-isolation ./python`): Debian's interpreter and its headers,
# pybind11, setuptools and pip.
python_packages=(python3 python3-dev pybind11-dev python3-pybind11 python3-setuptools python3-pip)
# What `make package` needs besides: CPack reads the program's shared
# libraries with dpkg-shlibdeps (dpkg-dev), and finds the programs with file.
package_packages=(dpkg-dev file)
# Node and npm are asked for only when missing: NodeSource's nodejs, say,
# brings its own npm and conflicts with Debian's.
node_packages=()
command -v node >/dev/null 2>&1 || node_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || node_packages+=(npm)
# What the test suite (nlohmann-json reads the JSON back), the benchmarks, the fuzz targets, the check of the
# manual page (groff), the workflow test (snakemake), the tests of zipped
# and BGZF inputs (zip; bgzip from tabix), the reading back of the GraphML
# output (python3-lxml, python3-networkx), the check of CITATION.cff
# (python3-yaml, python3-jsonschema) and the browser tests of the HTML
# report (chromium, firefox-esr, their fonts, node and npm) need besides, and
# the Python module's tests (pytest, pandas, networkx, igraph).
test_packages=(libgtest-dev libbenchmark-dev nlohmann-json3-dev time clang libclang-rt-14-dev groff-base snakemake zip tabix
  python3-lxml python3-networkx python3-yaml python3-jsonschema chromium firefox-esr fonts-dejavu-core "${node_packages[@]}"
  python3-pytest python3-pandas python3-igraph)

mode=${1:-test}
case "$mode" in
  run) wanted=("${run_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
  python) wanted=("${run_packages[@]}" "${python_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${package_packages[@]}" "${python_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|package|python|test]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "ppi-complexes: missing Debian packages; install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
