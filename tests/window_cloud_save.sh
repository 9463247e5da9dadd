#!/usr/bin/env bash
# The game's own window, started with no mode flag on a virtual X display,
# driven by real mouse clicks: Options, Save, New slot, Close. A later run on
# the same data folder then loads that slot back over a changed purse.
# Usage: window_cloud_save.sh GAME   (runs itself again under xvfb-run)
set -u
game=$1
if [ -z "${WINDOW_TEST_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  exec env WINDOW_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
SDL_AUDIODRIVER=dummy "$game" --data "$dir" --screen 1280x720 </dev/null &
pid=$!
timeout 60 xdotool search --sync --onlyvisible --name '^Tidelorn$' >/dev/null ||
  { echo "no game window appeared" >&2; exit 1; }
sleep 3
# Screen points of the 1280x720 layout: the main menu's Options button, the
# options menu's Save, the picker's New slot, the status panel's Close.
for point in "1200 650" "490 618" "490 660" "640 435"; do
  kill -0 "$pid" 2>/dev/null || { echo "the window closed" >&2; exit 1; }
  # shellcheck disable=SC2086
  xdotool mousemove $point click 1
  sleep 2
done
kill -TERM "$pid"
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || { echo "the window run ended with status $rc" >&2; exit 1; }
SDL_AUDIODRIVER=dummy "$game" --headless --data "$dir" --script - <<'SCRIPT'
set Data.fishCoin 7
call Option_Menu.Option_Menu_Open
call Option_Menu.LoadFromCloud
step 3
expect SavedGame_Picker.ActiveStateGet true
call SavedGame_Picker.Select 0
step 3
expect Option_Menu.CloudInfoText.text "Completed"
expect Data.fishCoin 3000
SCRIPT
