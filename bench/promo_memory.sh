#!/usr/bin/env bash
# Peak memory of the game with hostile cross-promotion catalogues, beside a run without one: a
# loopback server (127.0.0.1) serves a catalogue of 10,000 records and catalogues whose icons are
# 4096x4096 PNGs, and each headless run goes from the boot scene to the main menu, whose slots
# show two icons. Prints the maximum resident set size of each run (/usr/bin/time -v) and the
# icons the trace saw.
#
#   bench/promo_memory.sh
#
# BUILD=DIR picks the build folder (default build/bench, Release); NINERIDER=FILE measures that
# program instead of building one. Needs python3 for the server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
source "$root/bench/lib/game.sh"
release_game "$build"

work=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server"; rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir "$work/site"
python3 - "$work/site" "$port" <<'PY'
import json, struct, sys, zlib
site, port = sys.argv[1], sys.argv[2]
def png(side):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = (b"\0" + bytes((200, 60, 30, 255)) * side) * side
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open(f"{site}/big.png", "wb").write(png(4096))
open(f"{site}/small.png", "wb").write(png(64))
def record(id, icon):
    return {"id": id, "bundle_id": f"com.example.g{id}", "image_url": "", "active": True,
            "image_link": f"http://127.0.0.1:{port}/{icon}", "hit_link": f"http://127.0.0.1:{port}/hit"}
catalogues = {"records_10000": [record(i, "small.png") for i in range(10000)],
              "big_icons_40": [record(i, "big.png") for i in range(40)],
              "big_icons_10000": [record(i, "big.png") for i in range(10000)]}
for name, records in catalogues.items():
    open(f"{site}/{name}.json", "w").write(json.dumps(records, separators=(",", ":")))
PY
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >/dev/null 2>&1 &
server=$!
sleep 1

# Game seconds: long enough on the virtual clock for the icons to be downloaded and decoded.
for catalogue in none records_10000 big_icons_40 big_icons_10000; do
  data="$work/data_$catalogue"
  mkdir "$data"
  promo=()
  [[ $catalogue != none ]] && promo=(--promo-url "http://127.0.0.1:$port/$catalogue.json")
  /usr/bin/time -v "$exe" --headless --seconds 600 --data-dir "$data" --trace "$data/trace.jsonl" "${promo[@]}" \
    >"$data/out.txt" 2>&1
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$data/out.txt")
  icons=$(grep -o '"ev":"icon".*' "$data/trace.jsonl" | grep -o '"width":[0-9]*,"height":[0-9]*' | tr '\n' ' ' || true)
  printf '%-16s peak %6d KiB  icons: %s\n' "$catalogue" "$peak" "${icons:-none}"
done
