#!/usr/bin/python3
"""The desktop entry and the metainfo speak English by default and Russian where asked.

    check-languages.py APPSTREAMCLI METAINFO DESKTOP_ENTRY

A software centre or a menu shows the untranslated texts in every locale without a
translation of its own, so those must be English, and each must have its Russian. The
metainfo is read as appstreamcli reads it (converted to a collection), since that decides
which language a paragraph or list item belongs to; the text of the file alone does not.
"""

import os
import re
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
CYRILLIC = re.compile("[\u0400-\u04ff]")
LATIN = re.compile("[A-Za-z]")

problems = []


def check(ok, what):
    if not ok:
        problems.append(what)


def text(element):
    return " ".join("".join(element.itertext()).split())


def shape(description):
    return [child.tag for child in description] + \
        ["li"] * len(description.findall(".//li"))


def check_metainfo(appstreamcli, metainfo):
    with tempfile.TemporaryDirectory() as scratch:
        collection = os.path.join(scratch, "collection.xml")
        subprocess.run([appstreamcli, "convert", "--format=xml", metainfo, collection],
                       check=True, stdout=subprocess.DEVNULL)
        root = ElementTree.parse(collection).getroot()
    for owner in root.iter():
        texts = {}
        for child in owner:
            if child.tag in ("summary", "description", "name"):
                texts.setdefault(child.tag, {})[child.get(LANG, "C")] = child
        for tag, by_language in texts.items():
            english = by_language.get("C")
            check(english is not None and not CYRILLIC.search(text(english)),
                  "metainfo %s: the untranslated text is not English" % tag)
            if tag == "name":
                continue
            russian = by_language.get("ru")
            check(russian is not None, "metainfo %s: no Russian" % tag)
            if russian is None or english is None:
                continue
            check(CYRILLIC.search(text(russian)), "metainfo %s: the Russian is not" % tag)
            check(shape(english) == shape(russian),
                  "metainfo %s: the Russian has other paragraphs or items than the English"
                  % tag)


def check_desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    for key in ("Name", "GenericName", "Comment", "Keywords"):
        value = keys.get(key, "")
        check(LATIN.search(value) and not CYRILLIC.search(value),
              "desktop entry %s: not English" % key)
        if key != "Name":  # the program's name is the same in both
            check(CYRILLIC.search(keys.get(key + "[ru]", "")),
                  "desktop entry %s[ru]: missing or not Russian" % key)


if __name__ == "__main__":
    check_metainfo(sys.argv[1], sys.argv[2])
    check_desktop_entry(sys.argv[3])
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)
