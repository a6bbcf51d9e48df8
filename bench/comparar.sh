#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Compara el trabajo entero (bench_reduccion) con un bucle de shell que lanza el mismo
# Ghostscript sobre todos los archivos, en tres árboles:
#   mixto: 200 JPEG y 5 PDF con imágenes grandes (los JPEG ya no pasan por Ghostscript);
#   pdf:   300 PDF pequeños y 10 con imágenes grandes (lo que cuestan las comprobaciones);
#   texto: unas 565 páginas de texto nacido digital (crear_arbol_texto.sh), guardado en
#          build/bench-cache/texto para no rehacerlo en cada vuelta.
# Del trabajo da además el reloj y el procesador de cada etapa: Ghostscript, el reductor,
# el comprobador (medidos por medir_hijo) y el propio programa.
#   ARBOLES="texto pdf"  solo esos árboles (por omisión, los tres);
#   NUCLEOS="0-3"        el trabajo y el bucle, los dos con taskset -c 0-3;
#   VUELTAS=N            vueltas alternadas de cada uno (3);
#   ETAPAS=1             el trabajo acaba cada archivo antes de empezar el siguiente (sin
#                        comparar uno mientras Ghostscript escribe el siguiente);
#   WINDOWS=0            sin la vuelta del programa de Windows bajo wine en el árbol pdf.
set -euo pipefail

raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
bench="$raiz_proyecto/build/bench/bench_reduccion"
[[ -x "$bench" ]] || { echo "Falta $bench: compile antes (make test)." >&2; exit 1; }
vueltas_por_arbol=${VUELTAS:-3}
arboles=${ARBOLES:-mixto pdf texto}
nucleos=${NUCLEOS:-}
cache="$raiz_proyecto/build/bench-cache"

temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

crear_pdf_pequeno() {
    gs -q -dSAFER -sDEVICE=pdfwrite -dNOPAUSE -dBATCH -sOutputFile="$1" -c \
        "/Helvetica findfont 14 scalefont setfont 72 700 moveto (Documento $2) show
         0.8 0.2 0.2 setrgbcolor 72 600 200 50 rectfill showpage"
}

# Una imagen de ruido a toda página: lo más parecido a un escaneo para Ghostscript.
escribir_ps_con_imagen() {
    local lado=$2
    {
        printf '%%!PS\n<< /PageSize [612 792] >> setpagedevice\n'
        printf '72 300 translate 288 288 scale\n'
        printf '%d %d 8 [%d 0 0 -%d 0 %d] currentfile false 3 colorimage\n' "$lado" "$lado" "$lado" "$lado" "$lado"
        head -c $((lado * lado * 3)) /dev/urandom
        printf '\nshowpage\n'
    } > "$1"
}

crear_pdf_con_imagen() {
    local ps="$temporal/imagen.ps"
    escribir_ps_con_imagen "$ps" 2000
    gs -q -dSAFER -sDEVICE=pdfwrite -dNOPAUSE -dBATCH -sOutputFile="$1" "$ps"
}

crear_arbol_pdf() {
    local arbol=$1 n carpeta
    for n in $(seq 1 300); do
        carpeta="$arbol/$((n % 5))/$((n % 7))"
        mkdir -p "$carpeta"
        crear_pdf_pequeno "$carpeta/doc$n.pdf" "$n"
    done
    for n in $(seq 1 10); do
        mkdir -p "$arbol/escaneos/$n"
        crear_pdf_con_imagen "$arbol/escaneos/$n/escaneo$n.pdf"
    done
}

crear_arbol_mixto() {
    local arbol=$1 n foto="$temporal/foto.jpg"
    escribir_ps_con_imagen "$temporal/foto.ps" 800
    gs -q -dSAFER -sDEVICE=jpeg -r72 -g612x792 -dNOPAUSE -dBATCH -sOutputFile="$foto" "$temporal/foto.ps"
    for n in $(seq 1 200); do
        mkdir -p "$arbol/fotos/$((n % 10))"
        cp "$foto" "$arbol/fotos/$((n % 10))/foto$n.jpg"
    done
    for n in $(seq 1 5); do
        mkdir -p "$arbol/escaneos/$n"
        crear_pdf_con_imagen "$arbol/escaneos/$n/escaneo$n.pdf"
    done
}

