#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs it.
#   tests/install/arc/fuzz/fuzz.sh [SECONDS] [WORKERS]
# Corpus and findings go to build/fuzz/. Not part of ./test.sh: the g++ build stays untouched.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
sekunden=${1:-600}
arbeiter=${2:-2}
aus=build/fuzz
mkdir -p "$aus/korpus" "$aus/funde"
# The unit and the code pages it takes from the platform's core.
quellen=(install/arc/*.cpp platform/zeichensatz/*.cpp)
flags=(-std=c++20 -O1 -g -I. -fno-omit-frame-pointer)
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${quellen[@]}" tests/install/arc/vorlage.cpp tests/install/arc/fuzz/arc_fuzz.cpp -o "$aus/arc_fuzz"
clang++ "${flags[@]}" tests/install/arc/kodierer.cpp tests/install/arc/fuzz/saat.cpp -o "$aus/saat"
"$aus/saat" "$aus/korpus"
cd "$aus/funde"
# Fork mode goes on after a finding, so the whole time is fuzzed; findings land in funde/.
exec ../arc_fuzz -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 -max_len=70000 \
  -fork="$arbeiter" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 ../korpus
