#!/usr/bin/env python3
"""Lays out the barcode record layouts install/_PRN/F_PDF.TXT (general regime)
and install/_PRN/F_PDF_S.TXT (simplified regime) again from the object
definitions, and writes their field tables into docs/barcode-record.md.

    scripts/gen_barcode_layouts.py [INSTALL_FOLDER [DOCS_FILE]]

The layout files keep the order of their fields, their kinds, admitted values,
sources and descriptions; this script gives every field the declared length of
the property it carries (install/_OBJ/OBJ_PRO.TXT, column LONGITUD: the widest
value the data file and the rules admit for it, see scripts/gen_objects.py),
the positions that follow from them, and the record its length. A field with
a fixed text and no property is as long as its text. A field of the box table
(TABLA_PARTIDAS|K_n) carries the shared box n: DECLARACION or DECLARANTE, box
n + 6000 in the object definitions.

Run it after changing a length in scripts/gen_objects.py; the files it writes
are the installed ones byte for byte (a test checks it).
"""

import os
import sys

import gen_forms  # the one reader of the property definitions

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = [
    ("F_PDF.TXT", "General regime: models 300, 320, 330, 331 and 390"),
    ("F_PDF_S.TXT", "Simplified regime: models 310 and 391"),
]
SHARED_BOX_OFFSET = 6000
KINDS = {"A": "text", "N": "digits", "S": "signed", "B": "flag"}
BEGIN = "<!-- fields of %s: written by scripts/gen_barcode_layouts.py -->"
END = "<!-- end of the fields of %s -->"


def fail(message):
    sys.exit("gen_barcode_layouts.py: " + message)


def read_properties(path):
    """(object, property) -> length, and shared box number -> (object, property)."""
    props, _order = gen_forms.read_properties(path)
    lengths = {key: p["length"] for key, p in props.items()}
    boxes = {int(p["box"]): key for key, p in props.items() if p["box"]}
    return lengths, boxes


def source(field, boxes):
    """The property a field carries, or None for a fixed text."""
    obj, prop = field[7], field[8]
    if not obj:
        return None
    if obj == "TABLA_PARTIDAS":
        box = int(prop[2:]) + SHARED_BOX_OFFSET
        if box not in boxes:
            fail("field %s: no property has box %d" % (field[1], box))
        return boxes[box]
    return obj, prop


def lay_out(path, lengths, boxes):
    """The layout file written again; gives its lines and its fields."""
    with open(path, encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    position = 1
    fields = []
    reg = None
    for i, line in enumerate(lines):
        parts = line.split("|")
        if parts[0] == "REG":
            reg = i
        if parts[0] != "CAM":
            continue
        prop = source(parts, boxes)
        if prop is None:
            values = parts[6].split(",")
            if len(values) != 1:
                fail("field %s has no property and more than one value" % parts[1])
            length = len(values[0])
        elif prop in lengths:
            length = lengths[prop]
        else:
            fail("field %s: %s.%s is not defined" % (parts[1], prop[0], prop[1]))
        parts[2], parts[3] = str(position), str(length)
        lines[i] = "|".join(parts)
        fields.append((position, length, parts))
        position += length
    if reg is None:
        fail(path + " has no REG line")
    parts = lines[reg].split("|")
    parts[2] = str(position - 1)
    lines[reg] = "|".join(parts)
    return lines, fields, position - 1


def table(fields):
    rows = ["| position | length | kind | field | value | from |", "|---:|---:|---|---|---|---|"]
    for position, length, f in fields:
        name, kind, required, values, obj, prop, desc = f[1], f[4], f[5], f[6], f[7], f[8], f[9]
        text = desc
        if obj and values:
            admitted = [v for v in values.split(",") if v]
            text += " (" + ", ".join(admitted) + ")"
        if required == "S":
            text += " required"
        if not obj:
            origin = 'fixed "%s"' % values
        elif obj == "TABLA_PARTIDAS":
            origin = "box %s (`%s`)" % (prop[2:], prop)
        else:
            origin = "`%s.%s`" % (obj, prop)
        rows.append("| %d | %d | %s | `%s` | %s | %s |" % (position, length, KINDS[kind], name, text, origin))
    return rows


def main():
    install = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "install")
    docs = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "docs", "barcode-record.md")
    lengths, boxes = read_properties(os.path.join(install, "_OBJ", "OBJ_PRO.TXT"))
    with open(docs, encoding="utf-8") as f:
        doc = f.read()
    for name, title in LAYOUTS:
        path = os.path.join(install, "_PRN", name)
        lines, fields, total = lay_out(path, lengths, boxes)
        with open(path, "w", encoding="cp1252", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")
        begin, end = BEGIN % name, END % name
        if begin not in doc or end not in doc:
            fail("%s has no place for the fields of %s" % (docs, name))
        head, rest = doc.split(begin, 1)
        _old, tail = rest.split(end, 1)
        block = ["", "The record is %d characters long." % total, ""] + table(fields) + [""]
        doc = head + begin + "\n".join(block) + end + tail
        print("%s: %d fields, %d characters" % (path, len(fields), total))
    with open(docs, "w", encoding="utf-8", newline="\n") as f:
        f.write(doc)


if __name__ == "__main__":
    main()
