#!/usr/bin/env bash
# The web build's benchmark: builds it, measures it in headless Chromium (measure.py), then
# runs Lighthouse 12.2.3 (installed here from the lockfile) as a phone on a slow network
# with DevTools throttling, which slows the page's own marks too. Prints JSON figures.
set -euo pipefail
cd "$(dirname "$0")"
../../web/build.sh >/dev/null
/usr/bin/python3 measure.py
npm ci --no-audit --no-fund --silent >/dev/null
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
/usr/bin/python3 ../../web/serve.py ../../build/web/site --port "$port" >/dev/null &
server=$!
trap 'kill $server' EXIT
sleep 1
flags="--headless=new --disable-gpu"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
report=$(mktemp --suffix=.json)
for run in 1 2 3; do
  CHROME_PATH=/usr/bin/chromium node_modules/.bin/lighthouse "http://127.0.0.1:$port/?seed=1" \
    --only-categories=performance --form-factor=mobile --throttling-method=devtools \
    --chrome-flags="$flags" --output=json --output-path="$report" --quiet
  /usr/bin/python3 - "$report" "$run" <<'PY'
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
print(json.dumps({"lighthouse_run": int(sys.argv[2]), "version": r["lighthouseVersion"],
                  "first_contentful_paint_ms": round(a["first-contentful-paint"]["numericValue"]),
                  "page_downloaded_ms": round(page["networkEndTime"]), "files_in_before_it": before,
                  "cumulative_layout_shift": a["cumulative-layout-shift"]["numericValue"],
                  "first_game_frame_ms": round(marks.get("mindgrid-first-frame", -1)),
                  "performance_score": r["categories"]["performance"]["score"]}))
PY
done
rm -f "$report"
