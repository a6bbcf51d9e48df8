#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Corre una prueba QtTest de Windows bajo wine. QtTest no escribe en una tubería bajo
# wine: el informe va a un archivo y se muestra después. Devuelve el código de la prueba.
set -uo pipefail
source "$(dirname "$0")/entorno_wine.sh"
sdk="$compilacion_windows/sdk"
WINEPATH="$(winepath -w "$sdk/qt/bin");$(winepath -w "$sdk/icu/bin");$(winepath -w "$sdk/qpdf/bin");$(winepath -w "$sdk/poppler/bin")"
export WINEPATH
programa=$1
shift
informe=$(mktemp --suffix=.txt)
wine "$programa" "$@" -o "$(winepath -w "$informe"),txt" > /dev/null 2>&1
codigo=$?
cat "$informe"
rm -f "$informe"
exit "$codigo"
