#!/bin/sh
# Installs the browser tests' Node packages (playwright-core and
# puppeteer-core, pinned by package-lock.json) into a build directory with
# `npm ci`, once per lock file: a later call with the same lock file does
# nothing.
#   usage: tests/browser/setup.sh SOURCE_DIR (tests/browser) TARGET_DIR
set -eu
source_dir=$1
target_dir=$2
mkdir -p "$target_dir"
if cmp -s "$source_dir/package-lock.json" "$target_dir/installed-lock.json" &&
   [ -f "$target_dir/node_modules/playwright-core/package.json" ] &&
   [ -f "$target_dir/node_modules/puppeteer-core/package.json" ]; then
  exit 0
fi
cp "$source_dir/package.json" "$source_dir/package-lock.json" "$target_dir/"
cd "$target_dir"
npm ci --no-audit --no-fund --ignore-scripts --loglevel=error
cp package-lock.json installed-lock.json
