#!/usr/bin/env python3
"""Writes the print forms install/_PRN/DEF_IMP.TXT from the installed property
definitions install/_OBJ/OBJ_PRO.TXT, and the form emblem
install/_WMF/ESCUDO.PNG.

    scripts/gen_forms.py [INSTALL_FOLDER]

Every form is one A4 page: a heading (emblem, authority, model, copy label),
the identification of the return and of the declarant, then every box of the
model's own object (and, for the general-regime models, the settlement boxes
of DECLARACION) with its box number, its label and its value, amounts to the
right; the annual summaries add the invoice-series book on their second form.
The first form of a copy ends with the bank account, the signature, the
variable-code descriptions and the place of the barcode images (two symbols
of the widest record, one above the other, at a module of 0.254 mm), where a
taxpayer copy shows its text instead.

Form codes: 30001/30002, 32001/32002, 33001/33002, 33101/33102, 31001,
39001+39002/39003+39004, 39101+39102/39103+39104 (the first of each pair in
language C, Spanish, the second in the other language, E, with bilingual
headings). Box labels are the property descriptions of the language (an
"E=..." field of OBJ_PRO.TXT), else the Spanish ones.

Box numbers are the box number of the property without the model's offset
(DEC_300 1001 prints as 1, DECLARACION 6508 as 508, DECLARANTE 6601 as 601).
Numbers (and the numeric codes of the epigraphs) print blank when they are
zero, as amounts do. Every value has the room of its property's longest value
at 4 points or more, and every label fits its box (in two lines where the box
is high enough); a test checks it with the print processor's own fitting.
The format of DEF_IMP.TXT is described in docs/print-forms.md.
"""

import math
import os
import re
import struct
import sys
import zlib

from models import MODEL_OFFSETS

HERE = os.path.dirname(os.path.abspath(__file__))

PAGE_W, PAGE_H = 210.0, 297.0
LEFT, RIGHT = 10.0, 200.0
WIDTH = RIGHT - LEFT
GAP = 0.8                 # between boxes
BAND = 4.2                # height of a section's title band
FOOT_LINE = 288.0         # the line above the job title and the version

# The barcode place: two symbols of the widest record one above the other.
# A symbol of 30 data columns is 579 modules wide and at most 31 rows of 3
# modules high; a module is 0.254 mm (a hundredth of an inch) and the print
# processor puts a symbol's corner on the page's grid of hundredths, so a
# place has a hundredth to spare each way. The frame keeps well over the two
# modules of quiet zone a reader needs from the symbols.
MODULE = 0.254
SYMBOL_W, SYMBOL_H = 579 * MODULE, 31 * 3 * MODULE
PLACE_W, PLACE_H = round(SYMBOL_W + MODULE + 0.05, 2), round(SYMBOL_H + MODULE + 0.05, 2)
QUIET = 1.0               # frame to place, and between the two places
BARCODE_W = round(PLACE_W + 2 * QUIET, 1)
BARCODE_H = round(2 * PLACE_H + 3 * QUIET, 1)
ACCOUNT_H = 8.0
# Where the foot of a form with the barcode starts: its band, the account
# and signature row, then the barcode place with the variable-code
# descriptions beside it, down to the foot line.
FOOT_TOP = round(FOOT_LINE - 1.0 - BARCODE_H - (ACCOUNT_H + GAP) - (BAND + GAP), 1)

OFFSET = {**MODEL_OFFSETS, "DECLARACION": 6000, "DECLARANTE": 6000}