bucle_shell() {
    local arbol=$1 salida="$temporal/bucle_reduced"
    rm -rf "$salida"
    (cd "$arbol" && find . -type f) | while IFS= read -r relativa; do
        mkdir -p "$salida/$(dirname "$relativa")"
        gs -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET \
            -dSAFER -dPDFSTOPONERROR "-sOutputFile=$salida/$relativa" "$arbol/$relativa" > /dev/null 2>&1 || true
    done
}

# El trabajo, con cada hijo anotado en el registro que se da.
trabajo() {
    rm -rf "${1}_reduced"
    if [[ ${ETAPAS:-2} == 1 ]]; then
        MEDIR_HIJO_REGISTRO=$2 "$bench" --una-etapa "$1"
    else
        MEDIR_HIJO_REGISTRO=$2 "$bench" "$1"
    fi
}

# Con NUCLEOS, un subshell fijado a esos núcleos: lo heredan todos sus hijos.
en_nucleos() {
    (
        [[ -z "$nucleos" ]] || taskset -c -p "$nucleos" "$BASHPID" > /dev/null
        "$@"
    )
}

# Escribe "reloj cpu": segundos de reloj y de procesador (usuario y sistema, hijos incluidos).
medir() {
    local TIMEFORMAT='%R %U %S' tiempos
    tiempos=$( { time en_nucleos "$@" > "$temporal/ultima_salida.txt" 2> /dev/null; } 2>&1 )
    awk '{ printf "%.3f %.3f", $1, $2 + $3 }' <<< "$tiempos"
}

# Reloj y procesador de cada etapa del trabajo, sumados sobre sus procesos (los relojes
# de hijos simultáneos se suman también), y el del propio programa; al final, el
# procesador de los hijos según el programa frente a la suma de las etapas. El
# comprobador vive todo el trabajo: su reloj es el del trabajo, lo que dice es su procesador.
etapas() {
    local registro=$1 salida=$2 suma
    awk -F '\t' '{ n[$1]++; reloj[$1] += $2; cpu[$1] += $3 + $4 }
        END { for (e in n) printf "etapa %s: %d procesos, reloj %.3f s, cpu %.3f s\n", e, n[e], reloj[e], cpu[e] }' \
        "$registro" | sort
    suma=$(awk -F '\t' '{ s += $3 + $4 } END { printf "%.3f", s }' "$registro")
    awk -v etapas="$suma" '
        /^segundos:/ { reloj = $2 } /^cpu_propio_s:/ { propio = $2 } /^cpu_hijos_s:/ { hijos = $2 }
        END {
            printf "etapa programa: reloj %.3f s, cpu %.3f s\n", reloj, propio
            printf "hijos: cpu %.3f s según getrusage, %.3f s sumando las etapas (%.1f %% fuera de ellas)\n",
                   hijos, etapas, (hijos > 0 ? 100 * (hijos - etapas) / hijos : 0)
        }' "$salida"
}

# Vueltas alternadas; cuenta la mejor de cada uno, en reloj y en procesador. Las etapas
# son las de la vuelta del trabajo de menos reloj.
comparar() {
    local nombre=$1 arbol=$2 vueltas="$temporal/vueltas_$1.txt" vuelta registro
    local mejor_reloj="" mejor_registro="" mejor_salida=""
    echo "== Árbol $nombre: $(find "$arbol" -type f | wc -l) archivos, $(du -sh "$arbol" | cut -f1)${nucleos:+, núcleos $nucleos}"
    for vuelta in $(seq 1 "$vueltas_por_arbol"); do
        registro="$temporal/hijos_${nombre}_$vuelta.tsv"
        : > "$registro"
        read -r reloj_bucle cpu_bucle <<< "$(medir bucle_shell "$arbol")"
        read -r reloj_trabajo cpu_trabajo <<< "$(medir trabajo "$arbol" "$registro")"
        cp "$temporal/ultima_salida.txt" "$temporal/salida_${nombre}_$vuelta.txt"
        echo "vuelta $vuelta: bucle ${reloj_bucle} s (cpu ${cpu_bucle} s), trabajo ${reloj_trabajo} s (cpu ${cpu_trabajo} s)"
        echo "$reloj_bucle $cpu_bucle $reloj_trabajo $cpu_trabajo" >> "$vueltas"
        if [[ -z "$mejor_reloj" ]] || awk -v a="$reloj_trabajo" -v b="$mejor_reloj" 'BEGIN { exit !(a < b) }'; then
            mejor_reloj=$reloj_trabajo mejor_registro=$registro mejor_salida="$temporal/salida_${nombre}_$vuelta.txt"
        fi
    done
    grep -E '^(bytes|reducidos|memoria_maxima_kb|cpu_propio_s|segundos):' "$mejor_salida"
    echo "sin_reducir: $(grep -c '^sin_reducir:' "$mejor_salida" || true)"
    awk -v nombre="$nombre" 'NR == 1 { rb = $1; cb = $2; rt = $3; ct = $4 }
         { if ($1 < rb) rb = $1; if ($2 < cb) cb = $2; if ($3 < rt) rt = $3; if ($4 < ct) ct = $4 }
         END {
             printf "bucle: %.3f s (cpu %.3f s)\ntrabajo: %.3f s (cpu %.3f s)\n", rb, cb, rt, ct
             printf "proporción %s trabajo/bucle: reloj %.3f, cpu %.3f\n", nombre, rt / rb, ct / cb
         }' "$vueltas"
    etapas "$mejor_registro" "$mejor_salida"
}

