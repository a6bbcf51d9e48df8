#!/usr/bin/env bash
# Compara el trabajo entero (bench_reduccion) con un bucle de shell que lanza el mismo
# Ghostscript sobre los mismos archivos. Árbol: 300 PDF pequeños y 10 con imágenes grandes.
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
bench="$raiz_proyecto/build/bench/bench_reduccion"
[[ -x "$bench" ]] || { echo "Falta $bench: compile antes (make test)." >&2; exit 1; }

temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
arbol="$temporal/Informes"

crear_pdf_pequeno() {
    gs -q -dSAFER -sDEVICE=pdfwrite -dNOPAUSE -dBATCH -sOutputFile="$1" -c \
        "/Helvetica findfont 14 scalefont setfont 72 700 moveto (Documento $2) show
         0.8 0.2 0.2 setrgbcolor 72 600 200 50 rectfill showpage"
}

crear_pdf_con_imagen() {
    local ps="$temporal/imagen.ps" lado=2000
    {
        printf '%%!PS\n<< /PageSize [612 792] >> setpagedevice\n'
        printf '72 300 translate 288 288 scale\n'
        printf '%d %d 8 [%d 0 0 -%d 0 %d] currentfile false 3 colorimage\n' $lado $lado $lado $lado $lado
        head -c $((lado * lado * 3)) /dev/urandom
        printf '\nshowpage\n'
    } > "$ps"
    gs -q -dSAFER -sDEVICE=pdfwrite -dNOPAUSE -dBATCH -sOutputFile="$1" "$ps"
}

echo "Creando el árbol de prueba en $arbol ..."
for n in $(seq 1 300); do
    carpeta="$arbol/$((n % 5))/$((n % 7))"
    mkdir -p "$carpeta"
    crear_pdf_pequeno "$carpeta/doc$n.pdf" "$n"
done
for n in $(seq 1 10); do
    mkdir -p "$arbol/escaneos/$n"
    crear_pdf_con_imagen "$arbol/escaneos/$n/escaneo$n.pdf"
done
echo "Árbol: $(find "$arbol" -type f | wc -l) archivos, $(du -sh "$arbol" | cut -f1)"

bucle_shell() {
    local salida="$temporal/bucle_reduced"
    rm -rf "$salida"
    (cd "$arbol" && find . -type f) | while IFS= read -r relativa; do
        mkdir -p "$salida/$(dirname "$relativa")"
        gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET \
            -dSAFER -dPDFSTOPONERROR "-sOutputFile=$salida/$relativa" "$arbol/$relativa" > /dev/null || true
    done
}

# Escribe "reloj cpu": segundos de reloj y de procesador (usuario y sistema, hijos incluidos).
medir() {
    local TIMEFORMAT='%R %U %S' tiempos
    tiempos=$( { time "$@" > "$temporal/ultima_salida.txt" 2> /dev/null; } 2>&1 )
    awk '{ printf "%.3f %.3f", $1, $2 + $3 }' <<< "$tiempos"
}

trabajo() {
    rm -rf "${arbol}_reduced"
    "$bench" "$arbol"
}

# Cinco vueltas alternadas; cuenta la mejor de cada uno, en reloj y en procesador.
vueltas="$temporal/vueltas.txt"
for vuelta in 1 2 3 4 5; do
    read -r reloj_bucle cpu_bucle <<< "$(medir bucle_shell)"
    read -r reloj_trabajo cpu_trabajo <<< "$(medir trabajo)"
    echo "vuelta $vuelta: bucle ${reloj_bucle} s (cpu ${cpu_bucle} s), trabajo ${reloj_trabajo} s (cpu ${cpu_trabajo} s)"
    echo "$reloj_bucle $cpu_bucle $reloj_trabajo $cpu_trabajo" >> "$vueltas"
done

grep -E '^(bytes|memoria_maxima_kb|cpu_propio_s|segundos):' "$temporal/ultima_salida.txt"
echo "sin_reducir: $(grep -c '^sin_reducir:' "$temporal/ultima_salida.txt" || true)"
awk 'NR == 1 { rb = $1; cb = $2; rt = $3; ct = $4 }
     { if ($1 < rb) rb = $1; if ($2 < cb) cb = $2; if ($3 < rt) rt = $3; if ($4 < ct) ct = $4 }
     END {
         printf "bucle: %.3f s (cpu %.3f s)\ntrabajo: %.3f s (cpu %.3f s)\n", rb, cb, rt, ct
         printf "proporción trabajo/bucle: reloj %.3f, cpu %.3f\n", rt / rb, ct / cb
     }' "$vueltas"
