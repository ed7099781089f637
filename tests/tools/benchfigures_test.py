#!/usr/bin/env python3
"""scripts/benchfigures.py, which scripts/bench-compare.sh uses: the time
figures it reads from karvel-bench's output (karvel-bench-sample.txt, one
run with --sizes 1 --repetitions 1), and the rule by which a figure holds."""

import io
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "scripts"))

import benchfigures  # noqa: E402

SAMPLE = (HERE / "karvel-bench-sample.txt").read_text(encoding="utf-8")


class Figures(unittest.TestCase):
    def setUp(self):
        self.figures = benchfigures.figures(SAMPLE)
        self.by_name = {}
        for figure in self.figures:
            self.by_name.setdefault(figure.name, []).append(figure.seconds)

    def test_every_kind_of_line(self):
        cases = [
            # a table's time columns, by row and column title
            ("size MB 1.0: open s", 0.009),
            ("size MB 1.0: OpenReport s", 0.013),
            ("empires, each with a ship type table: 16x s", 0.4201),
            # a labelled line, and its later figures by the words before them
            ("karvel-dump > /dev/null", 0.023),
            ("FillGroupGrid for Miquo (1155 rows): on a fresh grid", 0.0013),
            ("PrepareReport (map picture and sorted selector entries, off the window's thread)", -0.0008),
            ("copy of the filtered rows (112232 characters)", 0.0013),
            ("CSV of every row (191595 bytes)", 0.0016),
            # indented lines under their heading; milliseconds as seconds
            ("comparing two turns / CompareReports", 0.001),
            ("star map explorer / paint at 8x, densest part (800 %, dots of 11 px): later", 0.00159),
            ("star map explorer / completer keystroke 'e': then 'r'", 0.00154),
            # bare numbers under a heading that says "(seconds)"
            ("grid of every group / Group Mass ascending", 0.0002),
            # a number directly followed by another belongs to the label
            ("the first keystroke into the box, median of 5: typed after the box had the focus 0.3 s", 0.0002),
        ]
        for name, seconds in cases:
            with self.subTest(name=name):
                self.assertIn(name, self.by_name)
                self.assertAlmostEqual(self.by_name[name][0], seconds, places=9)

    def test_only_times_are_figures(self):
        values = [figure.seconds for figure in self.figures]
        self.assertNotIn(0.3, values, "the 0.3 s of a label")
        for figure in self.figures:
            self.assertNotIn("peak", figure.name, "memory is no time figure")
            self.assertNotIn("ratio", figure.name)
            self.assertNotIn("s/MB", figure.name)

    def test_keys_are_unique_and_ignore_the_numbers(self):
        keys = [figure.key for figure in self.figures]
        self.assertEqual(len(keys), len(set(keys)))
        # 'mi' is typed twice: two figures, told apart by their count.
        twice = [f for f in self.figures if f.name == "filter keystrokes while sorted by Destination / 'mi' 1301 rows"]
        self.assertEqual([f.key for f in twice], [
            "filter keystrokes while sorted by Destination / 'mi' # rows",
            "filter keystrokes while sorted by Destination / 'mi' # rows (2)",
        ])
        # Another run with other ratios and counts pairs the same figures.
        other = SAMPLE.replace("0.264 x one reader", "0.301 x one reader").replace("1155 rows", "1156 rows")
        self.assertEqual([f.key for f in benchfigures.figures(other)], keys)


class Comparing(unittest.TestCase):
    def test_a_figure_holds_within_ten_percent_or_two_milliseconds(self):
        cases = [
            (0.100, 0.110, True),
            (0.100, 0.1101, False),
            (0.001, 0.0029, True),  # 190 % slower, but within 2 ms
            (0.001, 0.0031, False),
            (0.500, 0.200, True),  # faster
            (0.0, 0.0019, True),
        ]
        for old, new, holds in cases:
            with self.subTest(old=old, new=new):
                self.assertEqual(benchfigures.holds(old, new), holds)

    def test_medians_of_the_runs_are_compared(self):
        def run(open_seconds, sort_seconds):
            return (
                " size MB baseline s     open s\n     1.0      0.050      %.3f\n     2.0      0.050      0.100\n\n"
                "grid (5 rows): sort by a column (seconds)\n  ID  ascending  %.4f\n" % (open_seconds, sort_seconds)
            )

        old = [run(0.100, 0.0100), run(0.101, 0.0100), run(0.900, 0.0100)]
        # One slow new run among three does not move the median.
        new = [run(0.105, 0.0100), run(0.108, 0.0100), run(5.000, 0.0100)]
        out = io.StringIO()
        self.assertEqual(benchfigures.compare(old, new, out), 0, out.getvalue())
        self.assertIn("size MB 1.0: open s", out.getvalue())
        # A new median 40 ms slower on a sort of 10 ms does not hold.
        slower = [run(0.100, 0.0500)] * 3
        out = io.StringIO()
        self.assertEqual(benchfigures.compare(old, slower, out), 1)
        self.assertRegex(out.getvalue(), r"grid / ID ascending +0\.0100 s +0\.0500 s +\+400\.0 % +DOES NOT HOLD")
        # A figure of one side only is listed and does not count.
        out = io.StringIO()
        self.assertEqual(benchfigures.compare(old, [run(0.1, 0.01) + "\nnew thing: 3.0 s\n"], out), 0)
        self.assertIn("only in the new", out.getvalue())


if __name__ == "__main__":
    unittest.main()
