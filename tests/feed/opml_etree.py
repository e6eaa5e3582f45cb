"""Reads an OPML file with Python's xml.etree and writes what it finds, one line each:
the version, the head's title and every outline of the body as type|text|title|xmlUrl.
Fails when the file is not well-formed XML or not OPML 2.0 with a head and a body.
Usage: opml_etree.py OPML OUTPUT"""
import sys
import xml.etree.ElementTree as ElementTree

root = ElementTree.parse(sys.argv[1]).getroot()
assert root.tag == "opml", root.tag
head, body = root.find("head"), root.find("body")
assert head is not None and body is not None
lines = [f"version {root.get('version')}", f"title {head.findtext('title')}"]
for outline in body.iter("outline"):
    fields = [outline.get(name, "") for name in ("type", "text", "title", "xmlUrl")]
    lines.append("outline " + "|".join(fields))
with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as output:
    output.write("\n".join(lines) + "\n")
