#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# El coste de las comprobaciones sobre los pares fieles que dejó medir_aspecto.sh en
# CARPETA: el procesador de examinar y comparar frente al de Ghostscript, archivo por
# archivo y uno tras otro (la menor de VUELTAS vueltas), y qué parte es dibujar. Con
# ANTERIOR=RUTA mide igual otro quelmar-comprobador (el de antes de un cambio), en las
# mismas vueltas.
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

echo "== Coste sobre los fieles: procesador en segundos (la menor de $vueltas vueltas)"
costes="$carpeta/costes.tsv"
: > "$costes"
while IFS=$'\t' read -r clase original resultado; do
    [[ "$clase" == fiel_* ]] || continue
    linea="$clase $(basename "$original") $(cpu "$vueltas" ghostscript "$carpeta/gs/ultimo.pdf" "$original")"
    linea+=" $(cpu "$vueltas" "$comprobador" examinar "$original")"
    linea+=" $(cpu "$vueltas" "$comprobador" comparar "$original" "$resultado")"
    if [[ -n "${ANTERIOR:-}" ]]; then
        linea+=" $(cpu "$vueltas" "$ANTERIOR" examinar "$original") $(cpu "$vueltas" "$ANTERIOR" comparar "$original" "$resultado")"
    fi
    echo "$linea" >> "$costes"
done < "$pares"
awk -v anterior="${ANTERIOR:-}" '
    { g[$1] += $3; e[$1] += $4; c[$1] += $5; ea[$1] += $6; ca[$1] += $7; G += $3; E += $4; C += $5; EA += $6; CA += $7 }
    function fila(nombre, g, e, c, ea, ca) {
        printf "%-14s gs %7.3f  comprobaciones %7.3f (%5.1f %% de gs)", nombre, g, e + c, 100 * (e + c) / g
        if (anterior != "") printf "  antes %7.3f (%5.1f %% de gs)", ea + ca, 100 * (ea + ca) / g
        printf "\n"
    }
    END { for (k in g) fila(k, g[k], e[k], c[k], ea[k], ca[k]); fila("todos", G, E, C, EA, CA) }' "$costes"
grep '^fiel' "$medidas" | awk -F'\t' '{ c += $6; d += $7 } END {
    printf "dibujar es el %.0f %% de comparar_lectura en los fieles (%.3f de %.3f s)\n", 100 * d / c, d, c }'
