#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Corre cada fuzzer (examinar, comparar, reductor, recifrado) SEGUNDOS segundos, desde
# sus semillas (PDF, o JPEG para el recifrado) y, los de PDF, con el diccionario de PDF;
# el corpus que crece queda en CARPETA/corpus.
# Acaba con error si alguno encuentra un fallo (el caso queda en CARPETA/fallos).
# Uso: correr.sh CARPETA SEGUNDOS
set -euo pipefail
carpeta=$(cd "$1" && pwd)
segundos=$2
fuzz=$(cd "$(dirname "$0")" && pwd)

# Como en las pruebas con sanitizadores: la fuga de fontconfig no cuenta, y una petición
# de memoria que no se puede atender lanza bad_alloc, como sin ellos.
export LSAN_OPTIONS="suppressions=$fuzz/../tests/sanitizadores/fugas.supp:print_suppressions=0"
export ASAN_OPTIONS="allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

bash "$fuzz/crear_semillas.sh" "$carpeta/semillas" "$carpeta/semillas_jpeg"
mkdir -p "$carpeta/fallos"
for objetivo in examinar comparar reductor recifrado; do
    corpus="$carpeta/corpus/$objetivo"
    mkdir -p "$corpus"
    registro="$carpeta/fuzz_$objetivo.log"
    if [[ $objetivo == recifrado ]]; then
        semillas=("$carpeta/semillas_jpeg")
    else
        semillas=("$carpeta/semillas" "-dict=$fuzz/pdf.dict")
    fi
    # Sin la salida estándar del reductor; 60 s por entrada, como el motor con un archivo
    # pequeño; una petición de memoria que pasa de 2,5 GB cuenta como fallo.
    if ! "$carpeta/fuzz/fuzz_$objetivo" "$corpus" "${semillas[@]}" \
        -max_total_time="$segundos" -timeout=60 -rss_limit_mb=2560 -close_fd_mask=1 \
        -artifact_prefix="$carpeta/fallos/$objetivo-" -print_final_stats=1 > "$registro" 2>&1; then
        tail -40 "$registro" >&2
        echo "fuzz_$objetivo encontró un fallo: $carpeta/fallos" >&2
        exit 1
    fi
    echo "fuzz_$objetivo: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$registro"), corpus de $(ls "$corpus" | wc -l) entradas"
done
