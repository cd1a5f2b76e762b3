#!/usr/bin/env python3
"""The print forms of an internet filing: the cover sheet of a filing with one
declaration (form 1), the cover sheet of a filing with several (form 2) and
the listing of the declarations (form 3, 50 rows a page). The same three
forms serve every model: the job title names the model, and the values come
from the internet values of the filing (object INTERNET).

    scripts/gen_internet_forms.py [INSTALL_FOLDER]

writes the three forms at the end of install/_PRN/DEF_IMP.TXT, replacing
the ones written before; scripts/gen_forms.py calls lines() so that a new
DEF_IMP.TXT keeps them. Values are keyed by the property codes of
install/_OBJ/OBJ_PRO.TXT. The format of DEF_IMP.TXT is described in
docs/print-forms.md.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_forms import Form  # noqa: E402  (one writer of form lines for every form)
MARK = "; Presentación por Internet: hojas resumen (1, 2) y listado (3) de scripts/gen_internet_forms.py"

LEFT, RIGHT = 10.0, 200.0
WIDTH = RIGHT - LEFT
ROWS_PER_PAGE = 50


def codes(install):
    found = {}
    with open(os.path.join(install, "_OBJ", "OBJ_PRO.TXT"), encoding="cp1252") as f:
        for line in f:
            if not line.strip() or line.lstrip().startswith(";"):
                continue
            fields = [x.strip() for x in line.rstrip("\r\n").split("|")]
            if fields[0] == "INTERNET":
                found[fields[1]] = fields[8]
    return found


def heading(form, subtitle):
    form.add("IMAGEN", LEFT, 9, 18, 18, "ESCUDO.PNG")
    form.add("TEXTO", 31.0, 14, 105, 9, "B", "I", "Hacienda Foral de Ostrelund")
    form.add("TEXTO", 31.0, 19, 105, 8, "N", "I", "Impuesto sobre el Valor Añadido")
    form.add("TEXTO", 31.0, 26, 105, 11, "B", "I", subtitle)
    form.add("RECUADRO", 138.0, 9, 62, 19, 0.3, 0.93)
    form.add("TEXTO", 139.0, 17, 60, 8, "B", "C", "{TITULO}")
    form.add("TEXTO", 139.0, 24, 60, 7, "N", "C", "Hoja {P} de {T}")


def band(form, y, title):
    form.add("RECUADRO", LEFT, y, WIDTH, 4.2, 0, 0.82)
    form.add("TEXTO", LEFT + 1.5, round(y + 3.1, 2), WIDTH - 3, 7, "B", "I", title)
    return y + 5.0


def boxes(form, y, row, k, height=8.0):
    """One row of boxes: (width fraction, label, property, alignment)."""
    x = LEFT
    for fraction, label_text, prop, align in row:
        w = round(WIDTH * fraction - 0.8, 2)
        form.add("CASILLA", round(x, 2), y, w, height, "", align, k(prop), label_text)
        x += WIDTH * fraction
    return round(y + height + 0.8, 2)


def filing_block(form, y, k):
    y = band(form, y, "Fichero de presentación")
    y = boxes(form, y, [(1.0, "Fichero", "XML_NOM_FIC_AJUSTADO", "I")], k)
    y = boxes(form, y, [(0.25, "Fecha del fichero", "FECHA_INT", "I"),
                        (0.25, "Tamaño en bytes", "TAMANO_INT", "D"),
                        (0.25, "Número de declaraciones", "NUM_DECL", "D"),
                        (0.25, "Código de origen", "XML_ORIGEN", "I")], k)
    y = boxes(form, y, [(0.25, "Modelo", "XML_MODELO", "I"),
                        (0.25, "Ejercicio", "XML_EJERCICIO", "I"),
                        (0.5, "Período", "XML_PERIODO", "I")], k)
    return y + 3


def declaration_block(form, y, k, title):
    y = band(form, y, title)
    y = boxes(form, y, [(0.25, "NIF del declarante", "XML_NIF", "I"),
                        (0.75, "Apellidos y nombre o razón social", "XML_NOMBRE", "I")], k)
    y = boxes(form, y, [(0.25, "Tipo de resultado", "TIPO_RESULTADO", "C"),
                        (0.25, "Resultado", "RESULTADO", "D"),
                        (0.5, "Forma de pago", "FORMA_PAGO", "I")], k)
    return y + 3


def foot(form, y, lines):
    y = band(form, y, "Presentación")
    for text in lines:
        y += 5
        form.add("TEXTO", LEFT + 2, y, WIDTH - 4, 8, "N", "I", text)
    y += 8
    form.add("RECUADRO", 120.0, y, 80, 30, 0.3, "")
    form.add("TEXTO", 122.0, y + 4, 76, 7, "N", "I", "Firma del presentador")
    form.add("TEXTO", LEFT + 2, y + 4, 100, 7, "N", "I", "Letra del tipo de resultado:")
    for i, text in enumerate(["I  a ingresar", "D  a devolver", "C  a compensar", "Z  resultado cero",
                              "S  sin actividad"]):
        form.add("TEXTO", LEFT + 4, round(y + 9 + 4 * i, 2), 80, 7, "N", "I", text)


def sheet(code, description, several, k):
    form = Form(code, description)
    heading(form, "Presentación por Internet - Hoja resumen")
    y = filing_block(form, 34.0, k)
    if several:
        y = declaration_block(form, y, k, "Primera declaración del fichero")
        foot(form, y, ["El fichero reúne las declaraciones de la relación que acompaña a esta hoja.",
                       "Entregue el fichero de presentación junto con esta hoja y la relación firmadas."])
    else:
        y = declaration_block(form, y, k, "Declaración presentada")
        foot(form, y, ["El fichero reúne la declaración que figura en esta hoja.",
                       "Entregue el fichero de presentación junto con esta hoja firmada."])
    return form


def listing(k):
    form = Form("3", "Presentación por Internet - Relación de declaraciones")
    heading(form, "Presentación por Internet - Relación de declaraciones")
    y = boxes(form, 32.0, [(0.6, "Fichero", "XML_NOM_FIC_AJUSTADO", "I"),
                           (0.2, "Fecha del fichero", "FECHA_INT", "I"),
                           (0.2, "Número de declaraciones", "NUM_DECL", "D")], k, 7.0)
    # Each column has the room of its longest value: a name of 60 letters
    # at 4 points, an amount of 13 whole digits.
    columns = [(LEFT, 10, "D", "NUM_LIST", "Nº"),
               (21.5, 22, "I", "XML_NIF", "NIF"),
               (45.0, 80, "I", "XML_NOMBRE", "Apellidos y nombre o razón social"),
               (126.5, 40, "I", "FORMA_PAGO", "Forma de pago"),
               (167.5, 26, "D", "RESULTADO", "Resultado"),
               (195.0, 5, "C", "TIPO_RESULTADO", "T")]
    top = y + 1
    form.add("RECUADRO", LEFT, top, WIDTH, 5, 0, 0.82)
    for x, w, align, _prop, title in columns:
        form.add("TEXTO", x, round(top + 3.6, 2), w, 7, "B", align, title)
    first = round(top + 9, 2)
    row_height = 4.7
    form.add("FILAS", first, row_height, ROWS_PER_PAGE)
    for x, w, align, prop, _title in columns:
        form.add("COLUMNA", x, w, 7, "N", align, k(prop))
    bottom = round(first + row_height * (ROWS_PER_PAGE - 1) + 2, 2)
    form.add("LINEA", LEFT, bottom, RIGHT, bottom, 0.2)
    return form


def lines(install=os.path.join(HERE, "..", "install")):
    found = codes(install)

    def k(prop):
        return "K_" + found[prop]

    forms = [sheet("1", "Presentación por Internet - Hoja resumen de una declaración", False, k),
             sheet("2", "Presentación por Internet - Hoja resumen de varias declaraciones", True, k),
             listing(k)]
    out = [MARK]
    for form in forms:
        out.append(";")
        out += form.lines
    return out


def main():
    install = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "install")
    path = os.path.join(install, "_PRN", "DEF_IMP.TXT")
    with open(path, encoding="cp1252", newline="") as f:
        text = f.read()
    at = text.find(MARK)
    if at >= 0:
        text = text[:at]
    if text and not text.endswith("\n"):
        text += "\r\n"
    text += "\r\n".join(lines(install)) + "\r\n"
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
