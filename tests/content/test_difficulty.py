#!/usr/bin/python3
"""The difficulty measure and the curve check on small made-up games."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_curve  # noqa: E402
import difficulty  # noqa: E402  (put on the path by check_curve)
import wordtable  # noqa: E402


def level(name, word, shows=1, rating=1, episode=1):
    cells = {"name": name, "episode": str(episode), **{code: word for code in wordtable.LANGUAGES},
             "picture1": "🍎", "picture2": "🍌", "picture3": "🍇", "picture4": "🍓",
             "shows": str(shows), "rating": str(rating)}
    return wordtable.Level(1, cells)


def game(episode_of_kind):
    """{episode: 20 levels}; episode_of_kind(n) gives (word, shows, rating) for episode n."""
    out = {}
    for n in range(1, 13):
        word, shows, rating = episode_of_kind(n)
        out[n] = [level(f"e{n}l{i}", word, shows, rating, n) for i in range(wordtable.LEVELS)]
    return out


def rising(n):
    return ("CAT", 1, 1) if n <= 5 else ("BALANCE", 0, 2 if n <= 8 else 3)


class Difficulty(unittest.TestCase):
    def test_each_measure_adds_to_the_difficulty(self):
        easy = difficulty.difficulty(level("a", "CAT"))
        for harder in (level("b", "CATS"), level("c", "CAT", shows=0), level("d", "CAT", rating=2),
                       level("e", "FREEDOM"), level("f", "KINDNESS"), level("g", "QXZ")):
            with self.subTest(harder.name):
                self.assertGreater(difficulty.difficulty(harder), easy)

    def test_a_rising_game_passes(self):
        self.assertEqual(check_curve.curve_faults(game(rising)), [])

    def test_faults_of_the_curve(self):
        cases = [
            (lambda n: ("HOUSES", 1, 1) if n == 2 else rising(n), "not short and concrete enough for episode 2"),
            (lambda n: ("CAT", 0, 1) if n == 3 else rising(n), "not short and concrete enough for episode 3"),
            (lambda n: ("CAT", 1, 2) if n == 4 else rising(n), "not short and concrete enough for episode 4"),
            (lambda n: rising(6) if n == 10 else rising(n), "episode 10 is easier than episode 9"),
            (lambda n: ("CAT", 1, 1) if n <= 5 else ("CATS", 1, 1), "only"),
        ]
        for kind, fault in cases:
            with self.subTest(fault):
                faults = check_curve.curve_faults(game(kind))
                named = [f for f in faults if fault in f]
                self.assertEqual(len(named), 20 if "concrete" in fault else 1, faults[:3])

    def test_episodes_rise_in_waves(self):
        levels = [level(f"w{i}", "CAT" + "S" * (i % 7), rating=1 + i % 3) for i in range(wordtable.LEVELS)]
        score = {l.name: difficulty.difficulty(l) for l in levels}
        order = [score[l.name] for l in difficulty.saw_tooth(levels, score)]
        drops = [i for i in range(1, len(order)) if order[i] < order[i - 1]]
        self.assertEqual(len(drops), difficulty.WAVES - 1)
        waves = [order[i:i + 5] for i in range(0, 20, 5)]
        self.assertEqual(waves, [sorted(w) for w in waves])


if __name__ == "__main__":
    unittest.main()
