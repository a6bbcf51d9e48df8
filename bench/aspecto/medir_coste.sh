#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# El coste de las comprobaciones sobre los pares fieles que dejó medir_aspecto.sh en
# CARPETA: el procesador del comprobador al servir, como lo usa el programa, el examen y
# la comparación de cada archivo, frente al de Ghostscript, archivo por archivo y uno
# tras otro (la menor de VUELTAS vueltas), y qué parte es dibujar. Con ANTERIOR=RUTA
# mide igual otro quelmar-comprobador (el de antes de un cambio), en las mismas vueltas.
#   [VUELTAS=3] [ANTERIOR=RUTA] medir_coste.sh CARPETA
set -euo pipefail

carpeta=$(cd "${1:?Uso: medir_coste.sh CARPETA}" && pwd)
raiz_proyecto=$(cd "$(dirname "$0")/../.." && pwd)
comprobador="$raiz_proyecto/build/ui/quelmar-comprobador"
vueltas=${VUELTAS:-3}
[[ -f "$carpeta/pares.tsv" && -f "$carpeta/medidas.tsv" ]] || { echo "Falta lo que deja medir_aspecto.sh en $carpeta." >&2; exit 1; }
pares="$carpeta/pares.tsv"
medidas="$carpeta/medidas.tsv"

# Segundos de procesador (usuario y sistema) de una orden, la menor de varias vueltas.
cpu() {
    local TIMEFORMAT='%U %S' menor="" tiempos vuelta
    for vuelta in $(seq 1 "$1"); do
        tiempos=$( { time "${@:2}" > /dev/null 2>&1; } 2>&1 ) || true
        tiempos=$(awk '{ printf "%.3f", $1 + $2 }' <<< "$tiempos")
        if [[ -z "$menor" ]] || awk -v a="$tiempos" -v b="$menor" 'BEGIN { exit !(a < b) }'; then menor=$tiempos; fi
    done
    echo "$menor"
}

ghostscript() {
    gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
        -dPDFSTOPONERROR -dAutoRotatePages=/None "-sOutputFile=$1" "$2"
}

# Una ruta como la escribe el programa en una petición: el % de su nombre, escapado.
escapar() {
    local ruta=$1
    printf '%s' "${ruta//%/%25}"
}

# El examen y la comparación de un archivo en un mismo comprobador, como en el programa.
servir() {
    printf 'examinar\t%s\ncomparar\t%s\t%s\n' "$(escapar "$2")" "$(escapar "$2")" "$(escapar "$3")" |
        "$1" --servir > /dev/null
}

echo "== Coste sobre los fieles: procesador en segundos (la menor de $vueltas vueltas)"
costes="$carpeta/costes.tsv"
: > "$costes"
while IFS=$'\t' read -r clase original resultado; do
    [[ "$clase" == fiel_* ]] || continue
    linea="$clase $(basename "$original") $(cpu "$vueltas" ghostscript "$carpeta/gs/ultimo.pdf" "$original")"
    linea+=" $(cpu "$vueltas" servir "$comprobador" "$original" "$resultado")"
    [[ -z "${ANTERIOR:-}" ]] || linea+=" $(cpu "$vueltas" servir "$ANTERIOR" "$original" "$resultado")"
    echo "$linea" >> "$costes"
done < "$pares"
awk -v anterior="${ANTERIOR:-}" '
    { g[$1] += $3; c[$1] += $4; a[$1] += $5; G += $3; C += $4; A += $5 }
    function fila(nombre, g, c, a) {
        printf "%-14s gs %7.3f  comprobaciones %7.3f (%5.1f %% de gs)", nombre, g, c, 100 * c / g
        if (anterior != "") printf "  antes %7.3f (%5.1f %% de gs)", a, 100 * a / g
        printf "\n"
    }
    END { for (k in g) fila(k, g[k], c[k], a[k]); fila("todos", G, C, A) }' "$costes"
grep '^fiel' "$medidas" | awk -F'\t' '{ c += $6; d += $7 } END {
    printf "dibujar es el %.0f %% de comparar_lectura en los fieles (%.3f de %.3f s)\n", 100 * d / c, d, c }'
