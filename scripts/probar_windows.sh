#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Corre todas las pruebas de la compilación de Windows bajo wine64, en un prefijo
# nuevo con Carlito en el lugar de Calibri y sin servidor gráfico; antes mira los
# manifiestos de los programas y, después, prueba el instalador.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
compilacion_windows="$raiz/build-windows"
source "$raiz/scripts/entorno_wine.sh"

for orden in wine wineboot winepath wineserver; do
    command -v "$orden" > /dev/null || { echo "Falta $orden: instale wine64 (make dependencias-windows)." >&2; exit 1; }
done
[[ -d "$compilacion_windows/sdk/qt" ]] || { echo "Falta el SDK extraído: corra make windows." >&2; exit 1; }

echo "Preparando un prefijo de wine nuevo en $WINEPREFIX ..."
wineserver -k 2> /dev/null || true
rm -rf "$WINEPREFIX"
wineboot -i > /dev/null 2>&1
# Sin X: el controlador nulo deja a Qt crear sus ventanas ocultas de mensajes.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
# Las métricas para las que está hecha la ventana: Carlito en lugar de Calibri.
fuentes="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fuentes"
cp /usr/share/fonts/truetype/crosextra/Carlito-*.ttf "$fuentes/"
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Calibri /d Carlito /f > /dev/null 2>&1
# Poppler dibuja las fuentes estándar de PDF que no van incrustadas (Helvetica, Courier,
# Times) con arial.ttf, cour.ttf y times.ttf, que tiene todo Windows: aquí, las
# Liberation, de las mismas medidas.
liberation=/usr/share/fonts/truetype/liberation
for familia in Sans:arial Mono:cour Serif:times; do
    for estilo in Regular: Bold:bd Italic:i BoldItalic:bi; do
        cp "$liberation/Liberation${familia%%:*}-${estilo%%:*}.ttf" "$fuentes/${familia#*:}${estilo#*:}.ttf"
    done
done
wineserver -w
# La plataforma offscreen de Windows busca sus fuentes junto a Qt, no en el prefijo.
mkdir -p "$compilacion_windows/sdk/qt/lib/fonts"
cp /usr/share/fonts/truetype/crosextra/Carlito-*.ttf "$compilacion_windows/sdk/qt/lib/fonts/"

cd "$raiz"
estado=0
bash "$raiz/scripts/comprobar_manifiestos.sh" "$compilacion_windows" || estado=1
ctest --preset windows || estado=$?
wineserver -k 2> /dev/null || true
bash "$raiz/scripts/probar_instalador_windows.sh" || estado=1
exit "$estado"
