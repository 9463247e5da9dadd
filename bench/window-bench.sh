#!/usr/bin/env bash
# Frame times of the real renderer, offscreen at 1280x720 on one rasteriser
# thread, for each scene script under bench/scenes (or the ones given).
# Each scene runs ROUNDS times (default 5) and the lowest median is kept: on a
# shared machine the other runs measure the neighbours. The world is drawn at
# WORLD_SCALE of full size (default 0.5, the figures' scale so far).
# Usage: bench/window-bench.sh [SCENE.txt...]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
frames=${FRAMES:-150}
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(bench/scenes/*.txt)
for scene in "${scenes[@]}"; do
  best_cpu="" best_wall="" best_ratio="" rss="" startup=""
  for _ in $(seq "$rounds"); do
    data=$(mktemp -d)
    out=$(LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy ./build/tidelorn --offscreen --data "$data" \
      --world-scale "${WORLD_SCALE:-0.5}" --seed 1 --script "$scene" --bench-frames "$frames" \
      2>/dev/null)
    rm -rf "$data"
    cpu=$(awk '/cpu time/{print $6}' <<<"$out")
    wall=$(awk '/frame time/{print $6}' <<<"$out")
    if [ -z "$best_cpu" ] || awk "BEGIN{exit !($cpu < $best_cpu)}"; then best_cpu=$cpu; fi
    ratio=$(awk '/frame \/ floor/{print $5}' <<<"$out")
    if [ -z "$best_wall" ] || awk "BEGIN{exit !($wall < $best_wall)}"; then best_wall=$wall; fi
    if [ -z "$best_ratio" ] || awk "BEGIN{exit !($ratio < $best_ratio)}"; then best_ratio=$ratio; fi
    rss=$(awk '/peak RSS/{print $5}' <<<"$out")
    startup=$(awk '/start-up/{print $4}' <<<"$out")
  done
  echo "$(basename "$scene" .txt): frame/floor ${best_ratio}, cpu ${best_cpu} ms, wall ${best_wall} ms" \
    "(lowest medians of $rounds), peak RSS ${rss} MB, start-up ${startup} ms"
done