# Fixed texts: Spanish, and the other form language (Basque, shown above the
# Spanish text as the authority's bilingual forms do).
TEXTS = {
    "authority": ("Hacienda Foral de Ostrelund", "Ostrelundeko Foru Ogasuna"),
    "tax": ("Impuesto sobre el Valor Añadido", "Balio Erantsiaren gaineko Zerga"),
    "ident": ("Identificación de la declaración", "Aitorpenaren identifikazioa"),
    "declarant": ("Declarante", "Aitortzailea"),
    "foot": ("Domiciliación bancaria, firma y código de barras",
             "Banku-helbideratzea, sinadura eta barra-kodea"),
    "sheet": ("Hoja {0} de {1}", "{0}. orria / {1}"),
    "decl_type": ("Tipo de declaración", "Aitorpen mota"),
    "complementary": ("Indicación de declaración complementaria", "Aitorpen osagarria"),
    "phone": ("Teléfono", "Telefonoa"),
    "period": ("Período", "Aldia"),
    "signature": ("Lugar y fecha de la firma", "Sinaduraren tokia eta data"),
    "var1": ("Descripción del código variable", "Kode aldakorraren deskribapena"),
    "var2": ("Descripción del segundo código variable", "Bigarren kode aldakorraren deskribapena"),
    "version": ("Versión", "Bertsioa"),
    "settlement": ("Liquidación", "Likidazioa"),
    "accrued": ("IVA devengado", "BEZ sortua"),
    "deductible": ("IVA deducible", "BEZ kengarria"),
    "territory": ("Atribución al territorio", "Lurraldeari egozpena"),
    "agri": ("Actividades agrícolas", "Nekazaritza-jarduerak"),
    "operations": ("Operaciones y datos del año", "Urteko eragiketak eta datuak"),
    "simplified": ("Actividades en régimen simplificado", "Araubide erraztuko jarduerak"),
    "modules": ("Módulos de las actividades", "Jardueren moduluak"),
    "book": ("Libro de series de facturas", "Faktura-serieen liburua"),
    "issued": ("Facturas emitidas", "Egindako fakturak"),
    "received": ("Facturas recibidas", "Jasotako fakturak"),
    "series": ("Serie", "Seriea"),
    "first": ("Primer número", "Lehen zenbakia"),
    "last": ("Último número", "Azken zenbakia"),
}

MODEL_TITLES = {
    "300": ("Modelo 300 - Declaración-liquidación trimestral",
            "300 eredua - Hiruhileko aitorpen-likidazioa"),
    "320": ("Modelo 320 - Declaración-liquidación mensual, grandes empresas",
            "320 eredua - Hileko aitorpen-likidazioa, enpresa handiak"),
    "330": ("Modelo 330 - Declaración-liquidación mensual, exportadores",
            "330 eredua - Hileko aitorpen-likidazioa, esportatzaileak"),
    "331": ("Modelo 331 - Declaración-liquidación mensual de devolución",
            "331 eredua - Itzulketaren hileko aitorpen-likidazioa"),
    "310": ("Modelo 310 - Régimen simplificado, declaración trimestral",
            "310 eredua - Araubide erraztua, hiruhileko aitorpena"),
    "390": ("Modelo 390 - Declaración-resumen anual",
            "390 eredua - Urteko laburpen-aitorpena"),
    "391": ("Modelo 391 - Declaración-resumen anual, régimen simplificado",
            "391 eredua - Urteko laburpen-aitorpena, araubide erraztua"),
}


def read_widths():
    """The widths of Helvetica and Helvetica-Bold that the print processor
    fits texts with (thousandths of the size, codes 32 to 255)."""
    path = os.path.join(HERE, "..", "outside", "carvow", "AnchosHelvetica.inc")
    with open(path, encoding="ascii") as f:
        tables = re.findall(r"\{([^}]*)\}", f.read())
    return [[int(v) for v in t.replace("\n", " ").split(",") if v.strip()] for t in tables]


WIDTHS = read_widths()


def text_width(t, points, bold=False):
    """The width in mm of the text at that size."""
    table = WIDTHS[1 if bold else 0]
    units = sum(table[c - 32] for c in t.encode("cp1252") if c >= 32)
    return units / 1000.0 * points * 25.4 / 72.0


def two_lines(t, points, width, bold=False):
    """The text in one line when it fits that width, else in two lines split
    at the blank that makes the longer line the shortest."""
    if text_width(t, points, bold) <= width or " " not in t:
        return [t]
    words = t.split(" ")
    splits = [(" ".join(words[:i]), " ".join(words[i:])) for i in range(1, len(words))]
    return list(min(splits, key=lambda p: max(text_width(p[0], points, bold), text_width(p[1], points, bold))))


def text(key, lang, *args):
    es, eu = TEXTS[key]
    es, eu = es.format(*args), eu.format(*args)
    return es if lang == 0 else eu + " / " + es


