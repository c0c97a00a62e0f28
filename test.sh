#!/usr/bin/env bash
# Installs what is needed, builds everything (the benchmarks too, so that they keep compiling) and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHAIBUN_BUILD_TESTS=ON -DHAIBUN_BUILD_BENCH=ON >/dev/null
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; CI has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
