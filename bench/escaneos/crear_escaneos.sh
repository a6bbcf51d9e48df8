#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Escaneos como los de una oficina: páginas reales (las cartas de crear_documentos.sh
# y manuales en PDF de Debian) dibujadas a 300 ppp en gris o en color, con el tono y
# el grano del papel, un poco de desenfoque y una inclinación de 0,3 a 1°, guardadas en
# JPEG o PNG y envueltas con img2pdf; algunas con la capa de texto de tesseract. De cada
# escaneo sin OCR salen además sus daños, cada uno en su última página (en los de color,
# también los de color: el tono girado con la misma luminosidad, rojo y azul cambiados,
# en gris y desvaída a medias hacia el gris o el blanco; entera o solo la firma o el sello):
#   CARPETA/escaneos/NOMBRE.pdf         el escaneo fiel
#   CARPETA/danos/NOMBRE__DAÑO.pdf      el mismo escaneo con esa página dañada
# Se compara cada resultado de Ghostscript con el escaneo fiel (ver bench/aspecto).
#   crear_escaneos.sh CARPETA [NOMBRE...]   (solo esos escaneos; CARPETA/cartas debe
#                                            existir: crear_documentos.sh)
set -euo pipefail

carpeta=$(cd "${1:?Uso: crear_escaneos.sh CARPETA [NOMBRE...]}" && pwd)
shift
elegidos=" $* "
cartas=$carpeta/cartas
[[ -d "$cartas" ]] || { echo "Falta $cartas: corra antes crear_documentos.sh $carpeta" >&2; exit 1; }
mkdir -p "$carpeta/escaneos" "$carpeta/danos"
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

# Un manual de Debian, descomprimido si hace falta, en la carpeta temporal.
manual() {
    local ruta=$1 copia
    copia="$temporal/$(basename "${ruta%.gz}")"
    if [[ ! -f "$copia" ]]; then
        if [[ "$ruta" == *.gz ]]; then zcat "$ruta" > "$copia"; else cp "$ruta" "$copia"; fi
    fi
    echo "$copia"
}

# dibujar PDF PÁGINA COLOR(gris|color|bn) SALIDA.png: la página a 300 ppp.
dibujar() {
    local opcion=()
    [[ "$3" != color ]] && opcion=(-gray)
    pdftoppm -r 300 "${opcion[@]}" -png -f "$2" -l "$2" -singlefile "$1" "${4%.png}"
}

# escanear ENTRADA.png SALIDA COLOR PAPEL(a4|carta|igual) GRADOS SEMILLA: papel, grano,
# desenfoque de la óptica, inclinación y el recorte al papel.
escanear() {
    local entrada=$1 salida=$2 color=$3 papel=$4 grados=$5 semilla=$6 tono=() tamano
    case "$papel" in
    a4) tamano=2480x3508 ;;
    carta) tamano=2550x3300 ;;
    igual) tamano=$(identify -format '%wx%h' "$entrada") ;;
    esac
    case "$color" in
    gris) tono=(-colorspace Gray -type Grayscale) ;;
    bn) tono=(-colorspace Gray -threshold 55% -type Bilevel) ;;
    esac
    convert "$entrada" -background white -gravity center -extent "$tamano" -blur 0x0.7 \
        \( +clone -fill '#f4f0e3' -colorize 100 \) -compose multiply -composite \
        -seed "$semilla" -attenuate 0.4 +noise Gaussian \
        -background white -rotate "$grados" -gravity center -extent "$tamano" \
        "${tono[@]}" -quality 82 -density 300 -units PixelsPerInch "$salida"
}

# La caja (ANCHOxALTO+X+Y) en que dos dibujos de la misma página se distinguen.
caja_distinta() {
    convert "$1" "$2" -compose difference -composite -colorspace Gray -threshold 8% -format '%@' info:
}

# pintar ENTRADA SALIDA CAJA blanco|ruido: la caja, un poco más holgada, de blanco o de ruido.
pintar() {
    local entrada=$1 salida=$2 caja=$3 relleno=$4 w h x y
    IFS='x+' read -r w h x y <<< "$caja"
    x=$((x - 20)) y=$((y - 20)) w=$((w + 40)) h=$((h + 40))
    if [[ "$relleno" == blanco ]]; then
        convert "$entrada" -fill white -draw "rectangle $x,$y $((x + w)),$((y + h))" -quality 82 "$salida"
    else
        convert "$entrada" \( -size "${w}x${h}" xc:gray -seed 11 +noise Random \) -geometry "+$x+$y" -composite \
            -quality 82 "$salida"
    fi
}

