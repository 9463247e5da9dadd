#!/usr/bin/env bash
# Tidelorn beside a peer GL program, in one run on one machine: xscreensaver's
# GL `atlantis` (20 sharks), each in a real X window on a virtual display
# (Xvfb, GLX on llvmpipe with one rasteriser thread, 1280x720). For each scene
# script (default: those under bench/scenes) it prints the process CPU per
# swapped frame over FRAMES frames (default 600) for both (the game's median,
# the peer's mean), their ratio, the frames a second (the game's unpaced:
# what its frames cost, not what its loop shows) and the peak RSS. Rounds alternate between the two and the
# lowest CPU of ROUNDS (default 3) is kept: on a shared machine the others
# measure the neighbours. The world is drawn at WORLD_SCALE (default 1).
# Installs what is missing (xvfb, and xscreensaver-gl-extra, which holds
# atlantis) with apt-get; the game's build must exist in build/.
# Usage: bench/peer-bench.sh [SCENE.txt...]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-3}
frames=${FRAMES:-600}
scale=${WORLD_SCALE:-1}
peer=/usr/libexec/xscreensaver/atlantis
game=${GAME:-./build/tidelorn}
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(bench/scenes/*.txt)

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[ -x "$peer" ] || need+=(xscreensaver-gl-extra)
if [ ${#need[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${need[@]}" >&2
fi
[ -x "$game" ] || { echo "$game is missing: build the game first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The peer's frames are counted at its swaps (it draws through EGL) by a small
# preloaded shim: after 60 frames to settle it takes the time and the
# process's CPU, and after FRAMES more it writes both and ends the process.
cat >"$work/swaps.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
static long count;
static double wall0, cpu0;
static double Now(clockid_t id) {
  struct timespec t;
  clock_gettime(id, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}
static long PeakKb(void) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long kb = 0;
  while (f && fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
  if (f) fclose(f);
  return kb;
}
unsigned eglSwapBuffers(void* dpy, void* surface) {
  static unsigned (*real)(void*, void*);
  if (!real) real = (unsigned (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
  const unsigned ok = real(dpy, surface);
  const long frames = atol(getenv("PEER_FRAMES"));
  if (++count == 60) {
    wall0 = Now(CLOCK_MONOTONIC);
    cpu0 = Now(CLOCK_PROCESS_CPUTIME_ID);
  } else if (count == 60 + frames) {
    const double wall = Now(CLOCK_MONOTONIC) - wall0, cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    FILE* out = fopen(getenv("PEER_OUT"), "w");
    if (out) {
      fprintf(out, "%.3f %.1f %.1f\n", cpu / frames * 1000, frames / wall, PeakKb() / 1024.0);
      fclose(out);
    }
    _exit(0);
  }
  return ok;
}
EOF
cc -shared -fPIC -O2 -o "$work/swaps.so" "$work/swaps.c" -ldl

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy

# Prints "cpu-ms-per-frame fps peak-rss-mb" for one run of the peer.
run_peer() {
  PEER_FRAMES=$frames PEER_OUT="$work/peer.txt" LD_PRELOAD="$work/swaps.so" \
    timeout 300 "$peer" -count 20 -geometry 1280x720 >/dev/null 2>&1 || true
  cat "$work/peer.txt"
}
# The same for the game (GAME, default build/tidelorn): the window bench's
# frames, each presented once its work is finished, their median CPU. The
# process is ended once they are printed.
run_game() {
  local data out pid
  data=$(mktemp -d)
  out="$work/game.txt"
  : >"$out"
  "$game" --data "$data" --world-scale "$scale" --seed 1 --script "$1" \
    --bench-frames "$frames" >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 600); do
    grep -q "peak RSS" "$out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
  awk '/cpu time/{cpu=$6} /frame time/{wall=$6} /peak RSS/{rss=$5}
       END{printf "%s %.1f %s\n", cpu, 1000 / wall, rss}' "$out"
}

for scene in "${scenes[@]}"; do
  best_game="" best_peer="" game_line="" peer_line=""
  for _ in $(seq "$rounds"); do
    g=$(run_game "$scene")
    p=$(run_peer)
    if [ -z "$best_game" ] || awk "BEGIN{exit !(${g%% *} < $best_game)}"; then
      best_game=${g%% *}
      game_line=$g
    fi
    if [ -z "$best_peer" ] || awk "BEGIN{exit !(${p%% *} < $best_peer)}"; then
      best_peer=${p%% *}
      peer_line=$p
    fi
  done
  read -r gc gf gr <<<"$game_line"
  read -r pc pf pr <<<"$peer_line"
  echo "$(basename "$scene" .txt) at world scale $scale: cpu/frame ${gc} ms (${gf} fps unpaced," \
    "peak RSS ${gr} MB) vs atlantis ${pc} ms (${pf} fps, ${pr} MB):" \
    "ratio $(awk "BEGIN{printf \"%.2f\", $gc / $pc}") (lowest of $rounds, $frames frames)"
done
