#!/usr/bin/env bash
# The Windows build, made on this Debian machine, in three steps, each a file of its own:
#   1. scripts/windows/libs.sh     the Windows libraries, built once from Debian's own source packages at
#                                  the versions the Linux build uses, into a cache outside the checkout
#                                  (GLIMMO_WINDOWS_CACHE, else ~/.cache/glimmo-deluxe-windows) keyed by them
#   2. scripts/windows/package.sh  the game cross-built and its zip: the program, the DLLs it loads, the data,
#                                  the fonts, every licence, README.txt
#   3. scripts/windows/checks.sh   the zip's licences and the program's resources, the test suite under Wine,
#                                  the seeded game against Linux's, a read-only copy, and the real window
# scripts/windows/common.sh holds what they share (the toolchain, the library versions, the cache).
#   scripts/windows.sh          all three steps
#   scripts/windows.sh libs     step 1 only
#   scripts/windows.sh package  steps 1 and 2
set -euo pipefail
mode=${1:-all}
case "$mode" in all|libs|package) ;; *) echo "usage: $0 [libs|package]" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

source scripts/windows/common.sh
source scripts/windows/libs.sh
build_libs
[ "$mode" = libs ] && exit 0

source scripts/windows/package.sh
build_game
make_package
[ "$mode" = package ] && exit 0

source scripts/windows/checks.sh
run_checks
