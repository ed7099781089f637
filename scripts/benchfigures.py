#!/usr/bin/env python3
"""The time figures of karvel-bench's output, and two builds' figures compared.

karvel-bench prints labelled lines ("CompareReports: 0.091 s, 0.307 x ..."),
indented lines under a heading ("  paint at fit (...): first 8.01 ms, later
0.18 ms"; under a heading that says "(seconds)", a line may end in a bare
number of seconds: "  ID   ascending  0.0328") and tables whose rows end in
three or more numbers under a line of column titles ("open s", "16x s").
Every value in seconds or milliseconds is a figure; a number directly
followed by another (the "0.3 s" of "had the focus 0.3 s 0.0055 s") belongs
to the label. Other quantities (MB, ratios, counts) are not figures here.

A figure is named by its line: the heading of an indented line, the line's
label (up to its first ": "), and the words just before the value; a table
figure by its row and column. Its key is that name with every number
masked, counted when the same key comes again, so that runs whose counts or
ratios differ still pair their figures.

    benchfigures.py figures FILE                     the figures of one output
    benchfigures.py compare --old FILE... --new FILE...
        the median of each figure over the old and over the new outputs, and
        whether it holds: the new median is at most 10 % or 2 ms above the
        old. Exits 1 when a figure present in both does not hold.
"""

import argparse
import collections
import re
import statistics
import sys

_NUMBER = r"[-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?"
NUMBER = re.compile(r"(?<![\w.])" + _NUMBER)
TIME = re.compile(r"(?<![\w.])(" + _NUMBER + r")\s*(ms|s)(?![\w/])")
NUMBER_NEXT = re.compile(r"\s+" + _NUMBER + r"(?![\w])")
BARE_END = re.compile(r"^(.*?\S)\s+(" + _NUMBER + r")$")
IS_NUMBER = re.compile(r"^" + _NUMBER + r"$")

# A figure holds when the new median is at most this much above the old.
SHARE = 0.10
SECONDS = 0.002


class Figure:
    def __init__(self, key, name, seconds, unit):
        self.key = key
        self.name = name
        self.seconds = seconds
        self.unit = unit

    def __repr__(self):
        return f"Figure({self.key!r}, {self.seconds!r} s)"


def _collapse(text):
    return " ".join(text.split())


def _heading_label(line):
    """A heading's name: its text up to the first ':' or ' ('."""
    text = _collapse(line)
    for mark in (":", " ("):
        if mark in text:
            text = text.split(mark, 1)[0]
    return text.strip()


def _numeric_tail(line):
    """The spans of the numbers that end the line and the label before them."""
    spans = [(m.start(), m.end()) for m in re.finditer(r"\S+", line)]
    tail = []
    while spans and IS_NUMBER.match(line[spans[-1][0] : spans[-1][1]]):
        tail.insert(0, spans.pop())
    label = line[: spans[-1][1]].strip() if spans else ""
    label_end = spans[-1][1] if spans else 0
    return label, label_end, tail


def _context(text):
    """The words just before a value: the last clause (after a ',' or ';') of
    the text between it and the figure before it (or the label)."""
    clauses = [_collapse(part).lstrip(" :)").rstrip(" :(") for part in re.split(r"[,;]", text)]
    clauses = [part for part in clauses if part]
    return clauses[-1] if clauses else ""


def _line_figures(line, heading_line):
    """The (name, seconds, unit) of one labelled line."""
    text = line.strip()
    matches = [m for m in TIME.finditer(text) if not NUMBER_NEXT.match(text, m.end())]
    found = []
    if not matches:
        bare = BARE_END.match(text)
        if bare and heading_line and "(seconds)" in heading_line:
            found.append((_collapse(bare.group(1)), float(bare.group(2)), "s"))
        return found
    colon = text.find(": ")
    label = _collapse(text[:colon]) if 0 <= colon < matches[0].start() else ""
    start = colon + 2 if label else 0
    for index, match in enumerate(matches):
        context = _context(text[start : match.start()])
        if not context and index > 0:
            context = f"figure {index + 1}"
        name = label + (": " if label and context else "") + context
        value = float(match.group(1))
        unit = match.group(2)
        found.append((name or f"figure {index + 1}", value / 1000 if unit == "ms" else value, unit))
        start = match.end()
    return found


