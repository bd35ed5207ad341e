#!/usr/bin/env bash
# The web build's benchmark: builds it, measures it in headless Chromium (measure.py), counts
# a first visit on the wire (wire.py, 3 fresh profiles), then runs Lighthouse 12.2.3
# (installed here from the lockfile) 5 times as a phone on a slow network with DevTools
# throttling, which slows the page's own marks too, and gives the medians. Prints JSON figures.
set -euo pipefail
cd "$(dirname "$0")"
../../web/build.sh >/dev/null
/usr/bin/python3 measure.py
/usr/bin/python3 wire.py --runs 3
npm ci --no-audit --no-fund --silent >/dev/null
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
/usr/bin/python3 ../../web/serve.py ../../build/web/site --port "$port" >/dev/null &
server=$!
report=$(mktemp --suffix=.json)
runs=$(mktemp --suffix=.jsonl)
trap 'kill $server; rm -f "$report" "$runs"' EXIT
sleep 1
flags="--headless=new --disable-gpu"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
for run in 1 2 3 4 5; do
  CHROME_PATH=/usr/bin/chromium node_modules/.bin/lighthouse "http://127.0.0.1:$port/?seed=1" \
    --only-categories=performance --form-factor=mobile --throttling-method=devtools \
    --chrome-flags="$flags" --output=json --output-path="$report" --quiet
  /usr/bin/python3 - "$report" "$run" <<'PY' | tee -a "$runs"
import json, sys
r = json.load(open(sys.argv[1]))
a = r["audits"]
marks = {m["name"]: m["startTime"] for m in a["user-timings"]["details"].get("items", []) if m.get("timingType") == "Mark"}
# What the first paint may have waited for: the page's own download and the files that came
# in before it (Lighthouse's own render-blocking audit fails with this Chromium's traces).
fcp = a["first-contentful-paint"]["numericValue"]
requests = a["network-requests"]["details"]["items"]
page = next(i for i in requests if i.get("resourceType") == "Document")
before = [i["url"].rsplit("/", 1)[-1] for i in requests if i is not page and i.get("networkEndTime", fcp) < fcp]
frame = marks.get("mindgrid-first-frame", -1)
# The bytes the page had over the (throttled) wire when its first frame was drawn.
by_frame = sum(i.get("transferSize", 0) for i in requests if i.get("networkEndTime", frame) <= frame)
print(json.dumps({"lighthouse_run": int(sys.argv[2]), "version": r["lighthouseVersion"],
                  "first_contentful_paint_ms": round(fcp),
                  "page_downloaded_ms": round(page["networkEndTime"]), "files_in_before_it": before,
                  "cumulative_layout_shift": a["cumulative-layout-shift"]["numericValue"],
                  "first_game_frame_ms": round(frame), "bytes_in_by_first_frame": by_frame,
                  "total_bytes": a["total-byte-weight"]["numericValue"],
                  "performance_score": r["categories"]["performance"]["score"]}))
PY
done
/usr/bin/python3 - "$runs" <<'PY'
import json, statistics, sys
runs = [json.loads(line) for line in open(sys.argv[1])]
out = {"lighthouse_runs": len(runs)}
for key in ("first_contentful_paint_ms", "first_game_frame_ms", "bytes_in_by_first_frame", "cumulative_layout_shift"):
    values = [r[key] for r in runs]
    out[key] = {"median": statistics.median(values), "min": min(values), "max": max(values)}
print(json.dumps(out))
PY
