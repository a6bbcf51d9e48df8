#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mide el arranque (del inicio del proceso a la ventana visible, cinco veces), la
# memoria en reposo y la pausa más larga del bucle de eventos durante una reducción.
# Usa la pantalla de DISPLAY; sin ella, la plataforma offscreen de Qt.
set -euo pipefail
raiz_proyecto=$(cd "$(dirname "$0")/.." && pwd)
bench="$raiz_proyecto/build/bench/bench_ventana"
[[ -x "$bench" ]] || { echo "Falta $bench: compile antes (make test)." >&2; exit 1; }
[[ -n "${DISPLAY:-}" ]] || export QT_QPA_PLATFORM=offscreen
cd "$raiz_proyecto"

for vuelta in 1 2 3 4 5; do
    inicio=$(date +%s%3N)
    salida=$("$bench" arranque)
    mostrada=$(sed -n 's/^mostrada_ms_epoch: //p' <<< "$salida")
    echo "arranque $vuelta: $((mostrada - inicio)) ms, $(grep memoria_reposo_kb <<< "$salida")"
done
"$bench" pausa | grep -v '^mensaje'
