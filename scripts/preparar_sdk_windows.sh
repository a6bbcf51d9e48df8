#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Extrae una sola vez el SDK de Windows (Qt, ICU, Ghostscript, libqpdf y Poppler) en la
# carpeta de compilación, junto con su fichero de cadena de herramientas.
# Uso: preparar_sdk_windows.sh CARPETA_SDK_ORIGEN CARPETA_DESTINO
set -euo pipefail
origen=$1
destino=$2

tarballs=(sdk-windows-x86_64.tar.xz qpdf-windows-x86_64.tar.xz poppler-windows-x86_64.tar.xz)
for necesario in "${tarballs[@]}" toolchain-mingw64.cmake; do
    if [[ ! -f "$origen/$necesario" ]]; then
        echo "Falta $origen/$necesario: el SDK de Windows no está donde se espera (SDK_WINDOWS=$origen)." >&2
        exit 1
    fi
done

marca="$destino/.extraido"
al_dia=true
for tarball in "${tarballs[@]}"; do
    [[ -f "$marca" && "$marca" -nt "$origen/$tarball" ]] || al_dia=false
done
$al_dia && exit 0
echo "Extrayendo el SDK de Windows en $destino ..."
rm -rf "$destino"
mkdir -p "$destino"
for tarball in "${tarballs[@]}"; do
    tar -C "$destino" -xJf "$origen/$tarball"
done
cp "$origen/toolchain-mingw64.cmake" "$destino/"
touch "$marca"