def read_properties(path):
    props = {}
    order = []
    with open(path, encoding="cp1252") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith(";"):
                continue
            fields = line.split("|")
            obj, name, typ, _dec, fmt = fields[0:5]
            box, code, desc = fields[7], fields[8], fields[10]
            other = {}
            for extra in fields[11:]:
                if "=" in extra:
                    k, v = extra.split("=", 1)
                    other[k.strip().upper()] = v
            p = {"obj": obj, "name": name, "type": typ, "format": fmt, "box": box, "code": code,
                 "length": int(fields[9]), "desc": desc, "other": other}
            props[(obj, name)] = p
            order.append(p)
    return props, order


class Form:
    def __init__(self, code, description):
        self.code = code
        self.lines = ["FORMULARIO|%s|210|297|%s" % (code, description)]

    def add(self, *fields):
        self.lines.append("|".join(fmt(f) for f in fields))


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s else "0"
    return str(v)


def label(p, lang):
    if lang == 1 and "E" in p["other"]:
        return p["other"]["E"]
    return p["desc"]


def column_name(p, lang):
    d = label(p, lang)
    d = d.split(":", 1)[1].strip() if ":" in d else d
    return d[:1].upper() + d[1:]


def number(p):
    if not p["box"]:
        return ""
    n = int(p["box"]) - OFFSET.get(p["obj"], 0)
    return str(n)


def align(p):
    """Amounts, numbers and amounts kept as their display text (..._STR) to
    the right; a number that is zero prints blank ("V"), as an amount does."""
    if p["type"] == "LNG":
        return "DV"
    return "D" if p["type"] == "CUR" or p["name"].endswith("_STR") else "I"


def key(p):
    return "K_" + p["code"]


class Item:
    """One box of a grid: a property, or a derived text with its own label;
    `shows` is the property whose value the box shows, when another one."""

    def __init__(self, prop, span=1, label_text=None, numbered=True, shows=None):
        self.prop, self.span, self.label_text, self.numbered = prop, span, label_text, numbered
        self.shows = shows or prop


def grid(form, items, y, cols, h, lang):
    """Lays the boxes out left to right, then down; gives the y below."""
    colw = (WIDTH - GAP * (cols - 1)) / cols
    col = 0
    for it in items:
        span = min(it.span, cols)
        if col + span > cols:
            col = 0
            y += h + GAP
        x = LEFT + col * (colw + GAP)
        w = colw * span + GAP * (span - 1)
        p = it.prop
        lab = it.label_text if it.label_text is not None else label(p, lang)
        form.add("CASILLA", round(x, 2), round(y, 2), round(w, 2), h, number(p) if it.numbered else "",
                 align(it.shows), key(it.shows), lab)
        col += span
    return y + h + GAP


def rows_needed(items, cols):
    rows, col = 1, 0
    for it in items:
        span = min(it.span, cols)
        if col + span > cols:
            rows += 1
            col = 0
        col += span
    return rows if items else 0


def band(form, y, title):
    form.add("RECUADRO", LEFT, y, WIDTH, BAND, 0, 0.82)
    form.add("TEXTO", LEFT + 1.5, round(y + 3.1, 2), WIDTH - 3, 7, "B", "I", title)
    return y + BAND + GAP


HEAD_W = 24.0             # the row names of a matrix
HEADER_POINTS = 5.5       # its column names, bold


class Matrix:
    """Boxes of rows of families (PREFIX_1, PREFIX_2...): one line per row,
    one column per family, the column's name on top, the row's on the left.
    Columns are (name, [prop or None per row], weight): a column's width is
    its share of the weights."""

    def __init__(self, rows, columns):
        self.rows, self.columns = rows, columns

    def widths(self):
        total = sum(w for _n, _p, w in self.columns)
        room = WIDTH - HEAD_W - GAP * len(self.columns)
        return [room * w / total for _n, _p, w in self.columns]

    def header_lines(self):
        return max(len(two_lines(n, HEADER_POINTS, w, True)) for (n, _p, _w), w in zip(self.columns, self.widths()))

    def height(self, cell_h):
        return header_height(self.header_lines()) + len(self.rows) * (cell_h + GAP)