# El mismo trabajo con el programa de Windows bajo wine, frente al de Linux: una cifra
# para anotar, no un objetivo (wine añade su propio coste a cada proceso).
comparar_windows() {
    local arbol=$1 compilacion="$raiz_proyecto/build-windows"
    local bench_windows="$compilacion/bench_reduccion.exe"
    if [[ ! -f "$bench_windows" ]] || ! command -v wine > /dev/null; then
        echo "== Windows: sin $bench_windows o sin wine, no se mide."
        return
    fi
    compilacion_windows=$compilacion
    source "$raiz_proyecto/scripts/entorno_wine.sh"
    [[ -d "$WINEPREFIX" ]] || { echo "== Windows: sin prefijo de wine (make test-windows lo crea)."; return; }
    WINEPATH="$(winepath -w "$compilacion/sdk/qt/bin");$(winepath -w "$compilacion/sdk/icu/bin");$(winepath -w "$compilacion/sdk/qpdf/bin");$(winepath -w "$compilacion/sdk/poppler/bin")"
    export WINEPATH
    trabajo_windows() {
        rm -rf "${arbol}_reduced"
        (cd "$compilacion" && wine bench_reduccion.exe "$(winepath -w "$arbol")")
    }
    read -r reloj_linux _ <<< "$(medir trabajo "$arbol" "")"
    read -r reloj_windows _ <<< "$(medir trabajo_windows)"
    grep -E '^(reducidos|segundos):' "$temporal/ultima_salida.txt" | tr -d '\r'
    awk -v l="$reloj_linux" -v w="$reloj_windows" \
        'BEGIN { printf "== Windows bajo wine: %.3f s frente a %.3f s en Linux, proporción %.3f\n", w, l, w / l }'
    wineserver -k 2> /dev/null || true
}

# El árbol de texto se hace una vez (LibreOffice y groff tardan): la marca, con la suma
# del script que lo hace, dice que está entero y al día.
arbol_texto() {
    local arbol="$cache/texto" script="$raiz_proyecto/bench/crear_arbol_texto.sh" suma
    suma=$(sha256sum "$script" | cut -d ' ' -f1)
    if [[ "$(cat "$cache/texto.hecho" 2> /dev/null)" != "$suma" ]]; then
        rm -rf "$arbol" "$cache/texto.hecho"
        bash "$script" "$arbol" >&2
        echo "$suma" > "$cache/texto.hecho"
    fi
    echo "$arbol"
}

for arbol in $arboles; do
    case "$arbol" in
    mixto)
        echo "Creando el árbol mixto en $temporal ..."
        crear_arbol_mixto "$temporal/Mixto"
        comparar mixto "$temporal/Mixto"
        ;;
    pdf)
        echo "Creando el árbol de PDF en $temporal ..."
        crear_arbol_pdf "$temporal/Informes"
        comparar pdf "$temporal/Informes"
        [[ ${WINDOWS:-1} == 0 ]] || comparar_windows "$temporal/Informes"
        ;;
    texto)
        # Se copia: el trabajo escribe junto al árbol (CARPETA_reduced), y así no en la caché.
        cp -r "$(arbol_texto)" "$temporal/Manuales"
        comparar texto "$temporal/Manuales"
        ;;
    *) echo "Árbol desconocido: $arbol (son mixto, pdf y texto)." >&2; exit 2 ;;
    esac
done
