#!/usr/bin/env python3
"""Writes the filing writer's element layout install/_PRN/F_XML.TXT from the
installed property definitions install/_OBJ/OBJ_PRO.TXT, so that every
element counts under the code of the property whose print value fills it.

    scripts/gen_filing_layout.py [INSTALL_FOLDER [OUTPUT_FILE]]

(OUTPUT_FILE defaults to INSTALL_FOLDER/_PRN/F_XML.TXT.)

Sections (docs/filing-file.md describes the file and the envelope):
  RC     control section: creation date, time and digest (computed)
  R0     header of the filing: model, year, period code, origin
  RI     identification of every declaration: model, year, period, the
         declarant, the result type, amount and payment method, the account
  RP300  page section of the models 300, 320 and 330, RP310, RP331, RP390,
         RP391: every box of the model's own object and the general-regime
         boxes it shares with DECLARACION, each as a CMP element whose ID is
         the box number of the return's barcode box table (the model's own
         boxes without the model offset, DECLARACION's from 501); values the
         system derives only for the printed forms and the barcode record
         are left out. Model 390 also carries its invoice-series book
         (FACTURAS), whose elements have no box and are named by property.

The file is written in Windows-1252, one element a line.
"""

import os
import sys

from models import MODEL_OFFSETS

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "install")
OUTPUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "_PRN", "F_XML.TXT")

# Box offsets of the barcode box table: the model objects lose their model
# offset, DECLARACION and DECLARANTE are renumbered from 501 and 601.
OFFSETS = {**MODEL_OFFSETS, "DECLARACION": 6000, "DECLARANTE": 6000}

# Properties derived for the printed forms and the barcode record only.
DERIVED_PREFIXES = ("EPI_SEC_", "EPI_COD_", "EPIGRAFE_PDF_", "EPI_ACT_PDF_")
DERIVED = {("DEC_390", "IA_EXIS_INI_STR"), ("DEC_390", "IA_EXIS_FIN_STR")}

RC = [
    "RC|FCREAC|0||||N|N|AAAAMMDD|8",
    "RC|HCREAC|0||||N|N|HHMMSS|6",
    "RC|HASH|0||||N|N|MD5|32",
]
R0 = [("MODELO", "INTERNET", "XML_MODELO"), ("EJERCICIO", "INTERNET", "XML_EJERCICIO"),
      ("PERIODO", "INTERNET", "XML_COD_PERIODO"), ("ORIGEN", "INTERNET", "XML_ORIGEN")]
RI = [
    ("MODELO", "DECLARACION", "MODELO"),
    ("EJERCICIO", "DECLARACION", "EJERCICIO"),
    ("PERIODO", "DECLARACION", "PERIODO"),
    ("NIF", "DECLARANTE", "NIF"),
    ("NOMBRE", "DECLARANTE", "NOMBRE"),
    ("SIGLAS", "DECLARANTE", "SIGLAS"),
    ("VIA", "DECLARANTE", "VIA"),
    ("LETRA_PISO_PUERTA", "INTERNET", "XML_ELEM"),
    ("PROVINCIA", "DECLARANTE", "PROVINCIA"),
    ("TELEFONO", "DECLARANTE", "TFNO"),
    ("EPIGRAFE", "DECLARANTE", "ACT_EPI"),
    ("ACTIVIDAD", "DECLARANTE", "ACT_DES"),
    ("COMPLEMENTARIA", "DECLARACION", "COMPLEM"),
    ("APLAZAMIENTO", "DECLARACION", "SOL_APLAZ"),
    ("RECONOCIMIENTO_DEUDA", "DECLARACION", "REC_DEUDA"),
    ("TIPO_RESULTADO", "INTERNET", "XML_RDO_XML"),
    ("IMPORTE_RESULTADO", "INTERNET", "XML_IMP_TOT"),
    ("FORMA_PAGO", "INTERNET", "XML_FP_XML"),
    ("ENTIDAD", "DECLARANTE", "CODENT"),
    ("SUCURSAL", "DECLARANTE", "CODSUC"),
    ("DC", "DECLARANTE", "DIGCON"),
    ("CUENTA", "DECLARANTE", "NUMCTA"),
    ("LOCALIDAD_FIRMA", "DECLARACION", "FIRMA_LOC"),
    ("FECHA_FIRMA", "DECLARACION", "FIRMA_FEC"),
]

# The general-regime boxes of DECLARACION (from TOT_CT to CUOTA_COMP).
GENERAL = "GENERAL"
# Agricultural activity texts of the simplified regime.
ACTIVIDADES = [("DECLARACION", p) for p in ("ACTIVIDAD_1", "ACTIVIDAD_2", "ACTIVIDAD_3")]

PAGES = [
    ("RP300", [GENERAL, "DEC_300"]),
    ("RP310", ["DEC_310", ACTIVIDADES]),
    ("RP331", [GENERAL, "DEC_331"]),
    ("RP390", [GENERAL, "DEC_390", "FACTURAS"]),
    ("RP391", ["DEC_391", ACTIVIDADES]),
]


def read_properties():
    props = []
    with open(os.path.join(ROOT, "_OBJ", "OBJ_PRO.TXT"), encoding="cp1252") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            fields = [x.strip() for x in line.split("|")]
            obj, prop, tipo, _dec, formato, _obl, _neg, partida, codigo, longitud = fields[:10]
            props.append({"obj": obj, "prop": prop, "tipo": tipo, "formato": formato,
                          "partida": int(partida) if partida else 0, "codigo": int(codigo),
                          "longitud": longitud})
    return props


def main():
    props = read_properties()
    by_key = {(p["obj"], p["prop"]): p for p in props}

    def format_code(p):
        return "IMPORTE" if p["formato"] == "IMPORTE" else p["tipo"]

    def plain(section, name, obj, prop):
        p = by_key[(obj, prop)]
        return f"{section}|{name}|{p['codigo']}||{obj}|{prop}|N|N|{format_code(p)}|{p['longitud']}"

    def cmp_line(section, p):
        name = str(p["partida"] - OFFSETS[p["obj"]]).zfill(2) if p["partida"] else p["prop"]
        return f"{section}|{name}|{p['codigo']}||{p['obj']}|{p['prop']}|S|S|{format_code(p)}|{p['longitud']}"

    general = [p for p in props if p["obj"] == "DECLARACION"]
    first = next(i for i, p in enumerate(general) if p["prop"] == "TOT_CT")
    last = next(i for i, p in enumerate(general) if p["prop"] == "CUOTA_COMP")
    general = general[first:last + 1]

    lines = list(RC)
    lines += [plain("R0", *e) for e in R0]
    lines += [plain("RI", *e) for e in RI]
    for section, parts in PAGES:
        for part in parts:
            if part == GENERAL:
                chosen = general
            elif isinstance(part, list):
                chosen = [by_key[k] for k in part]
            else:
                chosen = [p for p in props if p["obj"] == part and not p["prop"].startswith(DERIVED_PREFIXES)
                          and (p["obj"], p["prop"]) not in DERIVED]
            lines += [cmp_line(section, p) for p in chosen]

    with open(OUTPUT, "w", encoding="cp1252", newline="") as f:
        f.write("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main()
