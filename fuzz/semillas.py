#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target (fuzz/corpus/<target>/) from
the example returns, the example parameter files, the installed files and
the test fixtures. Run it again after they change:

    fuzz/semillas.py

The fuzzer adds its own finds to a working copy of the corpus, never here.
"""
import glob
import os

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(RAIZ, "fuzz", "corpus")


def leer(rel):
    with open(os.path.join(RAIZ, rel), "rb") as f:
        return f.read()


def escribir(objetivo, nombre, datos):
    carpeta = os.path.join(CORPUS, objetivo)
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, nombre), "wb") as f:
        f.write(datos)


def main():
    for objetivo in os.listdir(CORPUS) if os.path.isdir(CORPUS) else []:
        for f in glob.glob(os.path.join(CORPUS, objetivo, "*")):
            os.remove(f)

    ejemplos = sorted(glob.glob(os.path.join(RAIZ, "examples", "sample-*.txt")))
    for ruta in ejemplos:
        nombre = os.path.basename(ruta)
        datos = leer(os.path.relpath(ruta, RAIZ))
        escribir("lineas_datos", nombre, datos)
        # The run's settings byte: paper without copies, paper with one copy
        # of each kind, internet mode; the return with its findings in English.
        for ajustes, sufijo in ((0x00, "papel"), (0x18, "copias"), (0x01, "internet"), (0x02, "ingles")):
            escribir("ejecucion", f"{nombre}.{sufijo}", bytes([ajustes]) + datos)
        # Every line of a return as a text and as the element values of a filing.
        escribir("valores_xml", nombre, b"\x00" + datos)
        escribir("valores_xml", nombre + ".tipos", b"\x0e" + b"\n".join(b"\x01" + l for l in datos.splitlines()))

    for ruta in sorted(glob.glob(os.path.join(RAIZ, "examples", "*.ini"))):
        escribir("parametros", os.path.basename(ruta), leer(os.path.relpath(ruta, RAIZ)))
    escribir("parametros", "minimo.ini", b"[PARAMETROS]\r\nF_DATOS=/dev/null\r\nF_ERRORES=/tmp/e.txt\r\n")
    escribir("parametros", "comillas.ini",
             b"[parametros]\nF_DATOS = \"/dev/null\"\nf_errores='/tmp/e.txt'\nCOP_ADM=99\nCOP_INT=-1\nIDIOMA=e\n")

    # The selecting byte of fuzz/instalacion.cpp, then the file.
    instalados = [
        (0, "_PRN/PAR_ENTRADA.TXT"), (1, "_OBJ/OBJ_OBJ.TXT"), (2, "_OBJ/OBJ_PRO.TXT"),
        (3, "_PRN/F_ENT.TXT"), (3, "_PRN/F_PDF.TXT"), (3, "_PRN/F_PDF_S.TXT"), (4, "_PRN/F_XML.TXT"),
        (5, "_PRN/F_LOG.TXT"), (6, "_PRN/DEF_IMP.TXT"), (7, "_PRN/MENSAJES.TXT"),
    ]
    for byte, rel in instalados:
        escribir("instalacion", rel.replace("/", "_"), bytes([byte]) + leer("install/" + rel))
    escribir("instalacion", "fixture_F_XML.TXT", b"\x04" + leer("tests/filing/fixtures/F_XML.TXT"))

    # Values a return holds: amounts, numbers, dates, identifiers, accounts.
    valores = [b"1234,56", b"-0,01", b"000012345", b"+1.234.567,89", b"99999999999999", b"0", b"",
               b"X", b"S", b"N", b"1234.5678", b"-", b",5", b"1e5"]
    for i, v in enumerate(valores):
        escribir("conversiones", f"valor{i}", bytes([2, 1]) + v + b"\x00,")
    textos = [b"12345678Z", b"X1234567L", b"B12345674", b"A58818501", b"K1234567L", b"00000000T",
              b"2100\x000418\x0045\x000200051332", b"31/12/2003", b"2003-02-29", b"29.02.2004", b"1/1/1",
              b"1234,56", b"-12.5", b"000", b"Z1234567R", b"N0123456I"]
    for i, v in enumerate(textos):
        escribir("validadores", f"valor{i}", bytes([i]) + v)


if __name__ == "__main__":
    main()
