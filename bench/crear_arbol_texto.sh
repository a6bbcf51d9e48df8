#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Un árbol de PDF de texto nacidos digitales, unas 565 páginas, para medir lo que cuesta
# el trabajo cuando casi todo es texto (Ghostscript y las comprobaciones, no imágenes):
#   CARPETA/paginas_manual/  cuatro páginas de manual impresas con groff (man -Tpdf):
#                            bash, tmux, groff_char y groff, de 10 a 90 páginas;
#   CARPETA/manuales/        el manual de valgrind de Debian (unas 400 páginas, de FOP);
#   CARPETA/articulos/       un artículo de una página exportado de Writer, etiquetado.
#   crear_arbol_texto.sh CARPETA   (groff y LibreOffice: scripts/instalar_dependencias.sh oficina)
set -euo pipefail

carpeta=$(mkdir -p "${1:?Uso: crear_arbol_texto.sh CARPETA}" && cd "$1" && pwd)
for programa in man gropdf soffice; do
    command -v "$programa" > /dev/null ||
        { echo "Falta $programa: bash scripts/instalar_dependencias.sh oficina" >&2; exit 1; }
done
manual_valgrind=/usr/share/doc/valgrind/valgrind_manual.pdf.gz
[[ -f "$manual_valgrind" ]] || { echo "Falta $manual_valgrind (paquete valgrind)." >&2; exit 1; }
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

mkdir -p "$carpeta/paginas_manual" "$carpeta/manuales" "$carpeta/articulos"
# En inglés siempre: con otro idioma man podría dar otra traducción, de otro largo.
for pagina in bash tmux groff_char groff; do
    # Los avisos de troff (líneas que no caben) no dicen nada aquí.
    LC_ALL=C.UTF-8 man -Tpdf "$pagina" > "$carpeta/paginas_manual/$pagina.pdf" 2> /dev/null
done
zcat "$manual_valgrind" > "$carpeta/manuales/valgrind.pdf"

# El artículo en un solo XML de Writer (.fodt), con un título de verdad (text:h): así
# el PDF etiquetado lleva su H1 y sus párrafos.
{
    cat <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'"/>
</office:font-face-decls>
<office:styles>
 <style:style style:name="Standard" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.3cm" fo:text-align="justify"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="11pt" fo:language="es" fo:country="ES"/>
 </style:style>
 <style:style style:name="Titulo" style:family="paragraph" style:parent-style-name="Standard"
  style:default-outline-level="1">
  <style:paragraph-properties fo:margin-bottom="0.6cm" fo:text-align="start"/>
  <style:text-properties fo:font-size="18pt" fo:font-weight="bold"/>
 </style:style>
</office:styles>
<office:body><office:text>
<text:h text:style-name="Titulo" text:outline-level="1">Notas sobre el archivo de expedientes</text:h>
EOF
    for parrafo in 1 2 3 4 5 6; do
        echo "<text:p text:style-name=\"Standard\">El apartado $parrafo recoge cómo se guardan los expedientes en el"
        echo 'archivo central: cada carpeta lleva la fecha de entrada, el número de registro y el nombre del'
        echo 'interesado; los documentos se ordenan por fecha y los que llegan en papel se digitalizan antes'
        echo 'de una semana. Las copias se revisan cada trimestre y las que ya no hacen falta se destruyen'
        echo 'según el calendario de conservación aprobado.</text:p>'
    done
    echo '</office:text></office:body></office:document>'
} > "$temporal/articulo.fodt"
# Un perfil propio: no choca con otro LibreOffice abierto en la máquina.
soffice -env:UserInstallation="file://$temporal/perfil" --headless \
    --convert-to 'pdf:writer_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"}}' \
    --outdir "$carpeta/articulos" "$temporal/articulo.fodt" > /dev/null 2>&1
[[ -f "$carpeta/articulos/articulo.pdf" ]] || { echo "LibreOffice no escribió el artículo." >&2; exit 1; }

paginas=0
for pdf in "$carpeta"/*/*.pdf; do
    paginas=$((paginas + $(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')))
done
echo "$(find "$carpeta" -name '*.pdf' | wc -l) PDF de texto, $paginas páginas, en $carpeta"