# Los daños que no dependen de la firma, sobre la página ya escaneada.
danar() {
    local entrada=$1 salida=$2 dano=$3 tamano
    tamano=$(identify -format '%wx%h' "$entrada")
    case "$dano" in
    girada) convert "$entrada" -rotate 180 -quality 82 "$salida" ;;
    invertida) convert "$entrada" -negate -quality 82 "$salida" ;;
    mitad_gris) convert "$entrada" -fill gray50 -draw "rectangle 0,$(( ${tamano#*x} / 2 )) ${tamano%x*},${tamano#*x}" \
        -quality 82 "$salida" ;;
    filas_corridas) convert "$entrada" -roll +37+0 -quality 82 "$salida" ;;
    estirada) convert "$entrada" -resize 102%x100% -gravity center -extent "$tamano" -quality 82 "$salida" ;;
    encogida) convert "$entrada" -resize 97% -background white -gravity center -extent "$tamano" -quality 82 "$salida" ;;
    colores) convert "$entrada" -separate -swap 0,2 -combine -quality 82 "$salida" ;;
    *) convert "$entrada" "${cambio_de_color[@]}" -quality 82 "$salida" ;;
    esac
}

# cambiar_color DAÑO: deja en cambio_de_color las opciones de ImageMagick de ese daño.
# El tono se gira media vuelta en CIELAB (a* y b* cambian de signo), sin tocar L*.
cambiar_color() {
    case "$1" in
    tono_girado | otro_tono) cambio_de_color=(-colorspace Lab -channel GB -negate +channel -colorspace sRGB) ;;
    en_gris | gris) cambio_de_color=(-colorspace Gray -colorspace sRGB -type TrueColor) ;;
    desvaida | desvaido) cambio_de_color=(-modulate 100,50) ;;
    blanqueada | blanqueado) cambio_de_color=(-fill white -colorize 50%) ;;
    esac
}

# tenir ENTRADA SALIDA CAJA DAÑO: la caja, un poco más holgada, con otro color.
tenir() {
    local entrada=$1 salida=$2 caja=$3 w h x y
    IFS='x+' read -r w h x y <<< "$caja"
    x=$((x - 20)) y=$((y - 20)) w=$((w + 40)) h=$((h + 40))
    cambiar_color "$4"
    convert "$entrada" \( +clone -crop "${w}x${h}+$x+$y" +repage "${cambio_de_color[@]}" \) -geometry "+$x+$y" \
        -composite -quality 82 "$salida"
}

# envolver SALIDA.pdf IMÁGENES...: una página por imagen, del tamaño que da su densidad.
envolver() {
    local salida=$1
    shift
    img2pdf --output "$salida" "$@"
}

# ocr SALIDA.pdf IMÁGENES...: las mismas páginas con la capa de texto de tesseract.
ocr() {
    local salida=$1 lista="$temporal/lista.txt"
    shift
    printf '%s\n' "$@" > "$lista"
    tesseract "$lista" "${salida%.pdf}" -l spa --psm 1 pdf > /dev/null 2>&1
}

