#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# El paso sin pérdida (quelmar-reductor reempaquetar) sobre cada PDF de una carpeta, tras
# cada camino: lo que escribió Ghostscript ("ebook", la misma orden que el motor) y lo
# que escribió el reductor de imágenes. Bytes antes y después del paso, y el procesador
# (usuario + sistema) de Ghostscript y del paso, en total y por MB del original.
# También los JPEG del camino de las imágenes: cuánto ganaría aún jpegtran -optimize
# (con y sin -progressive) sobre lo que escribe el reductor; y de los que deja el paso
# tras Ghostscript, cuántos quedaron en progresivo (solo donde los JPEG no son la mayor
# parte del archivo) y cuánto ganaría aún jpegtran -progressive sobre los demás.
#   [REDUCTOR=programa] medir_reempaquetado.sh CARPETA   (con taskset delante, fijo a sus núcleos)
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
reductor=${REDUCTOR:-"$raiz_proyecto/build/ui/quelmar-reductor"}
[[ -x "$reductor" ]] || { echo "Falta $reductor: compile antes (make compilar)." >&2; exit 1; }
carpeta=$(cd "${1:?Uso: medir_reempaquetado.sh CARPETA}" && pwd)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

# Corre la orden y deja en $temporal/cpu los segundos de procesador que gastó.
con_cpu() {
    local codigo=0
    /usr/bin/time -f '%U %S' -o "$temporal/tiempo" "$@" > /dev/null 2>&1 || codigo=$?
    awk 'END { print $1 + $2 }' "$temporal/tiempo" > "$temporal/cpu"
    return "$codigo"
}

# Por cada JPEG del PDF $1, una línea en $2: sus bytes, los de jpegtran -optimize
# -progressive (si no lo es ya) y 1 si es progresivo (SOF2), 0 si no.
jpeg_de() {
    mkdir -p "$temporal/jpeg"
    rm -f "$temporal"/jpeg/*
    (cd "$temporal/jpeg" && pdfimages -j "$1" i > /dev/null 2>&1 || true)
    for jpeg in "$temporal"/jpeg/*.jpg; do
        [[ -e "$jpeg" ]] || continue
        if LC_ALL=C grep -qaP '\xFF\xC2' "$jpeg"; then
            echo "$(stat -c %s "$jpeg") $(stat -c %s "$jpeg") 1" >> "$2"
        else
            echo "$(stat -c %s "$jpeg") $(jpegtran -optimize -progressive -copy all "$jpeg" | wc -c) 0" >> "$2"
        fi
    done
}

# El paso sobre $1; deja en $2 lo menor de los dos (como el motor) y escribe "bytes cpu".
# Como el motor, no lo arranca si los bytes no nombran /DCT: entonces no cuesta nada.
reempaquetar() {
    if ! grep -qaF /DCT "$1"; then
        cp "$1" "$2"
        echo "$(stat -c %s "$2") 0"
        return
    fi
    if con_cpu "$reductor" reempaquetar "$1" "$temporal/r.pdf" && [[ $(stat -c %s "$temporal/r.pdf") -lt $(stat -c %s "$1") ]]; then
        mv "$temporal/r.pdf" "$2"
    else
        rm -f "$temporal/r.pdf"
        cp "$1" "$2"
    fi
    echo "$(stat -c %s "$2") $(cat "$temporal/cpu")"
}

: > "$temporal/gs.txt"
: > "$temporal/imagenes.txt"
while IFS= read -r -d '' pdf; do
    original=$(stat -c %s "$pdf")
    if con_cpu gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
        -dPDFSTOPONERROR -dAutoRotatePages=/None "-sOutputFile=$temporal/gs.pdf" "$pdf"; then
        cpu_gs=$(cat "$temporal/cpu")
        echo "$original $(stat -c %s "$temporal/gs.pdf") $cpu_gs $(reempaquetar "$temporal/gs.pdf" "$temporal/gs_r.pdf")" \
            >> "$temporal/gs.txt"
        jpeg_de "$temporal/gs_r.pdf" "$temporal/jpeg_gs.txt"
    fi
    # Lo que escribe el camino de las imágenes, si escribe algo.
    if con_cpu "$reductor" "$pdf" "$temporal/imagenes.pdf"; then
        echo "$original $(stat -c %s "$temporal/imagenes.pdf") $(cat "$temporal/cpu") $(reempaquetar "$temporal/imagenes.pdf" "$temporal/imagenes_r.pdf")" \
            >> "$temporal/imagenes.txt"
        mkdir -p "$temporal/jpeg"
        rm -f "$temporal"/jpeg/*
        (cd "$temporal/jpeg" && pdfimages -j "$temporal/imagenes.pdf" i > /dev/null 2>&1 || true)
        for jpeg in "$temporal"/jpeg/*.jpg; do
            [[ -e "$jpeg" ]] || continue
            o=$(jpegtran -optimize -copy all "$jpeg" | wc -c)
            p=$(jpegtran -optimize -progressive -copy all "$jpeg" | wc -c)
            echo "$(stat -c %s "$jpeg") $o $p" >> "$temporal/jpeg_imagenes.txt"
        done
    fi
    rm -f "$temporal"/gs.pdf "$temporal"/gs_r.pdf "$temporal"/imagenes.pdf "$temporal"/imagenes_r.pdf
done < <(find "$carpeta" -type f -name '*.pdf' -print0 | sort -z)

# Columnas: original, antes del paso, procesador del camino, después del paso, procesador del paso.
resumen() {
    awk -v camino="$1" '{ o += $1; a += $2; tc += $3; d += $4; tr += $5; if ($4 < $2) n++ }
        END {
            if (NR == 0) { printf "%s: ningún PDF escrito\n", camino; exit }
            mb = o / 1048576
            # Entre los argumentos de printf, un ">" suelto es una redirección para awk.
            parte = tc > 0 ? 100 * tr / tc : 0
            printf "%s: %d PDF, original %d, escrito %d, reempaquetado %d (%d bytes, %.2f %% menos, en %d)\n",
                   camino, NR, o, a, d, a - d, 100 * (1 - d / a), n
            printf "  procesador: %s %.2f s (%.3f s/MB), reempaquetado %.2f s (%.3f s/MB): %.1f %% del otro\n",
                   camino, tc, tc / mb, tr, tr / mb, parte
        }' "$2"
}
resumen Ghostscript "$temporal/gs.txt"
resumen "reductor de imágenes" "$temporal/imagenes.txt"
if [[ -s "$temporal/jpeg_gs.txt" ]]; then
    awk '{ s += $1; p += ($2 < $1 ? $2 : $1); if ($3) { n++; b += $1 } }
        END { printf "JPEG tras el paso, de Ghostscript: %d, %d bytes; en progresivo %d (%d bytes); con jpegtran -progressive los demás, %d (%+.2f %%)\n",
              NR, s, n, b, p, 100 * (p / s - 1) }' "$temporal/jpeg_gs.txt"
fi
if [[ -s "$temporal/jpeg_imagenes.txt" ]]; then
    awk '{ s += $1; o += $2; p += $3 }
        END { printf "JPEG del camino de las imágenes: %d, %d bytes; jpegtran -optimize %d (%+.2f %%), con -progressive %d (%+.2f %%)\n",
              NR, s, o, 100 * (o / s - 1), p, 100 * (p / s - 1) }' "$temporal/jpeg_imagenes.txt"
fi
