"""The box offset of each model's own object, as the program's model table
declarations/Modelos.cpp holds it (the one place it is written); the
generators of the installation files read it from there.

    from models import MODEL_OFFSETS   # {"DEC_300": 1000, "DEC_310": 2000, ...}
"""

import os
import re

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "declarations", "Modelos.cpp")

# A row of the table: {"300", &Crear<clsDeclaracion300>, "DEC_300", 1000, Regimen::General},
ROW = re.compile(r'\{"(\d{3})",\s*&Crear<\w+>,\s*"(\w+)",\s*(\d+),\s*Regimen::\w+\}')


def read_offsets(path=TABLE):
    """The offset of every model object, read from the model table."""
    with open(path, encoding="utf-8") as f:
        rows = ROW.findall(f.read())
    if not rows:
        raise SystemExit(f"{path}: no model table found")
    offsets = {}
    for code, obj, offset in rows:
        if offsets.setdefault(obj, int(offset)) != int(offset):
            raise SystemExit(f"{path}: model {code} gives {obj} another offset")
    return offsets


MODEL_OFFSETS = read_offsets()
