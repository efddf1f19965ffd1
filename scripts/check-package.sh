#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, runs
# the installed program (--version, the manual, and the bundled example,
# whose complexes must be those of the built program) and the installed
# workflow, and removes the package again, also when a check fails. Needs
# root (CI runs it).
#   usage: scripts/check-package.sh [BUILD]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

make package BUILD="$build"
version=$(sed -n 's/^project(ppi-complexes VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)
deb=$(ls "$build"/ppi-complexes_"$version"_*.deb)
echo "package: $deb, $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends

if dpkg-query -W -f='${Status}' ppi-complexes 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package: ppi-complexes is installed already; remove it first" >&2
  exit 1
fi
work=$(mktemp -d)
cleanup() {
  apt-get remove -y --purge ppi-complexes > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends "./$deb"

installed=/usr/bin/ppi-complexes
test "$("$installed" --version)" = "ppi-complexes $version"
"$installed" --version
man -w ppi-complexes
doc=/usr/share/doc/ppi-complexes
test -f "$doc/copyright" && test -f "$doc/README.md.gz"
# The README's links into the user guide hold where it is installed.
test -f "$doc/docs/inputs.md" && test -f "$doc/docs/report.png"
cp "$doc"/examples/ppi.txt "$doc"/examples/go.txt "$doc"/examples/truecomplex.txt "$work"/
(cd "$work" && "$installed" -q && "$OLDPWD/$build/ppi-complexes" -q --output built.txt)
cmp "$work/results.txt" "$work/built.txt"
echo "the installed program's example run gives the built program's complexes"
# The workflow as installed runs its own table, on the installed examples.
if command -v snakemake > /dev/null; then
  snakemake --snakefile "$doc/workflow/Snakefile" --directory "$work/workflow" --cores 2 --quiet \
    --config program="$installed"
  test -s "$work/workflow/results/summary.tsv"
  echo "the installed workflow ran on the installed examples"
fi

apt-get remove -y --purge ppi-complexes
trap - EXIT
rm -rf "$work"
test ! -e "$installed"
echo "package installed, checked and removed"
