#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cada PDF de una carpeta de oficina por los dos caminos, cada uno por su lado, frente a
# lo que deja el trabajo entero. Por archivo: bytes del original; de Ghostscript (la
# orden del motor) y tras el paso sin pérdida, con el veredicto del comprobador sobre
# este; del reductor de imágenes, con el suyo (sin cambiar una palabra); y de la copia
# del trabajo, con su desenlace y su motivo. Marca con "MAYOR" la copia que ocupa más
# que el menor resultado fiel de los dos caminos.
#   comparar_caminos.sh CARPETA   (no se escribe en ella: se trabaja sobre una copia)
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
raiz_proyecto=$(cd "$aqui/../.." && pwd)
bench="$raiz_proyecto/build/bench/bench_reduccion"
reductor="$raiz_proyecto/build/ui/quelmar-reductor"
comprobador="$raiz_proyecto/build/ui/quelmar-comprobador"
for programa in "$bench" "$reductor" "$comprobador"; do
    [[ -x "$programa" ]] || { echo "Falta $programa: compile antes (make test)." >&2; exit 1; }
done
origen=$(cd "${1:?Uso: comparar_caminos.sh CARPETA}" && pwd)
# Por su ruta, como lo llama el motor: Ghostscript la escribe en el archivo (%%Invocation),
# y con otro nombre la copia difería en unos bytes.
ghostscript=$(command -v gs)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
copia="$temporal/copia"
cp -r "$origen" "$copia"
"$bench" "$copia" > "$temporal/trabajo.txt"

# La primera palabra del veredicto (fiel, infiel...) y su motivo, en un solo campo.
veredicto() {
    "$comprobador" comparar "$@" 2> /dev/null | head -1 | tr '\t ' '_' || true
}

# El desenlace del trabajo para una ruta de la copia: la etiqueta y el motivo, si lo hay.
desenlace() {
    local linea
    linea=$(awk -v ruta="$1" '{ i = index($0, ": ") }
        i > 0 && (substr($0, i + 2) == ruta || index(substr($0, i + 2), ruta " (") == 1) &&
        substr($0, 1, i - 1) ~ /^(reducido_ghostscript|reducido_imagenes|sin_reducir|protegido|sin_escribir)$/ { print; exit }' \
        "$temporal/trabajo.txt")
    [[ -n "$linea" ]] || { echo "copiado"; return; }
    echo "${linea%%:*}$(sed -n 's/.*(\(.*\))$/(\1)/p' <<< "$linea" | tr ' ' '_')"
}

printf '%-44s %9s %9s %9s %-12s %9s %-12s %9s %s\n' archivo original gs gs_reemp veredicto imagenes veredicto copia desenlace
mayores=0
total_copia=0
total_fiel=0
while IFS= read -r -d '' pdf; do
    relativa=${pdf#"$origen"/}
    original=$(stat -c %s "$pdf")
    gs_bytes=- gs_r=- gs_v=- im_bytes=- im_v=-
    menor_fiel=$original
    if "$ghostscript" -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
        -dPDFSTOPONERROR -dAutoRotatePages=/None "-sOutputFile=$temporal/gs.pdf" "$pdf" > /dev/null 2>&1; then
        gs_bytes=$(stat -c %s "$temporal/gs.pdf")
        # Como el motor: lo reempaquetado solo si quedó menor.
        if "$reductor" reempaquetar "$temporal/gs.pdf" "$temporal/r.pdf" > /dev/null 2>&1 \
            && [[ $(stat -c %s "$temporal/r.pdf") -lt $gs_bytes ]]; then
            mv "$temporal/r.pdf" "$temporal/gs.pdf"
        fi
        gs_r=$(stat -c %s "$temporal/gs.pdf")
        gs_v=$(veredicto "$pdf" "$temporal/gs.pdf")
        [[ $gs_v == fiel && $gs_r -lt $menor_fiel ]] && menor_fiel=$gs_r
    fi
    if "$reductor" "$pdf" "$temporal/imagenes.pdf" > "$temporal/linea.txt" 2> /dev/null; then
        im_bytes=$(stat -c %s "$temporal/imagenes.pdf")
        im_v=$(veredicto "$pdf" "$temporal/imagenes.pdf" --solo-imagenes)
        [[ $im_v == fiel && $im_bytes -lt $menor_fiel ]] && menor_fiel=$im_bytes
    else
        im_v="($(head -1 "$temporal/linea.txt" | tr '\t ' '_'))"
    fi
    resultado="${copia}_reduced/$relativa"
    copia_bytes=$( [[ -f "$resultado" ]] && stat -c %s "$resultado" || echo -)
    marca=
    total_fiel=$((total_fiel + menor_fiel))
    [[ $copia_bytes != - ]] && total_copia=$((total_copia + copia_bytes))
    if [[ $copia_bytes != - && $copia_bytes -gt $menor_fiel ]]; then
        marca=" MAYOR (fiel menor: $menor_fiel)"
        mayores=$((mayores + 1))
    fi
    printf '%-44s %9s %9s %9s %-12s %9s %-12s %9s %s%s\n' "$relativa" "$original" "$gs_bytes" "$gs_r" "$gs_v" \
        "$im_bytes" "$im_v" "$copia_bytes" "$(desenlace "$copia/$relativa")" "$marca"
    rm -f "$temporal/gs.pdf" "$temporal/r.pdf" "$temporal/imagenes.pdf"
done < <(find "$origen" -type f -name '*.pdf' -print0 | sort -z)
echo "copias mayores que el menor resultado fiel: $mayores; bytes de las copias $total_copia, de los menores fieles $total_fiel"