def header_height(lines):
    return 3.4 if lines == 1 else 5.4


def matrix(form, m, y, cell_h):
    widths = m.widths()
    lines = m.header_lines()
    x = LEFT + HEAD_W + GAP
    for (name, _props, _w), w in zip(m.columns, widths):
        parts = two_lines(name, HEADER_POINTS, w, True)
        base = y + 2.6 if len(parts) == 1 or lines == 1 else y + 2.4
        for i, part in enumerate(parts):
            form.add("TEXTO", round(x, 2), round(base + 2.0 * i + (2.0 if len(parts) < lines else 0), 2),
                     round(w, 2), HEADER_POINTS, "B", "C", part)
        x += w + GAP
    y += header_height(lines)
    for i, row in enumerate(m.rows):
        form.add("TEXTO", LEFT, round(y + cell_h - 1.6, 2), HEAD_W, 6, "B", "I", row)
        x = LEFT + HEAD_W + GAP
        for (_name, props, _w), w in zip(m.columns, widths):
            p = props[i]
            if p is not None:
                form.add("CASILLA", round(x, 2), round(y, 2), round(w, 2), cell_h, number(p), align(p), key(p), "")
            x += w + GAP
        y += cell_h + GAP
    return y


class Book:
    """The invoice-series book: the issued and the received series side by
    side, twelve rows each of series, first number and last number."""

    ROWS = 12

    def __init__(self, props, lang):
        self.props, self.lang = props, lang

    def height(self, cell_h):
        return 2 * 3.4 + self.ROWS * (cell_h + GAP)


BOOK_HEAD_W = 7.0


def book(form, b, y, cell_h):
    half = (WIDTH - 4.0) / 2
    colw = (half - BOOK_HEAD_W - 3 * GAP) / 3
    for side, (kind, title) in enumerate((("EMI", "issued"), ("REC", "received"))):
        x0 = LEFT + side * (half + 4.0)
        form.add("TEXTO", round(x0, 2), round(y + 2.6, 2), round(half, 2), 6, "B", "C", text(title, b.lang))
        x = x0 + BOOK_HEAD_W + GAP
        for column in ("series", "first", "last"):
            form.add("TEXTO", round(x, 2), round(y + 3.4 + 2.6, 2), round(colw, 2), HEADER_POINTS, "B", "C",
                     text(column, b.lang))
            x += colw + GAP
        yy = y + 2 * 3.4
        for row in range(1, b.ROWS + 1):
            form.add("TEXTO", round(x0, 2), round(yy + cell_h - 1.6, 2), BOOK_HEAD_W, 6, "B", "D", str(row))
            x = x0 + BOOK_HEAD_W + GAP
            for part in ("SERIE", "INICIO", "FIN"):
                p = b.props[("FACTURAS", "%s_%s_%02d" % (kind, part, row))]
                form.add("CASILLA", round(x, 2), round(yy, 2), round(colw, 2), cell_h, "", align(p), key(p), "")
                x += colw + GAP
            yy += cell_h + GAP
    return y + b.height(cell_h)


def section_height(sec, cols, h, cell_h):
    _title, body = sec
    if isinstance(body, list) and body and isinstance(body[0], Matrix):
        return BAND + GAP + sum(m.height(cell_h) for m in body) + 1.0
    if isinstance(body, (Matrix, Book)):
        return BAND + GAP + body.height(cell_h) + 1.0
    return BAND + GAP + rows_needed(body, cols) * (h + GAP) + 1.0


def sections_layout(form, sections, y, bottom, lang):
    """Every section: a band with its title and its boxes, as few columns and
    as high boxes as let all of them fit above `bottom`. A box keeps room for
    a label of two lines (7 mm at least)."""
    for cols in (3, 4, 5, 6):
        for h, cell_h in ((8.0, 5.6), (7.5, 5.2), (7.0, 4.8), (7.0, 4.4), (7.0, 4.2)):
            need = sum(section_height(sec, cols, h, cell_h) for sec in sections)
            if y + need <= bottom:
                for title, body in sections:
                    y = band(form, y, title)
                    if isinstance(body, Matrix):
                        body = [body]
                    if isinstance(body, list) and body and isinstance(body[0], Matrix):
                        for m in body:
                            y = matrix(form, m, y, cell_h)
                        y += 1.0
                    elif isinstance(body, Book):
                        y = book(form, body, y, cell_h) + 1.0
                    else:
                        y = grid(form, body, y, cols, h, lang) + 1.0
                return y
    raise SystemExit("form %s: the boxes do not fit on one page" % form.code)


