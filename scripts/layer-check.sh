#!/usr/bin/env bash
# Checks that every #include between folders of src/ is an arrow listed in
# scripts/layers.txt (a whole folder, or one header of it). A folder is the first directory under src/, except that
# each backend folder under src/platform/ (platform/gl, platform/sdl, ...) is
# a folder of its own. Angle includes of SDL, GL, SQLite and curl are only
# allowed in the folders that layers.txt lists for them.
#
#   scripts/layer-check.sh           check; one line per offending include
#   scripts/layer-check.sh --arrows  print every folder-to-folder arrow with
#                                    its number of includes, and exit
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-check}
allow=scripts/layers.txt

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src --include='*.h' --include='*.cpp' |
awk -v mode="$mode" -v allowfile="$allow" '
function folder(p,  n, a) {
  n = split(p, a, "/")
  if (a[1] == "platform" && n > 2) return a[1] "/" a[2]
  return a[1]
}
# The third-party headers only backends may include, by the name layers.txt
# uses for them.
function thirdparty(inc) {
  if (inc ~ /^(SDL2\/)?SDL[_.a-zA-Z0-9]*\.h$/) return "<SDL>"
  if (inc ~ /^(GL|GLES[0-9]*|EGL)\//) return "<GL>"
  if (inc ~ /^sqlite3\.h$/) return "<sqlite3>"
  if (inc ~ /^curl\//) return "<curl>"
  if (inc ~ /^fontconfig\//) return "<fontconfig>"
  if (inc ~ /^stb_/) return "<stb>"
  return ""
}
BEGIN {
  while ((getline line < allowfile) > 0) {
    sub(/#.*/, "", line)
    n = split(line, w, /[[:space:]]+/)
    from = ""
    for (i = 1; i <= n; i++) {
      if (w[i] == "") continue
      if (from == "") { from = w[i]; sub(/:$/, "", from); continue }
      ok[from " " w[i]] = 1
      may[from] = may[from] " " w[i]
    }
  }
  bad = 0
}
{
  # file:line:text
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
  text = substr(rest, length(lineno) + 2)
  rel = file; sub(/^src\//, "", rel)
  from = folder(rel)
  if (match(text, /"[^"]+"/)) {
    inc = substr(text, RSTART + 1, RLENGTH - 2)
    if (inc !~ /\//) next              # a file beside this one
    to = folder(inc)
    shown = "\"" inc "\""
  } else {
    match(text, /<[^>]+>/)
    inc = substr(text, RSTART + 1, RLENGTH - 2)
    to = thirdparty(inc)
    if (to == "") next                 # the standard library, POSIX, header-only libraries
    shown = "<" inc ">"
  }
  if (from == to) next
  count[from " -> " to]++
  if (mode == "check" && !((from " " to) in ok) && !((from " " inc) in ok)) {
    printf "%s:%s: %s: %s may not include %s (%s may include:%s; see %s)\n", file, lineno, shown, from, to, from, (from in may) ? may[from] : " its own files only", allowfile
    bad = 1
  }
}
END {
  if (mode == "--arrows") { for (k in count) print k, count[k] | "sort"; exit 0 }
  exit bad
}'
