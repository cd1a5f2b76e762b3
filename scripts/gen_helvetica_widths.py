#!/usr/bin/env python3
"""Writes the glyph widths of Helvetica and Helvetica-Bold in WinAnsiEncoding,
outside/carvow/AnchosHelvetica.inc, from the metrics of URW's metric-compatible
Nimbus Sans (Debian package fonts-urw-base35).

    scripts/gen_helvetica_widths.py [AFM_FOLDER [OUTPUT_FILE]]

(AFM_FOLDER defaults to /usr/share/fonts/type1/urw-base35, OUTPUT_FILE to
outside/carvow/AnchosHelvetica.inc.)

The print processor writes its texts in the two standard fonts, not
embedded, and fits them to their room with these widths; it also writes
them into every PDF file as the fonts' /Widths, so that a viewer that puts
another font in their place keeps the texts where they were fitted. Widths
are in thousandths of the font size, one for every code from 32 to 255; a
code that WinAnsiEncoding leaves undefined has width 0.
"""

import os
import sys

AFM = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/type1/urw-base35"
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "outside", "carvow", "AnchosHelvetica.inc")

# The glyph of every code of WinAnsiEncoding from 32 to 255; None for the
# codes it leaves undefined.
ASCII = ("space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright "
         "asterisk plus comma hyphen period slash zero one two three four five six seven eight nine "
         "colon semicolon less equal greater question at A B C D E F G H I J K L M N O P Q R S T U V "
         "W X Y Z bracketleft backslash bracketright asciicircum underscore grave a b c d e f g h i j k "
         "l m n o p q r s t u v w x y z braceleft bar braceright asciitilde").split() + [None]
HIGH = ("Euro - quotesinglbase florin quotedblbase ellipsis dagger daggerdbl circumflex perthousand "
        "Scaron guilsinglleft OE - Zcaron - - quoteleft quoteright quotedblleft quotedblright bullet "
        "endash emdash tilde trademark scaron guilsinglright oe - zcaron Ydieresis "
        "space exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine "
        "guillemotleft logicalnot hyphen registered macron degree plusminus twosuperior threesuperior "
        "acute mu paragraph periodcentered cedilla onesuperior ordmasculine guillemotright onequarter "
        "onehalf threequarters questiondown Agrave Aacute Acircumflex Atilde Adieresis Aring AE "
        "Ccedilla Egrave Eacute Ecircumflex Edieresis Igrave Iacute Icircumflex Idieresis Eth Ntilde "
        "Ograve Oacute Ocircumflex Otilde Odieresis multiply Oslash Ugrave Uacute Ucircumflex "
        "Udieresis Yacute Thorn germandbls agrave aacute acircumflex atilde adieresis aring ae "
        "ccedilla egrave eacute ecircumflex edieresis igrave iacute icircumflex idieresis eth ntilde "
        "ograve oacute ocircumflex otilde odieresis divide oslash ugrave uacute ucircumflex udieresis "
        "yacute thorn ydieresis").split()
GLYPHS = ASCII + [None if g == "-" else g for g in HIGH]
assert len(GLYPHS) == 224, len(GLYPHS)


def widths(afm_file):
    """The advance width of every glyph the metrics file names."""
    by_name = {}
    with open(afm_file, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(p.strip().split(" ", 1) for p in line.strip().rstrip(";").split(";") if p.strip())
            by_name[fields["N"]] = int(round(float(fields["WX"])))
    return by_name


def table(name, afm_file):
    by_name = widths(afm_file)
    values = []
    for code, glyph in enumerate(GLYPHS, start=32):
        if glyph is None:
            values.append(0)
        elif glyph in by_name:
            values.append(by_name[glyph])
        else:
            sys.exit(f"{afm_file}: no glyph {glyph} for code {code}")
    lines = [f"constexpr std::uint16_t {name}[224] = {{"]
    for i in range(0, len(values), 16):
        lines.append("    " + ", ".join(f"{v:4d}" for v in values[i:i + 16]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    text = ("// Written by scripts/gen_helvetica_widths.py from NimbusSans-Regular.afm and\n"
            "// NimbusSans-Bold.afm (fonts-urw-base35): the widths of Helvetica and\n"
            "// Helvetica-Bold in WinAnsiEncoding, codes 32 to 255, in thousandths of\n"
            "// the font size. Do not edit; run the script again.\n"
            "// clang-format off\n"
            + table("kAnchosHelvetica", os.path.join(AFM, "NimbusSans-Regular.afm")) + "\n"
            + table("kAnchosHelveticaNegrita", os.path.join(AFM, "NimbusSans-Bold.afm")) + "\n"
            "// clang-format on\n")
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