def heading(form, model, lang, props, sheet=None):
    form.add("IMAGEN", LEFT, 9, 18, 18, "ESCUDO.PNG")
    if lang == 0:
        form.add("TEXTO", 31, 14, 105, 9, "B", "I", TEXTS["authority"][0])
        form.add("TEXTO", 31, 19, 105, 8, "N", "I", TEXTS["tax"][0])
        form.add("TEXTO", 31, 26, 105, 11, "B", "I", MODEL_TITLES[model][0])
    else:
        form.add("TEXTO", 31, 13, 105, 8, "B", "I", TEXTS["authority"][1] + " / " + TEXTS["authority"][0])
        form.add("TEXTO", 31, 18, 105, 7, "N", "I", TEXTS["tax"][1] + " / " + TEXTS["tax"][0])
        form.add("TEXTO", 31, 23.5, 105, 10, "B", "I", MODEL_TITLES[model][1])
        form.add("TEXTO", 31, 28, 105, 7, "N", "I", MODEL_TITLES[model][0])
    # The copy label, in a grey box at the top right.
    form.add("RECUADRO", 138, 9, 62, 19, 0.3, 0.93)
    form.add("VALOR", 139, 16, 60, 9, "B", "C", key(props[("OTROS", "EJEMPLAR")]))
    if sheet:
        form.add("TEXTO", 139, 21.5, 60, 7, "N", "C", text("sheet", lang, *sheet))
    form.add("TEXTO", 139, 26, 60, 6, "N", "C", "{TITULO}")

    # Twelfths of the width: every value has the room of its longest text.
    y = band(form, 31, text("ident", lang))
    d = lambda n: props[("DECLARACION", n)]
    o = lambda n: props[("OTROS", n)]
    items = [Item(d("MODELO"), 2), Item(d("EJERCICIO"), 2),
             Item(d("PER_DES"), 4, text("period", lang), numbered=False), Item(d("REF_DECL"), 4),
             Item(d("SOL_APLAZ"), 2), Item(d("REC_DEUDA"), 2), Item(d("COMPLEM"), 2),
             Item(o("TIPO_DECL"), 3, text("decl_type", lang), numbered=False),
             Item(o("DECL_COMPL"), 3, text("complementary", lang), numbered=False)]
    y = grid(form, items, y, 12, 7.0, lang) + 1.0

    y = band(form, y, text("declarant", lang))
    c = lambda n: props[("DECLARANTE", n)]
    items = [Item(c("NIF"), 2), Item(c("NOMBRE"), 8), Item(o("IMP_TELEFONO"), 2, text("phone", lang), numbered=False),
             Item(c("DOMICILIO"), 6), Item(c("LETRA"), 1, column_name(c("LETRA"), lang)),
             Item(c("PISO"), 1, column_name(c("PISO"), lang)), Item(c("MANO"), 1, column_name(c("MANO"), lang)),
             Item(c("PROVINCIA"), 3),
             Item(c("ACT_EPI"), 2), Item(c("ACT_CL"), 2), Item(c("AP_EPIG"), 2), Item(c("ACT_DES"), 6)]
    return grid(form, items, y, 12, 7.0, lang) + 1.0


