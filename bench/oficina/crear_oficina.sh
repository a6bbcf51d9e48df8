#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Una carpeta de oficina como las que llegan para reducir, una subcarpeta por clase:
#   escaneos/       cartas y manuales escaneados a 300 ppp, en gris y en color
#   escaneos_ocr/   escaneos con la capa de texto de tesseract
#   escaneos_pdfa/  los mismos, marcados PDF/A-2b con su perfil de color, como los deja
#                   un programa de OCR
#   exportaciones/, etiquetadas/, pdfa/, texto/   lo de crear_exportaciones.sh
#   ocr_*/, img2pdf_*/, copiadora/, navegador/    lo de crear_productores.sh
#   crear_oficina.sh CARPETA
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
raiz_proyecto=$(cd "$aqui/../.." && pwd)
marcar="$raiz_proyecto/build/bench/marcar_pdfa"
[[ -x "$marcar" ]] || { echo "Falta $marcar: compile antes (make test)." >&2; exit 1; }
carpeta=$(mkdir -p "${1:?Uso: crear_oficina.sh CARPETA}" && cd "$1" && pwd)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

bash "$aqui/crear_exportaciones.sh" "$carpeta"
bash "$raiz_proyecto/bench/escaneos/crear_documentos.sh" "$temporal"
bash "$raiz_proyecto/bench/escaneos/crear_escaneos.sh" "$temporal"
mkdir -p "$carpeta/escaneos" "$carpeta/escaneos_ocr" "$carpeta/escaneos_pdfa"
for escaneo in "$temporal"/escaneos/*.pdf; do
    # Un escaneo con capa de texto tiene fuentes; uno sin ella, solo imágenes.
    if [[ $(pdffonts "$escaneo" | wc -l) -gt 2 ]]; then
        cp "$escaneo" "$carpeta/escaneos_ocr/"
        "$marcar" "$escaneo" /usr/share/color/icc/ghostscript/srgb.icc "$carpeta/escaneos_pdfa/$(basename "$escaneo")"
    else
        cp "$escaneo" "$carpeta/escaneos/"
    fi
done
bash "$aqui/crear_productores.sh" "$carpeta"