def figures(text):
    """The figures of one karvel-bench output, in order."""
    found = []
    headings = []  # (indent, line) of the lines an indented line comes under
    header = None  # the column titles of the table being read
    previous = None  # the line before, and whether it was a table row
    for raw in text.splitlines():
        line = raw.rstrip()
        if not line.strip():
            headings, header, previous = [], None, None
            continue
        indent = len(line) - len(line.lstrip())
        while headings and headings[-1][0] >= indent:
            headings.pop()
        heading_line = headings[-1][1] if headings else ""
        heading = _heading_label(heading_line) if heading_line else ""
        label, label_end, tail = _numeric_tail(line)
        if len(tail) >= 3 and previous is not None:
            if not previous[1]:
                header = previous[0]
            ends = [end for _, end in tail]
            titles = []
            for k, end in enumerate(ends):
                begin = label_end if k == 0 else ends[k - 1]
                titles.append(_collapse(header[begin:end]) if header else "")
            row = _collapse(label) if label else f"{titles[0]} {line[tail[0][0]:tail[0][1]]}".strip()
            for (begin, end), title in zip(tail, titles):
                if title == "s" or title.endswith(" s") or title == "ms" or title.endswith(" ms"):
                    value = float(line[begin:end])
                    unit = "ms" if title.endswith("ms") else "s"
                    found.append((f"{row}: {title}", value / 1000 if unit == "ms" else value, unit))
            previous = (line, True)
            continue
        for name, seconds, unit in _line_figures(line, heading_line):
            found.append((f"{heading} / {name}" if heading else name, seconds, unit))
        headings.append((indent, line))
        previous = (line, False)
    counted = collections.Counter()
    result = []
    for name, seconds, unit in found:
        key = NUMBER.sub("#", name)
        counted[key] += 1
        if counted[key] > 1:
            key += f" ({counted[key]})"
        result.append(Figure(key, name, seconds, unit))
    return result


def holds(old, new):
    """Whether a new median of seconds holds against the old one."""
    return new <= old * (1 + SHARE) or new - old <= SECONDS


def _show(seconds, unit):
    return f"{seconds * 1000:.3f} ms" if unit == "ms" else f"{seconds:.4f} s"


def compare(old_texts, new_texts, out=sys.stdout):
    """Prints each figure's old and new medians and whether it holds; returns
    how many figures present in both do not hold."""
    def gather(texts):
        values, names, order = collections.defaultdict(list), {}, []
        for text in texts:
            for figure in figures(text):
                if figure.key not in names:
                    order.append(figure.key)
                    names[figure.key] = (figure.name, figure.unit)
                values[figure.key].append(figure.seconds)
        return values, names, order

    old_values, old_names, old_order = gather(old_texts)
    new_values, new_names, new_order = gather(new_texts)
    keys = new_order + [key for key in old_order if key not in new_names]
    rows = []
    failing = 0
    for key in keys:
        name, unit = new_names.get(key) or old_names[key]
        if key not in old_values or key not in new_values:
            side = "new" if key in new_values else "old"
            values = new_values.get(key) or old_values[key]
            rows.append((name, "", "", "", f"only in the {side} ({_show(statistics.median(values), unit)})"))
            continue
        old = statistics.median(old_values[key])
        new = statistics.median(new_values[key])
        change = f"{(new - old) / old * 100:+.1f} %" if old > 0 else ""
        good = holds(old, new)
        failing += not good
        rows.append((name, _show(old, unit), _show(new, unit), change, "holds" if good else "DOES NOT HOLD"))
    width = max([len("figure")] + [len(row[0]) for row in rows])
    print(f"{'figure':<{width}}  {'old median':>12}  {'new median':>12}  {'change':>8}", file=out)
    for name, old, new, change, verdict in rows:
        print(f"{name:<{width}}  {old:>12}  {new:>12}  {change:>8}  {verdict}", file=out)
    both = sum(1 for key in keys if key in old_values and key in new_values)
    print(
        f"\n{both} figures in both: {both - failing} hold, {failing} do not "
        f"(a figure holds when the new median is at most {SHARE * 100:.0f} % or {SECONDS * 1000:.0f} ms "
        "above the old)",
        file=out,
    )
    return failing


def _read(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    one = commands.add_parser("figures", help="the figures of one output")
    one.add_argument("file")
    two = commands.add_parser("compare", help="the medians of old and new outputs compared")
    two.add_argument("--old", nargs="+", required=True)
    two.add_argument("--new", nargs="+", required=True)
    args = parser.parse_args(argv)
    if args.command == "figures":
        for figure in figures(_read(args.file)):
            print(f"{figure.key}\t{figure.name}\t{_show(figure.seconds, figure.unit)}")
        return 0
    return 1 if compare([_read(p) for p in args.old], [_read(p) for p in args.new]) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
