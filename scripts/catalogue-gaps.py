#!/usr/bin/env python3
"""What a catalogue that lupdate has just refreshed lacks.

catalogue-gaps.py CATALOGUE NAME   lists each entry that is unfinished (new, or
                                   changed in the code) or no longer used, and
                                   exits 1 if there is any
catalogue-gaps.py --same CATALOGUE finishes every unfinished entry with its
                                   source text, in place
"""
import re
import sys
import xml.etree.ElementTree as ET


def gaps(path):
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                found.append(f"no longer in the code: {name}: {source!r}")
            elif kind == "unfinished" or not (translation.text or ""):
                found.append(f"no English entry: {name}: {source!r}")
    return found


def finish_with_sources(path):
    text = open(path, encoding="utf-8").read()
    # lupdate writes each message as its source line followed by its translation line.
    pattern = re.compile(
        r"(<source>([^<]*)</source>\s*(?:<comment>[^<]*</comment>\s*)?)"
        r'<translation type="unfinished">[^<]*</translation>')
    text, count = pattern.subn(lambda m: f"{m.group(1)}<translation>{m.group(2)}</translation>",
                               text)
    open(path, "w", encoding="utf-8").write(text)
    print(f"{count} entries finished with their source text")


def main():
    if sys.argv[1] == "--same":
        finish_with_sources(sys.argv[2])
        return 0
    found = gaps(sys.argv[1])
    for line in found:
        print(f"{sys.argv[2]}: {line}")
    if found:
        print(f"{sys.argv[2]}: {len(found)} entries to finish; see CONTRIBUTING.md (Texts)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
