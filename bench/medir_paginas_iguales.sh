#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lo que cuesta al comprobador un resultado del reductor de imágenes, que deja igual
# cada página sin foto: un libro de 50 páginas de texto exportado con LibreOffice (unos
# mismos recursos para todas) con una foto en las páginas 10, 25 y 40. Da el tiempo de
# procesador (usuario + sistema, la mediana de 5) y la memoria máxima de "comparar
# --solo-imagenes" con cada comprobador dado (por omisión, el de build/), y cuántas
# páginas se leyeron y se dibujaron (? si ese comprobador no lo dice).
# Uso: medir_paginas_iguales.sh [COMPROBADOR...]
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
reductor="$raiz_proyecto/build/ui/quelmar-reductor"
comprobadores=("$@")
((${#comprobadores[@]} > 0)) || comprobadores=("$raiz_proyecto/build/ui/quelmar-comprobador")
for i in "${!comprobadores[@]}"; do
    comprobadores[i]=$(realpath "${comprobadores[i]}")
done
for programa in "$reductor" "${comprobadores[@]}"; do
    [[ -x "$programa" ]] || { echo "Falta $programa: compile antes (make compilar)." >&2; exit 1; }
done
for orden in soffice convert /usr/bin/time; do
    command -v "$orden" > /dev/null || { echo "Falta $orden (make dependencias)." >&2; exit 1; }
done

temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
cd "$temporal"

for i in 0 1 2; do
    convert -size 2400x1600 plasma:fractal -blur 0x2 -quality 92 "foto$i.jpg"
done
{
    echo '<html lang="es"><head><meta charset="utf-8"></head><body>'
    for p in $(seq 1 50); do
        echo "<h1 style=\"page-break-before: always\">Capítulo $p</h1>"
        for k in 1 2 3 4 5; do
            echo "<p>Párrafo $k del capítulo $p. Por la presente le comunicamos que su expediente ha sido registrado" \
                "en esta oficina y se encuentra en tramitación. Para completar la solicitud deberá aportar, en el" \
                "plazo de diez días hábiles, la documentación que se indica en el anexo.</p>"
        done
        case $p in
        10) echo '<p><img src="foto0.jpg" width="520" height="347"></p>' ;;
        25) echo '<p><img src="foto1.jpg" width="520" height="347"></p>' ;;
        40) echo '<p><img src="foto2.jpg" width="520" height="347"></p>' ;;
        esac
    done
    echo '</body></html>'
} > libro.html
soffice --headless --convert-to pdf:writer_web_pdf_Export libro.html > /dev/null 2>&1
"$reductor" libro.pdf reducido.pdf > /dev/null
echo "original $(($(stat -c %s libro.pdf) / 1024)) KB, reducido $(($(stat -c %s reducido.pdf) / 1024)) KB"

for comprobador in "${comprobadores[@]}"; do
    segundos=()
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f '%U %S %M' -o tiempo "$comprobador" comparar libro.pdf reducido.pdf --solo-imagenes \
            > /dev/null
        read -r usuario sistema kb < tiempo
        segundos+=("$(echo "$usuario + $sistema" | bc)")
    done
    mediana=$(printf '%s\n' "${segundos[@]}" | sort -n | sed -n 3p)
    medida=$("$comprobador" comparar libro.pdf reducido.pdf --solo-imagenes --medir | tail -1)
    leidas=$(grep -o 'paginas_leidas=[0-9]*' <<< "$medida" || echo "paginas_leidas=?")
    dibujadas=$(grep -o 'paginas_dibujadas=[0-9]*' <<< "$medida" || echo "paginas_dibujadas=?")
    echo "$comprobador: ${mediana} s de procesador, $((kb / 1024)) MB, $leidas $dibujadas"
done