def foot(form, lang, props, var_items, barcode):
    """The foot of a form: with the barcode (the first form of a copy), its
    band, the account and the signature, the barcode place and beside it the
    variable-code descriptions; every form ends with the job title and the
    version of origin under the foot line."""
    c = lambda n: props[("DECLARANTE", n)]
    o = lambda n: props[("OTROS", n)]
    d = lambda n: props[("DECLARACION", n)]
    if barcode:
        y = band(form, FOOT_TOP, text("foot", lang))
        x = LEFT
        for n, w in (("CODENT", 22.0), ("CODSUC", 22.0), ("DIGCON", 20.0), ("NUMCTA", 30.0)):
            form.add("CASILLA", round(x, 2), round(y, 2), w, ACCOUNT_H, number(c(n)), "I", key(c(n)),
                     column_name(c(n), lang))
            x += w + GAP
        form.add("CASILLA", round(x, 2), round(y, 2), round(RIGHT - x, 2), ACCOUNT_H, "", "I", key(d("FIRMA_FEC")),
                 text("signature", lang))
        y += ACCOUNT_H + GAP
        # The barcode place; a copy without barcode shows its text there.
        form.add("RECUADRO", LEFT, round(y, 2), BARCODE_W, BARCODE_H, 0.3, "")
        px = LEFT + QUIET
        form.add("IMAGEN_VALOR", round(px, 2), round(y + QUIET, 2), PLACE_W, PLACE_H, key(o("PDF_BMP_01")))
        form.add("IMAGEN_VALOR", round(px, 2), round(y + 2 * QUIET + PLACE_H, 2), PLACE_W, PLACE_H,
                 key(o("PDF_BMP_02")))
        form.add("VALOR", round(px, 2), round(y + BARCODE_H / 2 + 1.5, 2), PLACE_W, 9, "B", "C",
                 key(o("NO_ETIQUETA")))
        # Beside it, the descriptions of the variable codes.
        x = LEFT + BARCODE_W + GAP
        for p, lab in var_items:
            form.add("CASILLA", round(x, 2), round(y, 2), round(RIGHT - x, 2), 8, "", "I", key(p), lab)
            y += 8 + GAP
    form.add("LINEA", LEFT, FOOT_LINE, RIGHT, FOOT_LINE, 0.2)
    form.add("TEXTO", LEFT, 292, 120, 6, "N", "I", "{TITULO}")
    form.add("TEXTO", 150, 292, 30, 6, "N", "D", text("version", lang) + ":")
    form.add("VALOR", 181, 292, 19, 6, "N", "D", key(o("VERSION_ORIGEN")))


