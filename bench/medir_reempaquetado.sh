#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# El paso sin pérdida tras Ghostscript (quelmar-reductor reempaquetar) sobre cada PDF de
# una carpeta: bytes de lo que escribió Ghostscript ("ebook", la misma orden que el
# motor) y de lo reempaquetado, y el tiempo de los dos, en total y por MB del original.
# También los JPEG del camino de las imágenes: cuánto ganaría aún jpegtran -optimize
# (con y sin -progressive) sobre lo que escribe el reductor.
#   medir_reempaquetado.sh CARPETA
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
reductor="$raiz_proyecto/build/ui/quelmar-reductor"
[[ -x "$reductor" ]] || { echo "Falta $reductor: compile antes (make compilar)." >&2; exit 1; }
carpeta=$(cd "${1:?Uso: medir_reempaquetado.sh CARPETA}" && pwd)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

segundos() { date +%s.%N; }
: > "$temporal/filas.txt"
while IFS= read -r -d '' pdf; do
    antes=$(segundos)
    gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
        -dPDFSTOPONERROR -dAutoRotatePages=/None "-sOutputFile=$temporal/gs.pdf" "$pdf" > /dev/null 2>&1 || continue
    medio=$(segundos)
    "$reductor" reempaquetar "$temporal/gs.pdf" "$temporal/r.pdf" > /dev/null 2>&1 || cp "$temporal/gs.pdf" "$temporal/r.pdf"
    despues=$(segundos)
    echo "$(stat -c %s "$pdf") $(stat -c %s "$temporal/gs.pdf") $(stat -c %s "$temporal/r.pdf") $antes $medio $despues" \
        >> "$temporal/filas.txt"
    # Lo que escribe el camino de las imágenes, si escribe algo.
    if "$reductor" "$pdf" "$temporal/imagenes.pdf" > /dev/null 2>&1; then
        mkdir -p "$temporal/jpeg"
        rm -f "$temporal"/jpeg/*
        (cd "$temporal/jpeg" && pdfimages -j "$temporal/imagenes.pdf" i > /dev/null 2>&1 || true)
        for jpeg in "$temporal"/jpeg/*.jpg; do
            [[ -e "$jpeg" ]] || continue
            o=$(jpegtran -optimize -copy all "$jpeg" | wc -c)
            p=$(jpegtran -optimize -progressive -copy all "$jpeg" | wc -c)
            echo "$(stat -c %s "$jpeg") $o $p" >> "$temporal/jpeg_imagenes.txt"
        done
        rm -f "$temporal/imagenes.pdf"
    fi
    rm -f "$temporal/gs.pdf" "$temporal/r.pdf"
done < <(find "$carpeta" -type f -name '*.pdf' -print0 | sort -z)

awk '{ o += $1; g += $2; r += $3; tg += $5 - $4; tr += $6 - $5; if ($3 < $2) n++ }
    END {
        printf "%d PDF: original %d, Ghostscript %d, reempaquetado %d (%.1f %% menos que Ghostscript, en %d)\n",
               NR, o, g, r, 100 * (1 - r / g), n
        printf "tiempo: Ghostscript %.2f s (%.3f s/MB), reempaquetado %.2f s (%.3f s/MB): %.1f %% del de Ghostscript\n",
               tg, tg / (o / 1048576), tr, tr / (o / 1048576), 100 * tr / tg
    }' "$temporal/filas.txt"
if [[ -s "$temporal/jpeg_imagenes.txt" ]]; then
    awk '{ s += $1; o += $2; p += $3 }
        END { printf "JPEG del camino de las imágenes: %d, %d bytes; jpegtran -optimize %d (%+.2f %%), con -progressive %d (%+.2f %%)\n",
              NR, s, o, 100 * (o / s - 1), p, 100 * (p / s - 1) }' "$temporal/jpeg_imagenes.txt"
fi
