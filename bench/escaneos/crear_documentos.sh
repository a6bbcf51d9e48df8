#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cartas de oficina en español hechas con LibreOffice, como las que se imprimen, se
# firman, se sellan y se escanean: membrete con logotipo, texto justificado, firma de
# unos 4,2 × 1,5 cm y sello de unos 3 × 2 cm; algunas con una foto. De cada carta salen
# también las variantes en que la firma o el sello faltan, son un blanco o son ruido
# (la misma maqueta: solo cambia la imagen del marco).
# Además, una tabla de gastos con bordes (hoja_cuentas.pdf).
#   crear_documentos.sh CARPETA   → CARPETA/cartas/*.pdf
set -euo pipefail

carpeta=${1:?Uso: crear_documentos.sh CARPETA}
aqui=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$carpeta/cartas" "$carpeta/imagenes"
imagenes=$(cd "$carpeta/imagenes" && pwd)
cartas=$(cd "$carpeta/cartas" && pwd)

crear_imagenes() {
    # Trazo de pluma de 0,4 mm a 300 ppp: un nombre seguido y una rúbrica debajo.
    convert -size 496x177 xc:none -draw "fill none stroke '#1b2a70' stroke-width 5 stroke-linecap round
        stroke-linejoin round
        path 'M 25,120 C 40,40 70,30 75,90 C 78,130 60,140 70,100 C 85,50 110,60 115,110 C 118,140 135,80 150,70
              C 170,60 160,130 180,120 C 200,110 205,60 225,65 C 245,70 230,125 255,118 C 280,110 285,50 305,55
              C 330,60 310,130 340,120 C 370,110 380,60 400,70 C 420,80 410,120 440,100 C 455,90 470,70 480,60'
        stroke-width 4 path 'M 30,150 C 150,168 320,132 470,152'" "$imagenes/firma.png"
    convert -size 354x236 xc:none -stroke '#b3243c' -strokewidth 7 -fill none -draw "ellipse 177,118 168,110 0,360" \
        -strokewidth 3 -draw "ellipse 177,118 145,90 0,360" -stroke none -fill '#b3243c' -font DejaVu-Sans-Bold \
        -pointsize 40 -gravity center -annotate +0-30 'RECIBIDO' -pointsize 28 -annotate +0+15 '12 MAR 2024' \
        -font DejaVu-Sans -pointsize 20 -annotate +0+50 'Registro General' \
        -channel A -evaluate multiply 0.85 +channel "$imagenes/sello.png"
    local nombre tamano
    for nombre in firma:496x177 sello:354x236; do
        tamano=${nombre#*:}
        nombre=${nombre%%:*}
        convert -size "$tamano" xc:none "$imagenes/${nombre}_falta.png"
        convert -size "$tamano" xc:white "$imagenes/${nombre}_blanco.png"
        convert -size "$tamano" -seed 7 xc:gray +noise Random "$imagenes/${nombre}_ruido.png"
    done
    convert -size 240x240 radial-gradient:'#f2c14e'-'#2e6f40' -fill '#1f4e79' -font DejaVu-Sans-Bold -pointsize 90 \
        -gravity center -annotate +0+0 'V' "$imagenes/logo.png"
    # Una foto inventada: nubes de colores, como una imagen de cámara a más de 300 ppp.
    convert -size 1600x1100 -seed 3 plasma:'#6a8caf'-'#c98b4b' -blur 0x2 -quality 92 "$imagenes/foto.jpg"
}

binario() {
    base64 -w 0 "$1"
}

marco() {
    local nombre=$1 imagen=$2 x=$3 y=$4 ancho=$5 alto=$6 anclaje=${7:-paragraph}
    printf '<draw:frame draw:style-name="fr1" draw:name="%s" text:anchor-type="%s" svg:x="%s" svg:y="%s" svg:width="%s" svg:height="%s"><draw:image><office:binary-data>%s</office:binary-data></draw:image></draw:frame>' \
        "$nombre" "$anclaje" "$x" "$y" "$ancho" "$alto" "$(binario "$imagen")"
}

# El principio de un documento de LibreOffice en un solo XML (.fodt), con los espacios
# de nombres de las cartas y de la tabla.
cabecera_fodt() {
    cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
EOF
}

# escribir_carta SALIDA PAPEL PRIMER_PARRAFO CUANTOS FIRMA SELLO FOTO(0|1)
escribir_carta() {
    local salida=$1 papel=$2 primero=$3 cuantos=$4 firma=$5 sello=$6 foto=$7 ancho alto
    case "$papel" in
    a4) ancho=21cm alto=29.7cm ;;
    carta) ancho=21.59cm alto=27.94cm ;;
    esac
    {
        cabecera_fodt
        cat <<EOF
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'"/>
 <style:font-face style:name="Carlito" svg:font-family="Carlito"/>
</office:font-face-decls>
<office:styles>
 <style:style style:name="Standard" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.3cm" fo:text-align="justify" fo:line-height="115%"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="11.5pt" fo:language="es" fo:country="ES"/>
 </style:style>
 <style:style style:name="Membrete" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="end" fo:margin-bottom="0.8cm" fo:padding-bottom="0.15cm"
   fo:border-bottom="0.06cm solid #b3243c"/>
  <style:text-properties style:font-name="Carlito" fo:font-size="15pt" fo:font-weight="bold" fo:color="#1f4e79"/>
 </style:style>
 <style:style style:name="Datos" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="start" fo:margin-bottom="0.1cm"/>
  <style:text-properties style:font-name="Carlito" fo:font-size="10.5pt"/>
 </style:style>
 <style:style style:name="Asunto" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:margin-top="0.6cm" fo:margin-bottom="0.5cm"/>
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Despedida" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="2.4cm" fo:keep-with-next="always"/>
 </style:style>
 <style:style style:name="Foto" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="center"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="pm1">
  <style:page-layout-properties fo:page-width="$ancho" fo:page-height="$alto" fo:margin-top="1.8cm"
   fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2.2cm"/>
 </style:page-layout>
 <style:style style:name="fr1" style:family="graphic">
  <style:graphic-properties style:wrap="run-through" style:run-through="foreground" style:vertical-pos="from-top"
   style:horizontal-pos="from-left" style:vertical-rel="paragraph" style:horizontal-rel="paragraph"/>
 </style:style>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"/></office:master-styles>
<office:body><office:text>
EOF
        printf '<text:p text:style-name="Membrete">%sAYUNTAMIENTO DE VILLANUEVA DEL RÍO<text:line-break/>Secretaría General · Registro y Atención Ciudadana</text:p>\n' \
            "$(marco logo "$imagenes/logo.png" 0cm 0cm 1.8cm 1.8cm)"
        printf '<text:p text:style-name="Datos">Expediente: 2024/LOM-%04d</text:p>\n' "$primero"
        printf '<text:p text:style-name="Datos">Villanueva del Río, 14 de marzo de 2024</text:p>\n'
        printf '<text:p text:style-name="Datos">Sr. D. Antonio Fernández Gómez<text:line-break/>C/ Hernán Cortés, 27, 2.º B<text:line-break/>06800 Mérida (Badajoz)</text:p>\n'
        printf '<text:p text:style-name="Asunto">Asunto: notificación del expediente indicado</text:p>\n'
        printf '<text:p text:style-name="Standard">Muy señor mío:</text:p>\n'
        local n=0 parrafo
        while IFS= read -r parrafo; do
            printf '<text:p text:style-name="Standard">%s</text:p>\n' "$parrafo"
            n=$((n + 1))
            if ((foto == 1 && n == 2)); then
                printf '<text:p text:style-name="Foto">%s</text:p>\n' \
                    "$(marco foto "$imagenes/foto.jpg" 0cm 0cm 11cm 7.56cm as-char)"
            fi
        done < <(tail -n +"$primero" "$aqui/parrafos.txt" | head -n "$cuantos")
        printf '<text:p text:style-name="Despedida">Atentamente,%s%s</text:p>\n' \
            "$(marco firma "$firma" 0.5cm 0.7cm 4.2cm 1.5cm)" "$(marco sello "$sello" 8.5cm 0.3cm 3cm 2cm)"
        printf '<text:p text:style-name="Datos">Fdo.: María Isabel Sánchez Rubio<text:line-break/>La secretaria general</text:p>\n'
        printf '</office:text></office:body></office:document>\n'
    } > "$salida"
}