def model_forms(props, order):
    """Per model: the sections of each of its forms, and the variable-code
    descriptions of its foot."""
    def obj(name, skip=()):
        return [Item(p) for p in order if p["obj"] == name and p["name"] not in skip]

    def decl(names):
        return [Item(props[("DECLARACION", n)]) for n in names]

    def fam(objname, prefix, nrows):
        return [props.get((objname, "%s%d" % (prefix, i))) for i in range(1, nrows + 1)]

    def mat(nrows, row_text, families, lang, weights=None):
        cols = []
        for i, (o, prefix) in enumerate(families):
            ps = fam(o, prefix, nrows)
            first = next(p for p in ps if p is not None)
            cols.append((column_name(first, lang), ps, weights[i] if weights else 1.0))
        rows = [row_text[lang].format(i) for i in range(1, nrows + 1)]
        return Matrix(rows, cols)

    def rest(objname, families, skip=(), shows=None):
        names = set(skip)
        for o, prefix in families:
            if o == objname:
                names |= {p["name"] for p in order if p["obj"] == o and p["name"].startswith(prefix)
                          and p["name"][len(prefix):].isdigit()}
        shows = shows or {}
        return [Item(p, shows=props[(objname, shows[p["name"]])] if p["name"] in shows else None)
                for p in order if p["obj"] == objname and p["name"] not in names]

    accrued = decl(["EXPOR", "ENT_INT", "OPER_SUJ", "OPER_NO_SUJ", "RG_BI4", "RG_CT4", "RG_BI7", "RG_CT7",
                    "RG_BI16", "RG_CT16", "RG_BI", "RG_CT", "RE_BI05", "RE_CT05", "RE_BI1", "RE_CT1",
                    "RE_BI4", "RE_CT4", "RE_BI175", "RE_CT175", "AI_BI", "AI_CT", "TOT_CT"])
    deductible = decl(["ID_OI", "ID_IM", "ID_AI", "ID_RE", "ID_RI", "ID_TOT", "ID_DIF"])
    territory = decl(["POR_TOL", "CUOTA_TOL", "CUOTA_COMP"])
    general = [("accrued", accrued), ("deductible", deductible), ("territory", territory)]
    var1 = [("DECLARACION", "VAR1_DES", "var1")]
    var2 = var1 + [("DECLARACION", "VAR2_DES", "var2")]

    act = ("Actividad {0}", "Jarduera {0}")
    agr = ("Agrícola {0}", "Nekazaritza {0}")
    mod = ("Actividad {0}", "Jarduera {0}")
    # A farming activity's description takes 40 characters.
    description = 3.2

    def s310(lang):
        a = [("DEC_310", p) for p in ("EPIGRAFE_", "EPI_SEC_", "EPI_COD_", "EPIGRAFE_PDF_", "IND_CORR_",
                                      "PORCEN_EPI_", "INGR_EPI_")]
        g = [("DECLARACION", "ACTIVIDAD_")] + [("DEC_310", p) for p in ("INGR_TRIM_", "IND_CUOTA_",
                                                                          "PORCEN_ACT_", "INGR_ACT_")]
        m = [("DEC_310", "MODULO_%d_" % k) for k in range(1, 7)]
        return [[("simplified", mat(6, act, a, lang)),
                 ("modules", mat(5, mod, m, lang)),
                 ("agri", mat(3, agr, g, lang, [description, 1, 1, 1, 1])),
                 ("settlement", rest("DEC_310", a + g + m))]]

    def s391(lang):
        a = [("DEC_391", p) for p in ("EPIGRAFE_", "EPI_SEC_", "EPI_COD_", "EPIGRAFE_PDF_", "IND_CORR_",
                                      "CUOTA_DEVENG_RS_", "CUOTA_SOPORT_RS_")]
        g1 = [("DECLARACION", "ACTIVIDAD_")] + [("DEC_391", p) for p in ("EPI_ACT_", "EPI_ACT_PDF_",
                                                                           "CUOTA_AGF_REG_SIMPL_")]
        g2 = [("DEC_391", p) for p in ("VOL_INGR_ACT_", "IND_CUOTA_", "CUOTA_DEVENG_AG_", "CUOTA_SOPORT_AG_")]
        m = [("DEC_391", "MODULO_%d_" % k) for k in range(1, 8)]
        return [[("simplified", mat(5, act, a, lang)),
                 ("modules", mat(5, mod, m, lang))],
                [("agri", [mat(3, agr, g1, lang, [description, 1, 1, 1]), mat(3, agr, g2, lang)]),
                 ("settlement", rest("DEC_391", a + g1 + g2 + m)),
                 ("book", Book(props, lang))]]

    # Model 390 prints its stocks once: in their boxes, as the display texts
    # the program makes of them ("0" when there are deductions but no stock).
    stocks = {"IA_EXIS_INI": "IA_EXIS_INI_STR", "IA_EXIS_FIN": "IA_EXIS_FIN_STR"}
    s390_rest = lambda: rest("DEC_390", [], skip=stocks.values(), shows=stocks)

    return {
        "300": (lambda lang: [general + [("settlement", obj("DEC_300"))]], var1),
        "320": (lambda lang: [general + [("settlement", obj("DEC_300"))]], var1),
        "330": (lambda lang: [general + [("settlement", obj("DEC_300"))]], var1),
        "331": (lambda lang: [general + [("settlement", obj("DEC_331"))]], var2),
        "310": (s310, var1),
        "390": (lambda lang: [general, [("operations", s390_rest()), ("book", Book(props, lang))]], var1),
        "391": (s391, var1),
    }


CODES = {
    "300": (["30001"], ["30002"]), "320": (["32001"], ["32002"]), "330": (["33001"], ["33002"]),
    "331": (["33101"], ["33102"]), "310": (["31001"], []),
    "390": (["39001", "39002"], ["39003", "39004"]), "391": (["39101", "39102"], ["39103", "39104"]),
}


