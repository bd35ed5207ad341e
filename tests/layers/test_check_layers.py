#!/usr/bin/python3
"""check_layers.py on small trees and tables that each break one rule."""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402

TABLE = """\
# low to high
base:
mid: base
top: mid base  # a trailing comment
allow base/Hub.cpp -> top/Boss.h: the hub asks the boss
temporary mid/Old.cpp -> top/Boss.h
unchecked: tests
"""

# The files every tree starts from: each line of the table is used once.
FILES = {
    "base/Hub.cpp": '#include "top/Boss.h"\n',
    "mid/Old.cpp": '#include "top/Boss.h"\n',
    "mid/Mid.h": '#include "base/Base.h"\n',
    "top/Boss.cpp": '#include "mid/Mid.h"\n#include <base/Base.h>\n',
    "tests/test_all.cpp": '#include "top/Boss.h"\n',
}


def run(files=None, table=TABLE):
    tree = dict(FILES)
    tree.update(files or {})
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for name, text in tree.items():
            if text is None:
                continue
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        return check_layers.check(root, check_layers.Table("layers.txt", table))


class Includes(unittest.TestCase):
    def test_the_tree_that_follows_the_table_passes(self):
        self.assertEqual(run(), [])

    def test_each_include_against_the_rows(self):
        cases = [
            # (file, text, the problem, or None when allowed)
            ("base/Low.cpp", '#include "base/Other.h"\n', None),
            ("top/Top.cpp", '#include "base/Base.h"\n', None),
            ("top/Top.cpp", '#include "elsewhere/Lib.h"\n#include <vector>\n#include "Local.h"\n', None),
            ("base/Low.cpp", '// #include "top/Boss.h"\n', None),
            ("base/Low.cpp", '#include "engine.h"\n\n#include "mid/Mid.h"\n',
             "base/Low.cpp:3: includes mid/Mid.h, but the row of base in layers.txt does not allow mid"),
            ("base/Low.h", '  #  include <mid/Mid.h>\n', "base/Low.h:1: includes mid/Mid.h"),
            ("mid/deep/Nested.cc", '#include "top/Top.h"\n', "mid/deep/Nested.cc:1: includes top/Top.h"),
            ("mid/Gen.cpp.in", '#include "top/Top.h"\n', "mid/Gen.cpp.in:1: includes top/Top.h"),
            # an exception is for its own file and header only
            ("base/Other.cpp", '#include "top/Boss.h"\n', "base/Other.cpp:1: includes top/Boss.h"),
            ("base/Hub.cpp", '#include "top/Boss.h"\n#include "top/Aide.h"\n', "base/Hub.cpp:2: includes top/Aide.h"),
            ("tests/test_more.cpp", '#include "base/Base.h"\n', None),
        ]
        for name, text, problem in cases:
            with self.subTest(name=name, text=text):
                problems = run({name: text})
                if problem is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(problem), problems[0])

    def test_a_folder_without_a_row_fails_and_an_unchecked_one_does_not(self):
        self.assertEqual(run({"extra/Tool.cpp": "int main() {}\n", "extra/notes.txt": "x"}),
                         ["extra/: C++ files in a folder with no row in layers.txt (add a row, or list it as unchecked)"])
        self.assertEqual(run({"tests/more/test.h": '#include "top/Boss.h"\n', "docs/notes.md": "#include"}), [])

    def test_an_exception_that_no_include_needs_fails(self):
        self.assertEqual(run({"mid/Old.cpp": '#include "mid/Mid.h"\n'}),
                         ["layers.txt:6: no include of top/Boss.h in mid/Old.cpp any more; remove the line"])
        self.assertEqual(run({"base/Hub.cpp": None}),
                         ["layers.txt:5: no include of top/Boss.h in base/Hub.cpp any more; remove the line"])


class Tables(unittest.TestCase):
    def test_a_bad_table_is_refused_with_its_line(self):
        cases = [
            ("base:\nmid: base\nbase: mid\n", "layers.txt:3: a second row for base"),
            ("base: top\nmid: base\ntop: mid\n", "layers.txt: the rows form a cycle: base -> top -> mid -> base"),
            ("base:\nmid: mid\n", "layers.txt:2: mid names itself"),
            ("base:\nmid: bsae\n", "layers.txt:2: mid names bsae, which has no row"),
            ("base:\nmid base\n", 'layers.txt:2: cannot read "mid base"'),
            ("base:\ntop: base\nallow base/Hub.cpp -> top/Boss.h\n", "layers.txt:3: an allow line needs its reason"),
            ("base:\ntop: base\nallow top/Boss.cpp -> base/Base.h: why\n",
             "layers.txt:3: top/Boss.cpp -> base/Base.h is allowed by the row of top already"),
            ("base:\ntemporary base/Hub.cpp -> top/Boss.h\n", "layers.txt:2: base/Hub.cpp -> top/Boss.h: both folders need"),
            ("base:\ntop:\ntemporary base/A.cpp -> top/B.h\ntemporary base/A.cpp -> top/B.h\n",
             "layers.txt:4: base/A.cpp -> top/B.h is listed twice"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(check_layers.TableError) as caught:
                    check_layers.Table("layers.txt", text)
                self.assertTrue(str(caught.exception).startswith(message), str(caught.exception))

    def test_the_real_table_reads_and_main_answers_with_the_exit_status(self):
        root = pathlib.Path(check_layers.ROOT)
        check_layers.Table("layers.txt", (root / "tools" / "layers.txt").read_text(encoding="utf-8"))
        with tempfile.TemporaryDirectory() as tmp:
            tree = pathlib.Path(tmp)
            (tree / "tools").mkdir()
            (tree / "tools" / "layers.txt").write_text("base:\ntop: base\n", encoding="utf-8")
            (tree / "base").mkdir()
            (tree / "base" / "A.h").write_text('#include "top/B.h"\n', encoding="utf-8")
            said = io.StringIO()
            with contextlib.redirect_stdout(said), contextlib.redirect_stderr(said):
                self.assertEqual(check_layers.main(["--root", tmp]), 1)
                (tree / "base" / "A.h").write_text('#include "base/B.h"\n', encoding="utf-8")
                self.assertEqual(check_layers.main(["--root", tmp]), 0)
                (tree / "tools" / "layers.txt").write_text("base: top\ntop: base\n", encoding="utf-8")
                self.assertEqual(check_layers.main(["--root", tmp]), 2)
            self.assertIn("base/A.h:1: includes top/B.h", said.getvalue())


if __name__ == "__main__":
    unittest.main()
