#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
VORLANE_ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$VORLANE_ROOT/tools/setup.sh"

vorlane_install_packages
vorlane_build build-test -DCMAKE_BUILD_TYPE=Debug -DVORLANE_SANITIZE=ON
cd "$VORLANE_ROOT/build-test"
ctest --output-on-failure -j "$(nproc)" "$@"
