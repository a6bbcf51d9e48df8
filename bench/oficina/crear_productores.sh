#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lo que escriben otros programas de una oficina, una subcarpeta por forma:
#   ocr_defecto/, ocr_pdfa1/, ocr_pdfa2/, ocr_pdfa3/, ocr_optimize0/1/2/
#                    un escaneo de dos páginas pasado por ocrmypdf (por omisión, con
#                    --output-type pdfa-1/2/3 y con --optimize 0/1/2)
#   img2pdf_cmyk/    una foto JPEG en CMYK de Adobe (invertida) con img2pdf
#   img2pdf_16bits/  un PNG de 16 bits por muestra con img2pdf
#   copiadora/       un escaneo cifrado sin contraseña de apertura y con permisos
#                    restringidos (qpdf --encrypt), como lo deja una copiadora
#   navegador/       una página impresa a PDF por Chromium (--print-to-pdf)
# Lo que necesita un programa que falta se salta y se dice (scripts/instalar_dependencias.sh oficina).
#   crear_productores.sh CARPETA
set -euo pipefail

carpeta=$(mkdir -p "${1:?Uso: crear_productores.sh CARPETA}" && cd "$1" && pwd)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

falta() { ! command -v "$1" > /dev/null && echo "Sin $1: no se crea $2." >&2; }

# Una hoja A4 a 300 ppp con texto y una foto, con grano de escáner.
hoja() {
    convert -size 2480x3508 xc:'#f6f3ec' -fill '#1e1e1e' -font DejaVu-Serif -pointsize 34 \
        -annotate +220+300 "$(for linea in $(seq 1 45); do echo "Expediente $1, linea $linea: se comunica la resolucion adoptada"; done)" \
        \( -size 1400x1000 plasma:fractal -blur 0x2 \) -geometry +540+2300 -composite \
        -attenuate 0.3 +noise Gaussian -quality 90 "$2"
}
hoja 1 "$temporal/hoja1.jpg"
hoja 2 "$temporal/hoja2.jpg"
img2pdf --imgsize 300dpi "$temporal/hoja1.jpg" "$temporal/hoja2.jpg" -o "$temporal/escaneo.pdf"

if ! falta ocrmypdf "la salida de ocrmypdf"; then
    for forma in defecto pdfa1 pdfa2 pdfa3 optimize0 optimize1 optimize2; do
        mkdir -p "$carpeta/ocr_$forma"
        case $forma in
        defecto) opciones=() ;;
        pdfa*) opciones=(--output-type "pdfa-${forma#pdfa}") ;;
        optimize*) opciones=(--optimize "${forma#optimize}") ;;
        esac
        ocrmypdf -q -l spa "${opciones[@]}" "$temporal/escaneo.pdf" "$carpeta/ocr_$forma/expediente.pdf" \
            || echo "ocrmypdf ${opciones[*]} falló" >&2
    done
fi

mkdir -p "$carpeta/img2pdf_cmyk" "$carpeta/img2pdf_16bits"
convert -size 2400x1800 plasma:fractal -blur 0x2 -colorspace CMYK -negate -quality 90 \
    -define jpeg:adobe-marker=true "$temporal/cmyk.jpg"
img2pdf --imgsize 300dpi "$temporal/cmyk.jpg" -o "$carpeta/img2pdf_cmyk/foto.pdf"
convert -size 2400x1800 plasma:fractal -blur 0x2 -depth 16 "PNG48:$temporal/dieciseis.png"
img2pdf --imgsize 300dpi "$temporal/dieciseis.png" -o "$carpeta/img2pdf_16bits/foto.pdf"

mkdir -p "$carpeta/copiadora"
qpdf --encrypt "" "copiadora" 256 --extract=n --modify=none --print=low -- \
    "$temporal/escaneo.pdf" "$carpeta/copiadora/escaneo.pdf"

navegador=$(command -v chromium || command -v chromium-browser || true)
if [[ -z "$navegador" ]]; then
    echo "Sin chromium: no se crea la impresión del navegador." >&2
else
    cp "$temporal/hoja1.jpg" "$temporal/foto.jpg"
    cat > "$temporal/pagina.html" <<'HTML'
<html><body style="font-family: sans-serif"><h1>Aviso de la oficina</h1>
<p>Se comunica a los interesados que el plazo de presentación termina el día 30.</p>
<img src="foto.jpg" style="width: 16cm"></body></html>
HTML
    mkdir -p "$carpeta/navegador"
    sin_caja=()
    [[ $(id -u) -eq 0 ]] && sin_caja=(--no-sandbox)
    "$navegador" --headless "${sin_caja[@]}" --disable-gpu "--print-to-pdf=$carpeta/navegador/aviso.pdf" \
        "file://$temporal/pagina.html" > /dev/null 2>&1 || echo "chromium --print-to-pdf falló" >&2
fi
