"""web/serve.py's answers from the copies web/make_site.py compresses at build time: Brotli
when the browser takes it, gzip otherwise, the file itself for what does not compress, each
with its own length and ETag, and never a copy older than its file."""
import brotli
import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest
from http.server import ThreadingHTTPServer
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "web"))
import precompress  # noqa: E402
import serve  # noqa: E402

PROGRAM = b"\x00asm\x01\x00\x00\x00" + bytes(range(256)) * 200  # compresses, binary
PAGE = "<!doctype html><p>Génial, très bien ! ".encode() * 300
PICTURE = b"\x89PNG\r\n\x1a\n" + os.urandom(4000)


class ServedEncodings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        site = Path(cls.tmp.name)
        (site / "mindgrid.0123456789abcdef.wasm").write_bytes(PROGRAM)
        (site / "index.html").write_bytes(PAGE)
        (site / "assets").mkdir()
        (site / "assets" / "pic.png").write_bytes(PICTURE)
        precompress.compress_site(site)
        cls.site = site
        handler = lambda *a, **k: serve.Handler(*a, directory=str(site), **k)  # noqa: E731
        cls.httpd = ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.httpd.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.httpd.shutdown()
        cls.httpd.server_close()
        cls.tmp.cleanup()

    def get(self, path, **headers):
        conn = http.client.HTTPConnection("127.0.0.1", self.httpd.server_address[1], timeout=10)
        conn.request("GET", path, headers=headers)
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r, body

    def test_each_encoding_decodes_to_the_file(self):
        decode = {"br": brotli.decompress, "gzip": gzip.decompress, None: lambda b: b}
        cases = [  # path, Accept-Encoding, expected coding, the file
            ("/mindgrid.0123456789abcdef.wasm", "gzip, deflate, br", "br", PROGRAM),
            ("/mindgrid.0123456789abcdef.wasm", "br", "br", PROGRAM),
            ("/mindgrid.0123456789abcdef.wasm", "gzip", "gzip", PROGRAM),
            ("/mindgrid.0123456789abcdef.wasm", "br;q=0, gzip;q=0.5", "gzip", PROGRAM),
            ("/mindgrid.0123456789abcdef.wasm", "", None, PROGRAM),
            ("/mindgrid.0123456789abcdef.wasm", "identity", None, PROGRAM),
            ("/", "gzip, deflate, br", "br", PAGE),
            ("/assets/pic.png", "gzip, deflate, br", None, PICTURE),
        ]
        tags = {}
        for path, accept, coding, original in cases:
            with self.subTest(path=path, accept=accept):
                r, body = self.get(path, **{"Accept-Encoding": accept})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(decode[coding](body), original)
                if coding:
                    self.assertLess(len(body), len(original))
                tags.setdefault((path, coding), set()).add(r.getheader("ETag"))
        # One ETag per file and encoding, another for each encoding of the same file.
        self.assertTrue(all(len(t) == 1 for t in tags.values()), tags)
        wasm = [next(iter(t)) for (p, _), t in tags.items() if p.endswith(".wasm")]
        self.assertEqual(len(set(wasm)), 3, wasm)
        # The Brotli answer is the copy written at build time, at quality 11.
        r, body = self.get("/mindgrid.0123456789abcdef.wasm", **{"Accept-Encoding": "br"})
        self.assertEqual(body, (self.site / "mindgrid.0123456789abcdef.wasm.br").read_bytes())

    def test_a_revalidation_matches_only_its_own_encoding(self):
        path = "/mindgrid.0123456789abcdef.wasm"
        r, _ = self.get(path, **{"Accept-Encoding": "br"})
        br_tag = r.getheader("ETag")
        r, _ = self.get(path, **{"Accept-Encoding": "br", "If-None-Match": br_tag})
        self.assertEqual(r.status, 304)
        self.assertEqual(r.getheader("ETag"), br_tag)
        self.assertEqual(r.getheader("Cache-Control"), serve.IMMUTABLE)
        # The Brotli copy's tag does not stand for the gzip answer.
        r, body = self.get(path, **{"Accept-Encoding": "gzip", "If-None-Match": br_tag})
        self.assertEqual(r.status, 200)
        self.assertEqual(gzip.decompress(body), PROGRAM)

    def test_a_copy_older_than_its_file_is_not_served(self):
        page = self.site / "stale.json"
        page.write_bytes(b'{"old": true}' * 50)
        precompress.compress_site(self.site)
        new = b'{"new": true}' * 60
        page.write_bytes(new)
        for copy in precompress.copies_of(page):  # made before the file changed
            earlier = page.stat().st_mtime - 5
            os.utime(copy, (earlier, earlier))
        for accept in ("br", "gzip, br"):
            with self.subTest(accept=accept):
                r, body = self.get("/stale.json", **{"Accept-Encoding": accept})
                coding = r.getheader("Content-Encoding")
                decoded = {"br": brotli.decompress, "gzip": gzip.decompress}.get(coding, lambda b: b)(body)
                self.assertEqual(decoded, new)
        # The next build writes the copies again.
        self.assertEqual(precompress.compress_site(self.site), 2)
        r, body = self.get("/stale.json", **{"Accept-Encoding": "br"})
        self.assertEqual((r.getheader("Content-Encoding"), brotli.decompress(body)), ("br", new))


class AcceptEncoding(unittest.TestCase):
    def test_parses_the_header(self):
        cases = {
            "gzip, deflate, br": {"gzip", "deflate", "br"},
            "br;q=1.0, gzip;q=0.8": {"br", "gzip"},
            "BR": {"br"},
            "br;q=0, gzip": {"gzip"},
            "br;q=0.000": set(),
            "br;q=x": set(),
            "": set(),
        }
        for header, taken in cases.items():
            with self.subTest(header=header):
                self.assertEqual(serve.accepted(header), taken)


if __name__ == "__main__":
    unittest.main()
