#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# La copia fiel de una carpeta de oficina (crear_oficina.sh) frente a un bucle de shell
# que da cada PDF al mismo Ghostscript sin comprobar nada. Por clase de archivo: bytes
# del original, de la copia fiel y del bucle, y cuántos se redujeron por cada camino;
# en total, el tiempo de los dos; por archivo, el reductor de imágenes frente a
# Ghostscript (mediana de sus tiempos).
#   [VUELTAS=3] medir_oficina.sh [CARPETA]   (sin carpeta, se crea una nueva)
set -euo pipefail

aqui=$(cd "$(dirname "$0")" && pwd)
raiz_proyecto=$(cd "$aqui/../.." && pwd)
bench="$raiz_proyecto/build/bench/bench_reduccion"
reductor="$raiz_proyecto/build/ui/quelmar-reductor"
for programa in "$bench" "$reductor"; do
    [[ -x "$programa" ]] || { echo "Falta $programa: compile antes (make test)." >&2; exit 1; }
done
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
if [[ -n "${1:-}" ]]; then
    origen=$(cd "$1" && pwd)
else
    origen="$temporal/oficina"
    bash "$aqui/crear_oficina.sh" "$origen"
fi
copia="$temporal/copia"
bucle="$temporal/bucle"
cp -r "$origen" "$copia"
rm -rf "${copia}_reduced"

segundos() { date +%s.%N; }
vueltas=${VUELTAS:-3}

trabajo() {
    rm -rf "${copia}_reduced"
    "$bench" "$copia" > "$temporal/salida.txt"
}

# El bucle de shell: el mismo Ghostscript y los mismos argumentos, sin comprobar nada.
bucle_gs() {
    rm -rf "$bucle"
    : > "$temporal/tiempos_gs.txt"
    while IFS= read -r -d '' pdf; do
        relativa=${pdf#"$origen"/}
        mkdir -p "$bucle/$(dirname "$relativa")"
        antes=$(segundos)
        gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET -dSAFER \
            -dPDFSTOPONERROR -dAutoRotatePages=/None "-sOutputFile=$bucle/$relativa" "$pdf" > /dev/null 2>&1 || true
        awk -v a="$antes" -v b="$(segundos)" 'BEGIN { print b - a }' >> "$temporal/tiempos_gs.txt"
    done < <(find "$origen" -type f -name '*.pdf' -print0 | sort -z)
}

cronometrar() {
    local inicio
    inicio=$(segundos)
    "$@"
    awk -v a="$inicio" -v b="$(segundos)" 'BEGIN { print b - a }'
}

# El trabajo y el bucle, uno tras otro varias vueltas: la máquina cambia de velocidad y
# el cociente de cada vuelta se compara con lo que tardó el otro justo al lado.
: > "$temporal/vueltas.txt"
for vuelta in $(seq 1 "$vueltas"); do
    echo "$(cronometrar trabajo) $(cronometrar bucle_gs)" >> "$temporal/vueltas.txt"
done

# El reductor de imágenes solo, archivo por archivo.
: > "$temporal/tiempos_reductor.txt"
while IFS= read -r -d '' pdf; do
    antes=$(segundos)
    "$reductor" "$pdf" "$temporal/reducido.pdf" > /dev/null 2>&1 || true
    awk -v a="$antes" -v b="$(segundos)" 'BEGIN { print b - a }' >> "$temporal/tiempos_reductor.txt"
    rm -f "$temporal/reducido.pdf"
done < <(find "$origen" -type f -name '*.pdf' -print0 | sort -z)

mediana() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bytes() { find "$1" -type f -name '*.pdf' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }

printf '%-15s %8s %12s %12s %12s %9s %9s %9s\n' clase archivos original fiel bucle_gs por_gs por_imag sin_reducir
total_o=0 total_f=0 total_b=0
for clase in $(cd "$origen" && find . -mindepth 1 -maxdepth 1 -type d -printf '%P\n' | sort); do
    o=$(bytes "$origen/$clase")
    f=$(bytes "${copia}_reduced/$clase")
    b=$(bytes "$bucle/$clase")
    n=$(find "$origen/$clase" -type f -name '*.pdf' | wc -l)
    por_gs=$(grep -c "^reducido_ghostscript: $copia/$clase/" "$temporal/salida.txt" || true)
    por_imagenes=$(grep -c "^reducido_imagenes: $copia/$clase/" "$temporal/salida.txt" || true)
    sin=$(grep -c "^sin_reducir: $copia/$clase/" "$temporal/salida.txt" || true)
    printf '%-15s %8d %12d %12d %12d %9d %9d %9d\n' "$clase" "$n" "$o" "$f" "$b" "$por_gs" "$por_imagenes" "$sin"
    total_o=$((total_o + o)) total_f=$((total_f + f)) total_b=$((total_b + b))
done
awk -v o="$total_o" -v f="$total_f" -v b="$total_b" 'BEGIN {
    printf "total: %d → fiel %d (%.1f %% menos), bucle de Ghostscript %d (%.1f %% menos)\n", o, f, 100 * (1 - f / o), b, 100 * (1 - b / o) }'
awk '{ t = t sprintf(" %.1f", $1); b = b sprintf(" %.1f", $2) }
    END { printf "segundos (%d vueltas): trabajo%s, bucle%s\n", NR, t, b }' "$temporal/vueltas.txt"
awk '{ print $1 / $2 }' "$temporal/vueltas.txt" | sort -g | awk '{ c[NR] = $1 }
    END { printf "trabajo/bucle: mediana %.2f (de %.2f a %.2f)\n", c[int((NR + 1) / 2)], c[1], c[NR] }'
echo "mediana por archivo: reductor $(mediana "$temporal/tiempos_reductor.txt") s, Ghostscript $(mediana "$temporal/tiempos_gs.txt") s"
grep '^sin_reducir:' "$temporal/salida.txt" | sed "s|$copia/||" || true
