#!/usr/bin/env bash
# Builds the web build into build-web/site/: installs what is missing (the
# desktop's packages and emscripten, fontTools and chromium), builds the
# desktop Release build (tidelorn-server serves the site, tidelorn-icon draws
# its icons), takes SQLite's source and puppeteer-core from npm as locked in
# web/package-lock.json, cuts the UI font down to the game's characters,
# compiles the game to WebAssembly and lays out the site.
# Usage: scripts/web.sh        (then: build/tidelorn-server serve --web build-web/site ...)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

TIDELORN_SETUP_WEB=1 scripts/setup.sh build Release -DTIDELORN_WERROR=ON

# npm: exactly the locked versions. Nothing of theirs is built (their install
# scripts would compile better-sqlite3 for Node); only files are taken.
if [ ! -f web/node_modules/.package-lock.json ] ||
   ! cmp -s web/package-lock.json web/node_modules/.tidelorn-lock; then
  (cd web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.tidelorn-lock
fi

out=build-web
mkdir -p "$out"
# The UI font: face 0 of WenQuanYi Micro Hei with only the glyphs the game
# can show, hinting dropped (stb_truetype does not hint) and kerning kept.
font_src=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
python3 tools/web/font_text.py src > "$out/font-text.txt.new"
if ! cmp -s "$out/font-text.txt.new" "$out/font-text.txt" || [ ! -s "$out/ui-font.ttf" ]; then
  /usr/bin/python3 -m fontTools.subset "$font_src" --font-number=0 \
    --text-file="$out/font-text.txt.new" --output-file="$out/ui-font.ttf" \
    --no-hinting --layout-features=kern --desubroutinize --name-IDs='*' 2>/dev/null
  mv "$out/font-text.txt.new" "$out/font-text.txt"
else
  rm "$out/font-text.txt.new"
fi

# emscripten runs in Debian's own python3 and finds Debian's acorn for its
# JavaScript optimiser; its cache is used where it is, or made in the build
# folder when that one cannot be written.
export PATH=/usr/bin:$PATH
export NODE_PATH=/usr/share/nodejs
if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE=$root/$out/emcache; fi
emcmake cmake -S . -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release -DTIDELORN_WERROR=ON \
  -DTIDELORN_WEB_FONT="$root/$out/ui-font.ttf" >/dev/null
cmake --build "$out/wasm" -j "$jobs"

# The icons at the manifest's sizes, from the game's own fish.
build/tidelorn-icon "$out/icons" 192 512 >/dev/null

python3 tools/web/site.py --wasm "$out/wasm" --icons "$out/icons" --pages web/site --out "$out/site"
echo "The web build is in $out/site"
