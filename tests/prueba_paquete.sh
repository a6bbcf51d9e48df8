#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Hace el paquete Debian, lo desempaqueta en una raíz temporal, valida su entrada de
# escritorio y arranca el programa instalado desde una carpeta cualquiera.
set -euo pipefail
compilacion=$1
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT

cpack -G DEB --config "$compilacion/CPackConfig.cmake" -B "$temporal/paquete" > /dev/null
paquete=$(ls "$temporal"/paquete/quelmar_*.deb)
# Se lee el campo entero antes de buscar en él: un grep que acaba pronto no debe romper la tubería.
dependencias=$(dpkg-deb -f "$paquete" Depends)
for necesaria in ghostscript libqpdf libpoppler-cpp libjpeg62-turbo poppler-data xdg-utils; do
    [[ "$dependencias" == *"$necesaria"* ]] || { echo "El paquete no depende de $necesaria: $dependencias" >&2; exit 1; }
done
dpkg-deb -x "$paquete" "$temporal/raiz"
[[ -x "$temporal/raiz/usr/lib/quelmar/quelmar-comprobador" ]] || { echo "Falta el comprobador junto al programa." >&2; exit 1; }
[[ -x "$temporal/raiz/usr/lib/quelmar/quelmar-reductor" ]] || { echo "Falta el reductor junto al programa." >&2; exit 1; }

entrada="$temporal/raiz/usr/share/applications/quelmar.desktop"
# Sin avisos ni pistas: la entrada está como la quieren los escritorios.
validacion=$(desktop-file-validate "$entrada" 2>&1 || true)
[[ -z "$validacion" ]] || { echo "La entrada de escritorio no valida: $validacion" >&2; exit 1; }
grep -q '^Path=' "$entrada" && { echo "La entrada fija una carpeta de trabajo." >&2; exit 1; }
for icono in scalable/apps/quelmar.svg 48x48/apps/quelmar.png 64x64/apps/quelmar.png 128x128/apps/quelmar.png \
             256x256/apps/quelmar.png; do
    [[ -f "$temporal/raiz/usr/share/icons/hicolor/$icono" ]] || { echo "Falta el icono $icono." >&2; exit 1; }
done
[[ $(sed -n 's/^Exec=//p' "$entrada") == quelmar ]] || { echo "La entrada no arranca la orden quelmar." >&2; exit 1; }
[[ -L "$temporal/raiz/usr/bin/quelmar" && -x "$temporal/raiz/usr/bin/quelmar" ]] \
    || { echo "Falta la orden /usr/bin/quelmar." >&2; exit 1; }

appstreamcli validate --no-net --explain "$temporal/raiz/usr/share/metainfo/io.github.quelmar.Quelmar.metainfo.xml" > "$temporal/appstream" 2>&1 \
    || { cat "$temporal/appstream" >&2; echo "La ficha AppStream no valida." >&2; exit 1; }

# lintian sin errores ni avisos. Quedan, y se aceptan, estas marcas de detalle (P:):
# image-file-in-usr-lib, porque las imágenes van junto al programa, que las busca
# primero bajo su carpeta de trabajo.
informe_lintian=$(lintian --fail-on error,warning "$paquete" 2>&1) \
    || { echo "lintian: $informe_lintian" >&2; exit 1; }

# Desde una carpeta cualquiera, sin images/: el programa usa las suyas.
mkdir -m 700 "$temporal/xdg" "$temporal/otra"
cd "$temporal/otra"
XDG_RUNTIME_DIR="$temporal/xdg" QT_QPA_PLATFORM=offscreen "$temporal/raiz/usr/bin/quelmar" \
    > "$temporal/salida" 2> "$temporal/errores" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2> /dev/null; then
    echo "El programa instalado terminó antes de tiempo:" >&2
    cat "$temporal/errores" >&2
    exit 1
fi
kill "$pid"
wait "$pid" 2> /dev/null || true

salida=$(cat "$temporal/salida")
if [[ "$salida" != "Sistema operativo detectado: Linux." ]]; then
    echo "Salida inesperada: $salida" >&2
    exit 1
fi
if [[ -s "$temporal/errores" ]]; then
    echo "El programa instalado escribió errores:" >&2
    cat "$temporal/errores" >&2
    exit 1
fi
echo "Paquete correcto: $(basename "$paquete")"
