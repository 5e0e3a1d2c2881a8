#!/usr/bin/env bash
# Sets up, builds and starts Vorlane. Arguments are passed to the program.
set -euo pipefail
VORLANE_ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$VORLANE_ROOT/tools/setup.sh"

vorlane_install_packages
vorlane_build build -DCMAKE_BUILD_TYPE=Release -DVORLANE_TESTS=OFF
exec "$VORLANE_ROOT/build/bin/vorlane" "$@"
