#!/usr/bin/env python3
"""Pictures of the printed forms: the first page of every model's
administration copy, printed by the program from the example return of the
model (examples/sample-<model>.txt, its first return), drawn as a PNG file
docs/forms/<model>.png at 75 dpi with poppler's pdftoppm.

    scripts/gen_form_pictures.py [PROGRAM_FOLDER [OUTPUT_FOLDER]]
    scripts/gen_form_pictures.py --check [PROGRAM_FOLDER [OUTPUT_FOLDER]]

PROGRAM_FOLDER is a laid-out program folder (default build/bin: `make build`
lays it out); the program runs in a copy of it. OUTPUT_FOLDER defaults to
docs/forms.

Beside the pictures, docs/forms/paginas.sha256 holds for every model the
SHA-256 digest of what the page draws: its content stream and those of the
forms it places (the fixed parts), with the size of every picture it shows,
as the program writes them. The page's text, lines and places do not depend
on the day (the barcode's symbols do, through the date in the record, but
not their size), nor on the version of any rasteriser. With --check the
script prints the pages again and compares their digests with the file: a
change to the forms, the examples or the drawing that the pictures do not
show yet fails the check (a test runs it), and running the script again
makes the pictures and the digests anew.
"""

import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
MODELS = ("300", "310", "320", "330", "331", "390", "391")
DPI = 75
DIGESTS = "paginas.sha256"


def program_copy(program, where):
    """A program folder of its own: the executable copied (its folder is the
    program folder), the libraries linked, the installation copied."""
    for name in os.listdir(program):
        source = os.path.join(program, name)
        target = os.path.join(where, name)
        if name in ("_PRN", "_OBJ", "_WMF"):
            shutil.copytree(source, target)
        elif name.endswith(".so") or ".so." in name:
            os.symlink(os.path.abspath(source), target)
        elif os.path.isfile(source) and not name.startswith("QEL"):  # not a run's result files
            shutil.copy2(source, target)


def print_example(model, program, work):
    """Prints the administration copy of the model's first example return;
    gives the path of its job file."""
    lines, seen = [], 0
    with open(os.path.join(ROOT, "examples", "sample-%s.txt" % model), "rb") as f:
        for line in f.read().split(b"\n"):
            if line.startswith(b"R01"):
                seen += 1
            if seen == 1:
                lines.append(line)
    data = os.path.join(work, "DATOS.TXT")
    with open(data, "wb") as f:
        f.write(b"\n".join(lines))
    ini = os.path.join(work, "PARAMETROS.INI")
    with open(ini, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("[PARAMETROS]\nF_DATOS=%s\nF_ERRORES=%s\nF_INTERNET=\nIDIOMA=C\nTIPO_CARACTERES=ANSI\n"
                "IMPRESORA=PDF\nCOP_ADM=1\nCOP_INT=0\nFACTURAS=N\nPROG_AYUDA=N\nQEL=N\n"
                % (data, os.path.join(work, "ERRORES.TXT")))
    jobs = os.path.join(program, "_IMPRESION", "PDF")
    shutil.rmtree(jobs, ignore_errors=True)
    run = subprocess.run([os.path.join(program, "Quarnel"), ini], cwd=work, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         env={**os.environ, "TMPDIR": work})
    files = sorted(f for f in os.listdir(jobs) if f.endswith(".pdf")) if os.path.isdir(jobs) else []
    if run.returncode != 0 or len(files) != 1:
        sys.exit("model %s: the run ended with %d and left %d job files:\n%s"
                 % (model, run.returncode, len(files), run.stdout.decode("cp1252", "replace")))
    return os.path.join(jobs, files[0])


def page_digest(pdf):
    """The digest of what page 1 draws (see above)."""
    dump = subprocess.run(["qpdf", "--json", "--json-stream-data=inline", "--decode-level=generalized", pdf, "-"],
                          check=True, stdout=subprocess.PIPE).stdout
    document = json.loads(dump)
    objects = document["qpdf"][1]
    digest = hashlib.sha256()

    def stream(ref):
        return objects["obj:" + ref]["stream"]

    def draw(resources, contents):
        for ref in contents:
            digest.update(base64.b64decode(stream(ref)["data"]))
        for name, ref in sorted((resources or {}).get("/XObject", {}).items()):
            s = stream(ref)
            kind = s["dict"].get("/Subtype")
            if kind == "/Form":
                digest.update(name.encode() + b" form\n")
                draw(s["dict"].get("/Resources"), [ref])
            else:
                digest.update(("%s %s %sx%s\n" % (name, kind, s["dict"].get("/Width"),
                                                  s["dict"].get("/Height"))).encode())

    page = document["pages"][0]
    draw(objects["obj:" + page["object"]]["value"].get("/Resources"), page["contents"])
    return digest.hexdigest()


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    program = args[0] if args else os.path.join(ROOT, "build", "bin")
    out = args[1] if len(args) > 1 else os.path.join(ROOT, "docs", "forms")
    digests = {}
    with tempfile.TemporaryDirectory(prefix="quarnel-formularios-") as work:
        copy = os.path.join(work, "programa")
        os.mkdir(copy)
        program_copy(program, copy)
        for model in MODELS:
            pdf = print_example(model, copy, work)
            digests[model] = page_digest(pdf)
            if not check:
                os.makedirs(out, exist_ok=True)
                root = os.path.join(out, model)
                subprocess.run(["pdftoppm", "-r", str(DPI), "-png", "-f", "1", "-l", "1", "-singlefile", pdf, root],
                               check=True)
    text = "".join("%s %s\n" % (digests[m], m) for m in MODELS)
    path = os.path.join(out, DIGESTS)
    if not check:
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        print("%s: %d pictures" % (out, len(MODELS)))
        return
    with open(path, encoding="ascii") as f:
        kept = f.read()
    missing = [m for m in MODELS if not os.path.isfile(os.path.join(out, m + ".png"))]
    if kept != text or missing:
        sys.exit("the pictures of %s are not those of the forms the program prints now (%s); run "
                 "scripts/gen_form_pictures.py" % (out, ", ".join(missing) or "the pages changed"))


if __name__ == "__main__":
    main()
