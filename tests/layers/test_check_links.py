#!/usr/bin/python3
"""check_links.py on two small libraries built here: test_check_links.py CXX AR NM"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402
import check_links  # noqa: E402

CXX, AR, NM = sys.argv[1:4] if len(sys.argv) >= 4 else ("c++", "ar", "nm")

SOURCES = {
    "base": {
        "Base.cpp": "int baseValue() { return 1; }\n"
                    "inline int shared() { return 7; }\n"
                    "int useShared() { return shared(); }\n",
        # declared by hand: no include shows this call
        "Sneak.cpp": "int topValue();\nint sneak() { return topValue(); }\n",
    },
    "top": {
        "Top.cpp": "int baseValue();\ninline int shared() { return 7; }\n"
                   "int topValue() { return baseValue() + shared(); }\n",
    },
}


class Links(unittest.TestCase):
    def build(self, tmp, folders):
        libraries = {}
        for folder in folders:
            objects = []
            for name, text in SOURCES[folder].items():
                source = tmp / folder / name
                source.parent.mkdir(parents=True, exist_ok=True)
                source.write_text(text, encoding="utf-8")
                objects.append(str(source) + ".o")
                subprocess.run([CXX, "-c", str(source), "-o", objects[-1]], check=True)
            libraries[folder] = str(tmp / f"lib{folder}.a")
            subprocess.run([AR, "rcs", libraries[folder], *objects], check=True)
        return libraries

    def test_a_call_against_the_rows_fails_and_calls_down_do_not(self):
        with tempfile.TemporaryDirectory() as tmp:
            libraries = self.build(pathlib.Path(tmp), ["base", "top"])
            rows = check_layers.Table("layers.txt", "base:\ntop: base\n")
            self.assertEqual(check_links.check(rows, libraries, NM),
                             ["base/ (Sneak.cpp.o) uses topValue(), defined in top/, "
                              "which the row of base in layers.txt does not allow"])
            # an exception's folder is allowed to its folder's library as a whole
            excepted = check_layers.Table("layers.txt", "base:\ntop: base\nallow base/Sneak.cpp -> top/Top.h: why\n")
            self.assertEqual(check_links.check(excepted, libraries, NM), [])
            self.assertEqual(check_links.check(rows, {"top": libraries["top"]}, NM), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
