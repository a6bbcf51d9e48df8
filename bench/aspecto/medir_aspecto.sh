#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mide la comparación de aspecto del comprobador sobre escaneos y PDF nacidos digitales,
# fieles y con cada daño, y lo que cuesta frente a Ghostscript:
#   1. cada PDF (fiel o dañado) pasa por Ghostscript como lo lanza el programa;
#   2. bench_aspecto compara cada resultado con el original fiel: la distribución de las
#      medidas de aspecto y de color por clase, y cuántos pasan los dos límites (los
#      fieles deben pasar todos y los dañados ninguno);
#   3. el coste: el procesador de las comprobaciones (examinar y comparar) sobre los
#      fieles, frente al de Ghostscript, y qué parte es dibujar. Con ANTERIOR=RUTA mide
#      igual otro quelmar-comprobador (el de antes del cambio) para compararlos.
#   medir_aspecto.sh CARPETA
# La primera vez llena CARPETA con bench/escaneos (LibreOffice, ImageMagick, img2pdf y
# tesseract; tarda varios minutos); después la reutiliza.
set -euo pipefail

carpeta=${1:?Uso: medir_aspecto.sh CARPETA}
raiz_proyecto=$(cd "$(dirname "$0")/../.." && pwd)
bench="$raiz_proyecto/build/bench/aspecto/bench_aspecto"
comprobador="$raiz_proyecto/build/ui/quelmar-comprobador"
vueltas=${VUELTAS:-3}
for programa in "$bench" "$comprobador"; do
    [[ -x "$programa" ]] || { echo "Falta $programa: compile antes (cmake --build --preset default)." >&2; exit 1; }
done
mkdir -p "$carpeta"
carpeta=$(cd "$carpeta" && pwd)
escaneos="$raiz_proyecto/bench/escaneos"
[[ -d "$carpeta/cartas" ]] || bash "$escaneos/crear_documentos.sh" "$carpeta"
[[ -d "$carpeta/escaneos" ]] || bash "$escaneos/crear_escaneos.sh" "$carpeta"
[[ -d "$carpeta/digitales" ]] || bash "$escaneos/crear_digitales.sh" "$carpeta"

ghostscript() {
    gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
        -dPDFSTOPONERROR -dAutoRotatePages=/None "-sOutputFile=$1" "$2"
}

echo "== Ghostscript sobre cada PDF (los ya reducidos se reutilizan)"
for grupo in escaneos danos digitales danos_digitales; do
    mkdir -p "$carpeta/gs/$grupo"
    for pdf in "$carpeta/$grupo"/*.pdf; do
        salida="$carpeta/gs/$grupo/$(basename "$pdf")"
        [[ -f "$salida" ]] || ghostscript "$salida" "$pdf" > /dev/null 2>&1 || rm -f "$salida"
    done
done

# Clase, original fiel y resultado de Ghostscript de cada par.
pares="$carpeta/pares.tsv"
: > "$pares"
for grupo in escaneos:fiel_escaneo digitales:fiel_digital; do
    clase=${grupo#*:}
    grupo=${grupo%:*}
    for pdf in "$carpeta/$grupo"/*.pdf; do
        [[ -f "$carpeta/gs/$grupo/$(basename "$pdf")" ]] &&
            printf '%s\t%s\t%s\n' "$clase" "$pdf" "$carpeta/gs/$grupo/$(basename "$pdf")" >> "$pares"
    done
done
for grupo in danos:escaneos danos_digitales:digitales; do
    fieles=${grupo#*:}
    grupo=${grupo%:*}
    for resultado in "$carpeta/gs/$grupo"/*.pdf; do
        nombre=$(basename "$resultado" .pdf)
        printf '%s\t%s\t%s\n' "${nombre#*__}" "$carpeta/$fieles/${nombre%%__*}.pdf" "$resultado" >> "$pares"
    done
done
echo "$(wc -l < "$pares") pares; Ghostscript no pudo con $(( $(ls "$carpeta"/{escaneos,danos,digitales,danos_digitales} | grep -c '\.pdf$') - $(ls "$carpeta"/gs/* | grep -c '\.pdf$') ))"

medidas="$carpeta/medidas.tsv"
"$bench" < "$pares" > "$medidas"
umbral=$(sed -n 's/^# umbral_aspecto=//p' "$medidas")
umbral_color=$(sed -n 's/^# umbral_color=//p' "$medidas")
echo
echo "== Medida por clase: n; aspecto (límite $umbral) y color (límite $umbral_color): mínimo, mediana,"
echo "   percentil 90 y máximo de cada una; cuántos pasan las dos"
grep -v '^#' "$medidas" | awk -F'\t' '$3 != "ilegible"' | sort -t$'\t' -k1,1 | awk -F'\t' -v umbral="$umbral" -v umbral_color="$umbral_color" '
    function orden(v, n,   i, j, t) {
        for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
    }
    function mostrar() {
        if (n == 0) return
        orden(a, n); orden(c, n)
        printf "%-22s %4d  aspecto %.4f %.4f %.4f %.4f  color %6.2f %6.2f %6.2f %6.2f  pasan %d\n", clase, n,
            a[1], a[int((n + 1) / 2)], a[int(n * 0.9 + 0.99)], a[n], c[1], c[int((n + 1) / 2)], c[int(n * 0.9 + 0.99)], c[n], pasan
    }
    $1 != clase { mostrar(); clase = $1; n = 0; pasan = 0 }
    { n++; a[n] = $3; c[n] = $8; if ($3 <= umbral && $8 <= umbral_color) pasan++ }
    END { mostrar() }' | sort -k1,1 | awk '/^fiel/ { print; next } { resto = resto $0 "\n" } END { printf "%s", resto }'
echo
echo "Fieles rechazados y dañados aceptados:"
grep -v '^#' "$medidas" | awk -F'\t' -v umbral="$umbral" -v umbral_color="$umbral_color" '
    $3 == "ilegible" { next }
    { pasa = $3 <= umbral && $8 <= umbral_color }
    ($1 ~ /^fiel/ && !pasa) || ($1 !~ /^fiel/ && pasa) { print "  " $1 ": " $2 " aspecto " $3 " color " $8 }'

echo
VUELTAS=$vueltas bash "$(dirname "$0")/medir_coste.sh" "$carpeta"
