#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copia un .exe y pone en la copia un manifiesto, con quelmar-poner-manifiesto.exe
# bajo wine, en un prefijo propio de la compilación (las pruebas rehacen el suyo).
# Uso: poner_manifiesto.sh HERRAMIENTA.exe ORIGEN.exe COPIA.exe MANIFIESTO
set -euo pipefail
herramienta=$1
origen=$2
copia=$3
manifiesto=$4
compilacion_windows=$(cd "$(dirname "$herramienta")" && pwd)
source "$(dirname "$0")/entorno_wine.sh"
export WINEPREFIX="$compilacion_windows/wine-compilacion"
command -v wine > /dev/null || { echo "Falta wine: instale wine64 (make dependencias-windows)." >&2; exit 1; }
mkdir -p "$(dirname "$copia")"
temporal="$copia.temporal"
cp "$origen" "$temporal"
wine "$herramienta" "$(winepath -w "$temporal")" "$(winepath -w "$manifiesto")"
wineserver -w
mv "$temporal" "$copia"
