#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mide el reductor de imágenes contra Ghostscript ("ebook", la misma orden que el
# motor) sobre un PDF: tiempo, memoria máxima (RSS, con /usr/bin/time), tamaño y el
# veredicto del comprobador para cada resultado. Sin argumento, hace un escaneo de
# 10 páginas en color a 600 ppp (ImageMagick e img2pdf), cada página distinta.
# Uso: medir_reductor.sh [PDF...]
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
reductor="$raiz_proyecto/build/ui/quelmar-reductor"
comprobador="$raiz_proyecto/build/ui/quelmar-comprobador"
for programa in "$reductor" "$comprobador"; do
    [[ -x "$programa" ]] || { echo "Falta $programa: compile antes (make compilar)." >&2; exit 1; }
done
for orden in gs convert img2pdf /usr/bin/time; do
    command -v "$orden" > /dev/null || { echo "Falta $orden (make dependencias)." >&2; exit 1; }
done

temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

# Una hoja A4 a 600 ppp con texto, una foto y grano de escáner; cada página lleva su número.
crear_escaneo() {
    local salida=$1 n paginas=()
    convert -size 4960x7016 xc:'#f4f1ea' -fill '#202020' -font DejaVu-Serif -pointsize 56 \
        -annotate +400+600 "$(for linea in $(seq 1 40); do echo "Linea $linea del documento escaneado de prueba"; done)" \
        \( -size 2400x1800 plasma:fractal -blur 0x3 \) -geometry +1200+4900 -composite \
        -attenuate 0.4 +noise Gaussian "$temporal/hoja.png"
    for n in $(seq 1 10); do
        convert "$temporal/hoja.png" -fill '#202020' -pointsize 90 -annotate +4200+6800 "$n" -quality 88 \
            "$temporal/pagina$n.jpg"
        paginas+=("$temporal/pagina$n.jpg")
    done
    img2pdf --imgsize 600dpi "${paginas[@]}" -o "$salida"
    rm -f "$temporal"/hoja.png "$temporal"/pagina*.jpg
}

# Tiempo en segundos y RSS máxima en MB de una orden; su salida estándar, aparte.
medir() {
    local informe="$temporal/tiempo"
    /usr/bin/time -f '%e %M' -o "$informe" "$@" > "$temporal/salida" 2> /dev/null || true
    read -r segundos kb < "$informe"
    echo "$segundos $((kb / 1024))"
}

tamano_kb() {
    [[ -f "$1" ]] && echo $(($(stat -c %s "$1") / 1024)) || echo "-"
}

veredicto() {
    [[ -f "$2" ]] || { echo "sin resultado"; return; }
    "$comprobador" comparar "$1" "$2" | head -1
}

archivos=("$@")
if ((${#archivos[@]} == 0)); then
    echo "Haciendo un escaneo de 10 páginas en color a 600 ppp ..."
    crear_escaneo "$temporal/escaneo.pdf"
    archivos=("$temporal/escaneo.pdf")
fi

printf '%-28s %9s | %-9s %7s %7s %9s  %-30s | %-9s %7s %7s %9s  %s\n' archivo original \
    reductor s MB KB veredicto Ghostscript s MB KB veredicto
for archivo in "${archivos[@]}"; do
    rm -f "$temporal/reductor.pdf" "$temporal/gs.pdf"
    read -r s_reductor mb_reductor < <(medir "$reductor" "$archivo" "$temporal/reductor.pdf")
    respuesta=$(head -1 "$temporal/salida" | tr '\t' ' ')
    read -r s_gs mb_gs < <(medir gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH \
        -dQUIET -dSAFER -dPDFSTOPONERROR -dAutoRotatePages=/None -sOutputFile="$temporal/gs.pdf" "$archivo")
    printf '%-28s %7sKB | %-9s %7s %7s %7sKB  %-30s | %-9s %7s %7s %7sKB  %s\n' "$(basename "$archivo")" \
        "$(tamano_kb "$archivo")" "${respuesta%% *}" "$s_reductor" "$mb_reductor" "$(tamano_kb "$temporal/reductor.pdf")" \
        "$(veredicto "$archivo" "$temporal/reductor.pdf")" "gs" "$s_gs" "$mb_gs" "$(tamano_kb "$temporal/gs.pdf")" \
        "$(veredicto "$archivo" "$temporal/gs.pdf")"
done