def build(props, order):
    forms = []
    layouts = model_forms(props, order)
    for model in ("300", "320", "330", "331", "310", "390", "391"):
        make_pages, var_keys = layouts[model]
        for lang, codes in enumerate(CODES[model]):
            pages = make_pages(lang)
            for i, code in enumerate(codes):
                desc = MODEL_TITLES[model][0] + (" (%d/%d)" % (i + 1, len(codes)) if len(codes) > 1 else "")
                if lang:
                    desc += ", " + "bilingüe"
                form = Form(code, desc)
                sheet = (i + 1, len(codes)) if len(codes) > 1 else None
                y = heading(form, model, lang, props, sheet)
                sections = [(text(t, lang), items) for t, items in pages[i]]
                # The barcode goes on the first form of a copy.
                barcode = i == 0
                sections_layout(form, sections, y, (FOOT_TOP if barcode else FOOT_LINE) - 1, lang)
                var_items = [(props[(o, n)], text(t, lang)) for o, n, t in var_keys]
                foot(form, lang, props, var_items, barcode)
                forms.append(form)
    return forms


HEADER = """; Formularios impresos de las declaraciones (procesador de impresión).
; Escrito por scripts/gen_forms.py a partir de _OBJ/OBJ_PRO.TXT; cambie el
; script y vuelva a ejecutarlo, o edite a mano siguiendo docs/print-forms.md.
;
; Medidas en milímetros desde la esquina superior izquierda de la página;
; tamaños de letra en puntos; valores por clave K_<código de la propiedad>.
;   FORMULARIO|código|ancho|alto|descripción
;   TEXTO|x|y|ancho|tamaño|estilo|alineación|texto      ({P} {T} {TITULO})
;   VALOR|x|y|ancho|tamaño|estilo|alineación|clave
;   CASILLA|x|y|ancho|alto|número|alineación|clave|etiqueta
;   RECUADRO|x|y|ancho|alto|grosor|gris
;   LINEA|x1|y1|x2|y2|grosor
;   IMAGEN|x|y|ancho|alto|fichero de _WMF
;   IMAGEN_VALOR|x|y|ancho|alto|clave
;   FILAS|y|alto de fila|filas por página                (listados)
;   COLUMNA|x|ancho|tamaño|estilo|alineación|clave       (listados)
"""


def png(width, height, pixels):
    """A PNG file of RGBA rows."""
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def emblem():
    """The authority's emblem: a shield with a wavy band and a tower."""
    n = 96
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            u, v = (x - n / 2) / (n / 2), y / n
            inside = abs(u) < 0.82 and (v < 0.55 or (u * u) / 0.67 + ((v - 0.55) / 0.42) ** 2 < 1) and v > 0.06
            border = inside and not (abs(u) < 0.72 and v > 0.12 and
                                     (v < 0.55 or (u * u) / 0.52 + ((v - 0.55) / 0.34) ** 2 < 1))
            wave = abs(v - (0.62 + 0.04 * math.sin(u * 9))) < 0.045
            tower = abs(u) < 0.22 and 0.2 < v < 0.5 or (abs(u) < 0.3 and 0.17 < v < 0.24 and int((u + 1) * 10) % 2 == 0)
            if border:
                row += [20, 40, 90, 255]
            elif inside and tower:
                row += [170, 130, 30, 255]
            elif inside and wave:
                row += [20, 40, 90, 255]
            elif inside:
                row += [235, 240, 250, 255]
            else:
                row += [255, 255, 255, 0]
        rows.append(row)
    return png(n, n, rows)


def main():
    install = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "install")
    props, order = read_properties(os.path.join(install, "_OBJ", "OBJ_PRO.TXT"))
    forms = build(props, order)
    out = os.path.join(install, "_PRN", "DEF_IMP.TXT")
    with open(out, "w", encoding="cp1252", newline="\r\n") as f:
        f.write(HEADER)
        for form in forms:
            f.write(";\n")
            f.write("\n".join(form.lines) + "\n")
        # The cover sheets and the listing of an internet filing.
        sys.path.insert(0, HERE)
        import gen_internet_forms
        f.write("\n".join(gen_internet_forms.lines(install)) + "\n")
    with open(os.path.join(install, "_WMF", "ESCUDO.PNG"), "wb") as f:
        f.write(emblem())
    print("%s: %d forms" % (out, len(forms)))


if __name__ == "__main__":
    main()
