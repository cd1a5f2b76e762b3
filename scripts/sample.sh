#!/usr/bin/env bash
# Runs the sample batch with the program of the build folder ($1, default
# "build"): examples/paper.ini, then examples/internet.ini, from the
# repository root. Each run's error file and the result files the program
# left in its folder are gathered under build/sample/<mode>/.
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
program="$build/bin"
status=0
mkdir -p build/sample
marker=build/sample/.start
touch "$marker"
for mode in papel internet; do
  case $mode in papel) ini=examples/paper.ini ;; internet) ini=examples/internet.ini ;; esac
  out="build/sample/$mode"
  rm -rf "$out" && mkdir -p "$out"
  rm -f "$program"/QELPAR.TXT "$program"/QELDAT.TXT "$program"/QELERR.TXT \
        "$program"/QELPDF.TXT "$program"/QELNET.TXT
  echo "== $mode: $program/Quarnel $ini"
  "$program/Quarnel" "$ini" </dev/null 2> "$out/boxes.txt"
  rc=$?
  for f in QELPAR.TXT QELDAT.TXT QELERR.TXT QELPDF.TXT QELNET.TXT; do
    [ -f "$program/$f" ] && cp "$program/$f" "$out/"
  done
  case $rc in
    0) what="the run succeeded" ;;
    1) what="the run failed (see the boxes and the error file)" ;;
    2) what="the run was cancelled" ;;
    4) what="the start-up failed (see the boxes; the error file is not this run's)" ;;
    *) what="the program ended on a fault" ;;
  esac
  echo "   exit status $rc: $what"
  if [ -s "$out/boxes.txt" ]; then
    echo "   message boxes ($out/boxes.txt):"
    sed 's/^/     /' "$out/boxes.txt"
  fi
  if [ -f "$out/ERRORES.TXT" ]; then
    echo "   error file $out/ERRORES.TXT (number|code|type|reference|text):"
    iconv -f CP1252 -t UTF-8 "$out/ERRORES.TXT" | tr -d '\r' | sed 's/^/     /'
  fi
  [ -f "$out/ENVIO.ZIP" ] && echo "   filing file: $out/ENVIO.ZIP"
  [ $rc -eq 0 ] || status=1
done
echo "Print jobs of these runs (one PDF each), in $program/_IMPRESION/:"
find "$program/_IMPRESION" -type f -newer "$marker" 2>/dev/null | sort | sed 's/^/  /'
exit $status