# Una tabla de gastos con bordes y una fila de cabecera en color, como una hoja de
# cálculo pegada en una carta: líneas finas que Ghostscript no remuestrea.
escribir_hoja() {
    local salida=$1 fila mes titulo importe total
    local partidas=(Alquiler Luz Agua Limpieza Seguro Material Teléfono Mantenimiento Correo Transporte)
    {
        cabecera_fodt
        cat <<EOF
<office:automatic-styles>
 <style:style style:name="borde" style:family="table-cell">
  <style:table-cell-properties fo:border="0.5pt solid #000000"/></style:style>
 <style:style style:name="cabecera" style:family="table-cell">
  <style:table-cell-properties fo:border="0.5pt solid #000000" fo:background-color="#dde8f3"/>
  <style:text-properties fo:font-weight="bold"/></style:style>
</office:automatic-styles>
<office:body><office:text><table:table table:name="Gastos"><table:table-column table:number-columns-repeated="8"/>
<table:table-row>
EOF
        for titulo in Partida Enero Febrero Marzo Abril Mayo Junio Total; do
            printf '<table:table-cell table:style-name="cabecera" office:value-type="string"><text:p>%s</text:p></table:table-cell>\n' "$titulo"
        done
        printf '</table:table-row>\n'
        for fila in $(seq 0 59); do
            printf '<table:table-row><table:table-cell table:style-name="borde" office:value-type="string"><text:p>%s %d</text:p></table:table-cell>' \
                "${partidas[$((fila % 10))]}" "$((fila / 10 + 1))"
            total=0
            for mes in 1 2 3 4 5 6; do
                importe=$(((fila * 37 + mes * 101) % 900 + 50))
                total=$((total + importe))
                printf '<table:table-cell table:style-name="borde" office:value-type="float" office:value="%d"><text:p>%d</text:p></table:table-cell>' \
                    "$importe" "$importe"
            done
            printf '<table:table-cell table:style-name="borde" office:value-type="float" office:value="%d"><text:p>%d</text:p></table:table-cell></table:table-row>\n' \
                "$total" "$total"
        done
        printf '</table:table></office:text></office:body></office:document>\n'
    } > "$salida"
}

