#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cartas e informes como los exporta un procesador de textos (LibreOffice), en las
# tres formas en que llegan a una oficina: sin etiquetas, etiquetados (como exporta
# Word por omisión) y en PDF/A-2b (LibreOffice los etiqueta también). Unos con fotos
# de móvil en JPEG, otros con una captura en PNG (que se guarda sin pérdida) y otros
# solo con texto:
#   crear_exportaciones.sh CARPETA → CARPETA/{exportaciones,etiquetadas,pdfa,texto}/*.pdf
set -euo pipefail

carpeta=$(mkdir -p "${1:?Uso: crear_exportaciones.sh CARPETA}" && cd "$1" && pwd)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
cd "$temporal"

parrafo() {
    cat <<'TEXTO'
<p>Por la presente le comunicamos que su expediente ha sido registrado en esta oficina y
se encuentra en tramitación. Para completar la solicitud deberá aportar, en el plazo de
diez días hábiles, la documentación que se indica en el anexo, junto con una copia de su
documento de identidad y el justificante del pago de las tasas correspondientes. Si no lo
hiciera, se le tendrá por desistido de su petición, previa resolución que se le notificará.</p>
TEXTO
}

# Una carta HTML con N fotos (ninguna si N es 0) de la clase dada.
escribir_carta() {
    local nombre=$1 fotos=$2 clase=$3 i
    {
        echo "<html lang=\"es\"><head><meta charset=\"utf-8\"></head><body>"
        echo "<h1>Expediente $nombre</h1>"
        for ((i = 0; i < 3; i++)); do parrafo; done
        for ((i = 0; i < fotos; i++)); do
            echo "<p><img src=\"$clase$i.${clase/foto/jpg}\" width=\"520\" height=\"347\"></p>"
            parrafo
        done
        echo "<p>Atentamente, la secretaría del registro.</p></body></html>"
    } > "$nombre.html"
}

# Fotos de móvil (JPEG de 3000 × 2000) y capturas (PNG de 1800 × 1200).
for i in 0 1 2; do
    convert -size 3000x2000 "plasma:fractal" -seed $((i + 7)) -blur 0x2 -quality 90 "foto$i.jpg"
done
for i in 0 1; do
    convert -size 1800x1200 "plasma:fractal" -seed $((i + 3)) -blur 0x4 "captura$i.png"
done
# En la plantilla "captura" la extensión sale de sustituir "foto" por "jpg": se corrige.
escribir_carta informe_obra 3 foto
escribir_carta visita_tecnica 1 foto
escribir_carta pantalla_registro 2 captura
sed -i 's/\.captura"/.png"/g' pantalla_registro.html
escribir_carta requerimiento 0 foto
escribir_carta notificacion 0 foto

soffice --headless --convert-to odt:writer8 ./*.html > /dev/null 2>&1

exportar() {
    local destino=$1 opciones=$2 documento
    mkdir -p "$carpeta/$destino"
    for documento in "${@:3}"; do
        soffice --headless --convert-to "pdf:writer_pdf_Export:$opciones" --outdir "$carpeta/$destino" \
            "$documento.odt" > /dev/null 2>&1
    done
}
sin_etiquetas='{"UseTaggedPDF":{"type":"boolean","value":"false"}}'
etiquetadas='{"UseTaggedPDF":{"type":"boolean","value":"true"}}'
pdfa='{"SelectPdfVersion":{"type":"long","value":"2"}}'
exportar exportaciones "$sin_etiquetas" informe_obra visita_tecnica pantalla_registro
exportar etiquetadas "$etiquetadas" informe_obra visita_tecnica pantalla_registro
exportar pdfa "$pdfa" informe_obra visita_tecnica pantalla_registro
exportar texto "$sin_etiquetas" requerimiento
exportar texto "$etiquetadas" notificacion
