#!/usr/bin/env bash
# Installs what is needed, builds the program into dist/, makes the demonstration company when
# dist/Data holds no company, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHAIBUN_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
cmake --install build/release --prefix dist >/dev/null
mkdir -p dist/Data
if [ -z "$(find dist/Data -mindepth 1 -maxdepth 1 -type d -print -quit)" ]; then
  dist/haibun-company create dist/Data "見本株式会社" --demo
fi
cd dist
exec ./haibun