# Cada carta: nombre, papel, primer párrafo, cuántos párrafos y si lleva foto.
cartas_definidas=(
    "licencia a4 1 5 0"
    "comunidad carta 6 3 0"
    "presupuesto a4 9 3 1"
    "reclamacion carta 12 3 0"
    "certificado a4 15 4 1"
    "larga a4 1 12 0"
    "muy_larga carta 1 18 1"
)

crear_imagenes
fuentes=$(mktemp -d)
trap 'rm -rf "$fuentes"' EXIT
for definicion in "${cartas_definidas[@]}"; do
    read -r nombre papel primero cuantos foto <<< "$definicion"
    escribir_carta "$fuentes/$nombre.fodt" "$papel" "$primero" "$cuantos" "$imagenes/firma.png" "$imagenes/sello.png" "$foto"
    for variante in falta blanco ruido; do
        escribir_carta "$fuentes/${nombre}__firma_$variante.fodt" "$papel" "$primero" "$cuantos" \
            "$imagenes/firma_$variante.png" "$imagenes/sello.png" "$foto"
        escribir_carta "$fuentes/${nombre}__sello_$variante.fodt" "$papel" "$primero" "$cuantos" \
            "$imagenes/firma.png" "$imagenes/sello_$variante.png" "$foto"
    done
done
escribir_hoja "$fuentes/hoja_cuentas.fodt"
# Un perfil propio: no toca el de quien corre esto ni choca con otro LibreOffice abierto.
soffice -env:UserInstallation="file://$fuentes/perfil" --headless --convert-to pdf --outdir "$cartas" \
    "$fuentes"/*.fodt > /dev/null
echo "$(ls "$cartas" | wc -l) PDF en $cartas"
