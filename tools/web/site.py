#!/usr/bin/env python3
"""Lays out the web build's site: the page, the game's script and WebAssembly
under names that carry a hash of their content (so they can be cached for
good), the manifest and its icons, the service worker with the list of files
it keeps, and a gzip copy of the WebAssembly, which tidelorn-server sends to
browsers that accept it (it compresses text itself).

Usage: site.py --wasm BUILD_DIR --icons ICON_DIR --pages web/site --out SITE_DIR
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil

COMPRESSED = {".wasm"}


def hashed(src, out, stem, suffix):
    data = src.read_bytes()
    name = "%s-%s%s" % (stem, hashlib.sha256(data).hexdigest()[:16], suffix)
    (out / name).write_bytes(data)
    return name


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--wasm", required=True)
    ap.add_argument("--icons", required=True)
    ap.add_argument("--pages", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    wasm, icons, pages, out = (pathlib.Path(p) for p in (a.wasm, a.icons, a.pages, a.out))

    if out.exists():
        shutil.rmtree(out)
    (out / "icons").mkdir(parents=True)
    game_js = hashed(wasm / "tidelorn.js", out, "tidelorn", ".js")
    game_wasm = hashed(wasm / "tidelorn.wasm", out, "tidelorn", ".wasm")
    page_js = hashed(pages / "page.js", out, "page", ".js")
    for size in (192, 512):
        shutil.copy(icons / ("%dx%d" % (size, size)) / "tidelorn.png",
                    out / "icons" / ("icon-%d.png" % size))

    index = (pages / "index.html").read_text(encoding="utf-8")
    index = (index.replace("@PAGE_SCRIPT@", page_js).replace("@GAME_SCRIPT@", game_js)
             .replace("@GAME_WASM@", game_wasm))
    (out / "index.html").write_text(index, encoding="utf-8")
    shutil.copy(pages / "manifest.webmanifest", out / "manifest.webmanifest")

    # The service worker keeps exactly this build's files; a new build is a
    # new worker (its text changes with the list), which drops the old ones.
    kept = ["./", "index.html", "manifest.webmanifest", page_js, game_js, game_wasm,
            "icons/icon-192.png", "icons/icon-512.png"]
    version = hashlib.sha256("\n".join(kept).encode()).hexdigest()[:16]
    sw = (pages / "sw.js").read_text(encoding="utf-8")
    sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(kept))
    (out / "sw.js").write_text(sw, encoding="utf-8")

    for f in sorted(out.rglob("*")):
        if f.is_file() and f.suffix in COMPRESSED:
            data = f.read_bytes()
            packed = gzip.compress(data, compresslevel=9, mtime=0)
            if len(packed) < len(data):
                (f.parent / (f.name + ".gz")).write_bytes(packed)


if __name__ == "__main__":
    main()
