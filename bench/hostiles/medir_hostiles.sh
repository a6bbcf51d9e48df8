#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lo que cuesta cada PDF hostil de las pruebas a cada hijo, como los lanza el motor y con
# su mismo límite de memoria (1,5 GB o la cuarta parte de la memoria, lo menor):
# Ghostscript, el examen, el reductor y la comparación del original consigo mismo (que lo
# lee entero como un resultado). Da el tiempo, la memoria máxima (RSS, con
# /usr/bin/time) y la respuesta. Objetivo: cada hijo ≤ 1 GB y ≤ 60 s.
# Uso: medir_hostiles.sh
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/../.." && pwd)
construccion="$raiz_proyecto/build"
reductor="$construccion/ui/quelmar-reductor"
comprobador="$construccion/ui/quelmar-comprobador"
escribir="$construccion/bench/escribir_hostiles"
for programa in "$reductor" "$comprobador" "$escribir"; do
    [[ -x "$programa" ]] || { echo "Falta $programa: compile antes (make compilar)." >&2; exit 1; }
done
for orden in gs prlimit /usr/bin/time; do
    command -v "$orden" > /dev/null || { echo "Falta $orden (make dependencias)." >&2; exit 1; }
done

temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
"$escribir" "$temporal"

memoria=$(( $(awk '/MemTotal/ { print $2 }' /proc/meminfo) * 1024 ))
limite=$((1536 * 1024 * 1024))
(( memoria / 4 < limite )) && limite=$((memoria / 4))
echo "Límite de cada hijo: $((limite / 1024 / 1024)) MB"

# Una orden bajo el límite, con 120 s como mucho: segundos, MB, su código y su primera línea.
medir() {
    local etiqueta=$1 codigo=0
    shift
    /usr/bin/time -f '%e %M' -o "$temporal/tiempo" timeout 120 prlimit --as="$limite" "$@" \
        > "$temporal/salida" 2> /dev/null || codigo=$?
    read -r segundos kb < <(tail -1 "$temporal/tiempo")
    printf '  %-10s %7s s %6d MB  código %3d  %s\n' "$etiqueta" "$segundos" $((kb / 1024)) "$codigo" \
        "$(head -1 "$temporal/salida")"
}

for pdf in "$temporal"/*.pdf; do
    echo "$(basename "$pdf") ($(stat -c %s "$pdf") bytes)"
    medir gs gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
        -dPDFSTOPONERROR -dAutoRotatePages=/None -sOutputFile="$temporal/gs.pdf" "$pdf"
    medir examinar "$comprobador" examinar "$pdf"
    medir reductor "$reductor" "$pdf" "$temporal/reducido.pdf"
    medir comparar "$comprobador" comparar "$pdf" "$pdf"
    rm -f "$temporal/gs.pdf" "$temporal/reducido.pdf"
done
