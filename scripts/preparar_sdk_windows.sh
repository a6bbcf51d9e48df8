#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Extrae una sola vez el SDK de Windows (Qt, ICU, Ghostscript y libqpdf) en la
# carpeta de compilación, junto con su fichero de cadena de herramientas.
# Uso: preparar_sdk_windows.sh CARPETA_SDK_ORIGEN CARPETA_DESTINO
set -euo pipefail
origen=$1
destino=$2

for necesario in sdk-windows-x86_64.tar.xz qpdf-windows-x86_64.tar.xz toolchain-mingw64.cmake; do
    if [[ ! -f "$origen/$necesario" ]]; then
        echo "Falta $origen/$necesario: el SDK de Windows no está donde se espera (SDK_WINDOWS=$origen)." >&2
        exit 1
    fi
done

marca="$destino/.extraido"
if [[ -f "$marca" && "$marca" -nt "$origen/sdk-windows-x86_64.tar.xz" && "$marca" -nt "$origen/qpdf-windows-x86_64.tar.xz" ]]; then
    exit 0
fi
echo "Extrayendo el SDK de Windows en $destino ..."
rm -rf "$destino"
mkdir -p "$destino"
tar -C "$destino" -xJf "$origen/sdk-windows-x86_64.tar.xz"
tar -C "$destino" -xJf "$origen/qpdf-windows-x86_64.tar.xz"
cp "$origen/toolchain-mingw64.cmake" "$destino/"
touch "$marca"