# escaneo NOMBRE FUENTE PÁGINAS COLOR PAPEL FORMATO(jpg|png) OCR(0|1) GRADOS [CARTA]
# Con CARTA (el nombre de una carta de crear_documentos.sh), la última página lleva la
# firma y el sello, y sus daños son también perderlos.
escaneo() {
    local nombre=$1 fuente=$2 paginas=$3 color=$4 papel=$5 formato=$6 con_ocr=$7 grados=$8 carta=${9:-}
    local imagenes=() pagina imagen ultima inclinacion
    for pagina in $(seq ${paginas/-/ }); do
        dibujar "$fuente" "$pagina" "$color" "$temporal/dibujo.png"
        imagen="$temporal/${nombre}_$pagina.$formato"
        inclinacion=$grados
        escanear "$temporal/dibujo.png" "$imagen" "$color" "$papel" "$inclinacion" "$pagina"
        imagenes+=("$imagen")
        # Cada hoja entra en el escáner algo torcida, y no igual que la anterior.
        grados=$(awk -v g="$grados" 'BEGIN { printf "%.2f", -g * 0.8 }')
    done
    if ((con_ocr)); then
        ocr "$carpeta/escaneos/$nombre.pdf" "${imagenes[@]}"
        return
    fi
    envolver "$carpeta/escaneos/$nombre.pdf" "${imagenes[@]}"
    # La última página (en una carta, la de la firma y el sello) con cada daño; las
    # demás, las mismas.
    local delante=("${imagenes[@]:0:${#imagenes[@]}-1}") dano parte caja danada
    ultima=${imagenes[-1]}
    danada="$temporal/danada.$formato"
    for parte in ${carta:+firma sello}; do
        dibujar "$cartas/$carta.pdf" "${paginas#*-}" "$color" "$temporal/con.png"
        dibujar "$cartas/${carta}__${parte}_falta.pdf" "${paginas#*-}" "$color" "$temporal/sin.png"
        escanear "$temporal/sin.png" "$danada" "$color" "$papel" "$inclinacion" "${paginas#*-}"
        envolver "$carpeta/danos/${nombre}__${parte}_falta.pdf" "${delante[@]}" "$danada"
        caja=$(caja_distinta "$temporal/con.png" "$temporal/sin.png")
        for dano in blanco ruido; do
            pintar "$ultima" "$danada" "$caja" "$dano"
            envolver "$carpeta/danos/${nombre}__${parte}_$dano.pdf" "${delante[@]}" "$danada"
        done
        [[ "$color" == color ]] || continue
        for dano in otro_tono gris desvaido blanqueado; do
            tenir "$ultima" "$danada" "$caja" "$dano"
            envolver "$carpeta/danos/${nombre}__${parte}_$dano.pdf" "${delante[@]}" "$danada"
        done
    done
    for dano in girada invertida mitad_gris filas_corridas estirada encogida; do
        danar "$ultima" "$danada" "$dano"
        envolver "$carpeta/danos/${nombre}__$dano.pdf" "${delante[@]}" "$danada"
    done
    if [[ "$color" == color ]]; then
        for dano in colores tono_girado en_gris desvaida blanqueada; do
            cambiar_color "$dano"
            danar "$ultima" "$danada" "$dano"
            envolver "$carpeta/danos/${nombre}__$dano.pdf" "${delante[@]}" "$danada"
        done
    fi
    # La misma página en otro papel: img2pdf la encaja en él.
    local otro=a4
    [[ "$papel" == a4 ]] && otro=letter
    img2pdf --pagesize "$otro" --output "$carpeta/danos/${nombre}__otro_papel.pdf" "${delante[@]}" "$ultima"
}

definiciones=(
    # nombre            fuente                                                 páginas color papel formato ocr grados carta
    "licencia_gris      $cartas/licencia.pdf                                   1-1 gris  a4    jpg 0  0.70 licencia"
    "licencia_color_ocr $cartas/licencia.pdf                                   1-1 color a4    jpg 1 -0.50"
    "licencia_bn        $cartas/licencia.pdf                                   1-1 bn    a4    png 0 -0.60"
    "comunidad_gris     $cartas/comunidad.pdf                                  1-1 gris  carta jpg 0 -0.35 comunidad"
    "presupuesto_color  $cartas/presupuesto.pdf                                1-1 color a4    jpg 0  0.90 presupuesto"
    "reclamacion_color  $cartas/reclamacion.pdf                                1-1 color carta jpg 0 -0.80 reclamacion"
    "certificado_ocr    $cartas/certificado.pdf                                1-1 gris  a4    jpg 1  0.45"
    "larga_gris_png     $cartas/larga.pdf                                      1-2 gris  a4    png 0  0.60 larga"
    "muy_larga_color    $cartas/muy_larga.pdf                                  1-3 color carta jpg 0 -0.95 muy_larga"
    "muy_larga_gris_ocr $cartas/muy_larga.pdf                                  1-3 gris  carta jpg 1  0.30"
    "bzip2_gris         $(manual /usr/share/doc/bzip2/manual.pdf.gz)            1-5 gris  carta jpg 0  0.55"
    "fontconfig_color   $(manual /usr/share/doc/fontconfig/fontconfig-user.pdf.gz) 3-7 color a4 jpg 0 -0.65"
    "tasn1_gris_ocr     $(manual /usr/share/doc/libtasn1-doc/libtasn1.pdf)     5-8 gris  carta jpg 1  0.85"
    "gnucobol_gris_png  $(manual /usr/share/doc/gnucobol3/gnucobol.pdf.gz)     10-13 gris a4   png 0 -0.40"
    "nettle_color_ocr   $(manual /usr/share/doc/nettle-dev/nettle.pdf.gz)        2-4 color carta jpg 1 0.75"
)

for definicion in "${definiciones[@]}"; do
    read -r nombre fuente paginas color papel formato con_ocr grados carta <<< "$definicion"
    [[ "$elegidos" == "  " || "$elegidos" == *" $nombre "* ]] || continue
    echo "escaneando $nombre ($paginas)"
    escaneo "$nombre" "$fuente" "$paginas" "$color" "$papel" "$formato" "$con_ocr" "$grados" "$carta"
done
echo "$(ls "$carpeta/escaneos" | wc -l) escaneos y $(ls "$carpeta/danos" | wc -l) daños en $carpeta"
