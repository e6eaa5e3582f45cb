#!/usr/bin/env python3
"""Compares the feed and entry titles and links that Vantreel lists for every
feed fixture with those of Python's feedparser, the field's reference for
lenient feed reading. Fails on any difference that ACCEPTED does not list,
and on any listed one that no longer occurs.

Usage: differential.py FEED_ROWS_JSON PATH...
Each PATH is a fixture or a folder searched for *.xml files; documents whose
root is no feed (Vantreel's kind "none") and the inputs kept from crashes of
the reader (crash-*) are left out.
"""

import html.parser
import json
import pathlib
import re
import subprocess
import sys

import feedparser

# (fixture, field): why Vantreel differs from feedparser there, on purpose.
ACCEPTED = {
    ("feed-links.xml", "entries[2].link"):
        "the list keeps a link as written; feedparser writes file:///etc/passwd as "
        "file://etc/passwd, which names a host",
    ("fallbacks.xml", "entries[4].link"):
        "an empty <link> falls back to a permalink guid; feedparser takes the guid only "
        "when there is no link element at all",
    ("unknown-charset.xml", "load"):
        "a character set no converter knows stops the feed command with an error naming "
        "it, and the list keeps its rows; feedparser guesses a set and reads on",
    ("markup.xml", "entries[1].title"):
        "feedparser reads a title as HTML only when every tag in it is one it allows, so "
        "it shows <blink> as written; the list shows the title's text",
    ("nul-in-text.xml", "entries[1].title"):
        "a NUL byte is no character of a document: the list shows U+FFFD in its place, "
        "so the reader sees that something stood there; feedparser drops it",
    ("prefixed-atom.xml", "entries[2].link"):
        "an Atom id stands in for the link only when it is an http or https address; "
        "feedparser takes any id (here a urn:uuid), which a browser cannot open",
}

BLOCKS = {"address", "article", "blockquote", "br", "dd", "div", "dl", "dt", "figure",
          "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "li", "ol", "p",
          "pre", "section", "table", "tbody", "td", "th", "tr", "ul"}


class _Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []

    def handle_starttag(self, tag, attrs):
        self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if tag in BLOCKS:
            self.parts.append(" ")

    def handle_data(self, data):
        self.parts.append(data)


def collapsed(text):
    return re.sub(r"[\x00-\x20]+", " ", text).strip(" ")


def plain(value, detail):
    """feedparser's text as the list would show it: markup of an HTML value
    reduced to its text, blanks collapsed."""
    if detail is not None and "html" in detail.get("type", ""):
        parser = _Text()
        parser.feed(value)
        parser.close()
        value = "".join(parser.parts)
    return collapsed(value)


def theirs(path):
    parsed = feedparser.parse(str(path))
    feed = parsed.feed
    rows = [(plain(feed.get("title", ""), feed.get("title_detail")), feed.get("link", ""))]
    for entry in parsed.entries:
        rows.append((plain(entry.get("title", ""), entry.get("title_detail")),
                     entry.get("link", "")))
    return rows


def ours(program, path):
    done = subprocess.run([program, str(path)], capture_output=True, check=False)
    if done.returncode != 0:
        return None, done.stderr.decode("utf-8", "replace").strip()
    result = json.loads(done.stdout.decode("utf-8", "replace"))
    if result["kind"] == "none":
        return None, None
    listed = [(collapsed(row["title"]), row["link"]) for row in result["rows"]]
    return (listed or [("", "")]), None


def differences(name, mine, reference):
    found = {}
    for index in range(max(len(mine), len(reference))):
        where = "feed" if index == 0 else f"entries[{index - 1}]"
        if index >= len(mine) or index >= len(reference):
            side = "Vantreel" if index < len(mine) else "feedparser"
            found[(name, where)] = f"only {side} lists it"
            continue
        for field, a, b in (("title", mine[index][0], reference[index][0]),
                            ("link", mine[index][1], reference[index][1])):
            if a != b:
                found[(name, f"{where}.{field}")] = f"Vantreel {a!r}, feedparser {b!r}"
    return found


def fixtures_in(paths):
    for path in map(pathlib.Path, paths):
        if path.is_dir():
            yield from sorted(p for p in path.rglob("*.xml") if not p.name.startswith("crash-"))
        else:
            yield path


def main(program, paths):
    failures = []
    seen = {}
    compared = 0
    for path in fixtures_in(paths):
        mine, error = ours(program, path)
        if error is not None:
            seen[(path.name, "load")] = f"Vantreel failed: {error}"
            continue
        if mine is None:
            continue
        compared += 1
        seen.update(differences(path.name, mine, theirs(path)))
    for key, what in sorted(seen.items()):
        if key not in ACCEPTED:
            failures.append(f"{key[0]} {key[1]}: {what}")
    for key in sorted(ACCEPTED):
        if key not in seen:
            failures.append(f"{key[0]} {key[1]}: listed as accepted but no longer differs")
    print(f"{compared} feeds, {len(seen)} differences, all accepted: {not failures}")
    for key, what in sorted(seen.items()):
        if key in ACCEPTED:
            print(f"accepted: {key[0]} {key[1]}: {what}")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
