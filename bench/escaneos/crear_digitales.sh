#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# PDF nacidos digitales y sus daños, para medir el aspecto junto a los escaneos:
#   CARPETA/digitales/        las cartas y la hoja de LibreOffice (crear_documentos.sh), manuales
#                             en PDF de Debian y los PDF de las pruebas (escribir_muestras),
#                             uno de ellos con un perfil de salida como un PDF/A
#   CARPETA/danos_digitales/  NOMBRE__DAÑO.pdf: las variantes de firma y sello de cada
#                             carta y, de cada uno, los daños de danar_pdf
#   crear_digitales.sh CARPETA   (CARPETA/cartas debe existir: crear_documentos.sh)
set -euo pipefail

carpeta=$(cd "${1:?Uso: crear_digitales.sh CARPETA}" && pwd)
raiz_proyecto=$(cd "$(dirname "$0")/../.." && pwd)
herramientas="$raiz_proyecto/build/bench/aspecto"
for programa in danar_pdf escribir_muestras; do
    [[ -x "$herramientas/$programa" ]] || { echo "Falta $herramientas/$programa: compile antes." >&2; exit 1; }
done
[[ -d "$carpeta/cartas" ]] || { echo "Falta $carpeta/cartas: corra antes crear_documentos.sh $carpeta" >&2; exit 1; }
digitales="$carpeta/digitales"
danos="$carpeta/danos_digitales"
mkdir -p "$digitales" "$danos"

for carta in "$carpeta"/cartas/*.pdf; do
    nombre=$(basename "$carta" .pdf)
    case "$nombre" in
    *__*) cp "$carta" "$danos/carta_$nombre.pdf" ;;
    hoja_*) cp "$carta" "$digitales/$nombre.pdf" ;;
    *) cp "$carta" "$digitales/carta_$nombre.pdf" ;;
    esac
done
declare -A manuales=(
    [bzip2]=/usr/share/doc/bzip2/manual.pdf.gz
    [fontconfig]=/usr/share/doc/fontconfig/fontconfig-user.pdf.gz
    [tasn1]=/usr/share/doc/libtasn1-doc/libtasn1.pdf
    [nettle]=/usr/share/doc/nettle-dev/nettle.pdf.gz
    [crc]=/usr/share/doc/zlib1g-dev/crc-doc.1.0.pdf.gz
    [gnucobol]=/usr/share/doc/gnucobol3/gnucobol.pdf.gz
    [valgrind]=/usr/share/doc/valgrind/valgrind_manual.pdf.gz
)
for nombre in "${!manuales[@]}"; do
    ruta=${manuales[$nombre]}
    [[ -f "$ruta" ]] || continue
    if [[ "$ruta" == *.gz ]]; then zcat "$ruta" > "$digitales/manual_$nombre.pdf"; else cp "$ruta" "$digitales/manual_$nombre.pdf"; fi
done
"$herramientas/escribir_muestras" "$digitales"
mv "$digitales"/*__*.pdf "$danos/"

for original in "$digitales"/*.pdf; do
    nombre=$(basename "$original" .pdf)
    danos_de_este=(girada encogida)
    # Las figuras de las pruebas no llevan letras.
    [[ "$nombre" == figuras_* ]] || danos_de_este+=(espaciado glifos)
    # Las cartas llevan imágenes (logotipo, firma, sello y a veces una foto).
    [[ "$nombre" == carta_* || "$nombre" == rasgos_foto ]] && danos_de_este+=(imagen_invertida imagen_cortada)
    # Las de las cartas son en color (la foto de las pruebas es gris).
    [[ "$nombre" == carta_* ]] &&
        danos_de_este+=(otro_papel colores tono_girado imagenes_grises imagenes_desvaidas imagenes_blanqueadas)
    for dano in "${danos_de_este[@]}"; do
        "$herramientas/danar_pdf" "$dano" "$original" "$danos/${nombre}__$dano.pdf"
    done
done
echo "$(ls "$digitales" | wc -l) digitales y $(ls "$danos" | wc -l) daños en $carpeta"
