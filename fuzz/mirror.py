#!/usr/bin/env python3
"""Copies the source tree for the fuzz build, with the narrow literals in Windows-1252.

The project's narrow string and character literals are stored in
Windows-1252; gcc does it with -fexec-charset=CP1252, which clang does not
accept. clang passes the bytes of a literal through as they are, so the fuzz
build (clang, libFuzzer) compiles a copy of the tree whose .cpp and .h files
hold their narrow literals already in Windows-1252: the literals then hold
the same bytes as in the gcc build. Identifiers and comments stay UTF-8, and
so do u8, u, U and L literals.

    fuzz/mirror.py <source tree> <copy>

Only files whose content changed are written, so that a second build is
incremental. Build folders (build*) and .git are left out; files gone from
the tree are removed from the copy.
"""
import os
import sys

SOURCES = (".cpp", ".h", ".hpp", ".cc")


def narrow_literals_in_cp1252(text):
    """The text with the contents of its narrow literals in Windows-1252 (as
    surrogate escapes, written back as single bytes)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(text[i:j]); i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:j]); i = j
        elif c in "\"'":
            # The prefix before the quote decides the kind of literal.
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            prefix = text[k:i]
            if c == "'" and prefix[:1].isdigit():
                out.append(c); i += 1  # a digit separator (100'000)
                continue
            raw = prefix.endswith("R") and c == '"'
            if raw:
                d = text.find("(", i)
                end = text.find(")" + text[i + 1:d] + '"', d)
                j = end + len(text[i + 1:d]) + 2
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j += 1
            literal = text[i:j]
            if prefix in ("", "R"):
                literal = literal.encode("cp1252").decode("utf-8", "surrogateescape")
            out.append(literal); i = j
        else:
            out.append(c); i += 1
    return "".join(out)


def wanted(rel):
    first = rel.split(os.sep, 1)[0]
    return not (first.startswith("build") or first == ".git")


def main():
    src, dst = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    seen = set()
    for root, dirs, files in os.walk(src):
        rel_root = os.path.relpath(root, src)
        if rel_root != "." and not wanted(rel_root):
            dirs[:] = []
            continue
        if os.path.commonpath([root, dst]) == dst:
            dirs[:] = []
            continue
        for name in files:
            rel = os.path.normpath(os.path.join(rel_root, name))
            if not wanted(rel):
                continue
            with open(os.path.join(src, rel), "rb") as f:
                data = f.read()
            if name.endswith(SOURCES):
                data = narrow_literals_in_cp1252(data.decode("utf-8")).encode("utf-8", "surrogateescape")
            target = os.path.join(dst, rel)
            seen.add(target)
            try:
                with open(target, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(data)
            if os.access(os.path.join(src, rel), os.X_OK):
                os.chmod(target, 0o755)
    # The mark of a copy, which the fuzz build asks for.
    marca = os.path.join(dst, ".quarnel-cp1252")
    with open(marca, "w") as f:
        f.write("narrow literals in Windows-1252\n")
    seen.add(marca)
    for root, dirs, files in os.walk(dst):
        for name in files:
            path = os.path.join(root, name)
            if path not in seen:
                os.remove(path)


if __name__ == "__main__":
    main()
