#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prueba el instalador de Windows bajo wine: instala en silencio, comprueba la carpeta,
# el acceso directo y el registro, arranca el programa desde su carpeta bajo Xvfb
# (plataforma windows de verdad), guarda una captura y desinstala sin dejar nada.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
compilacion_windows="$raiz/build-windows"
source "$raiz/scripts/entorno_wine.sh"
unset WINEPATH

instalador=$(ls "$compilacion_windows"/quelmar-*-win64.exe 2> /dev/null | head -1)
[[ -n "$instalador" ]] || { echo "Falta el instalador: corra make paquete-windows." >&2; exit 1; }
[[ -d "$WINEPREFIX" ]] || { echo "Falta el prefijo de wine: lo prepara scripts/probar_windows.sh." >&2; exit 1; }

fallar() {
    echo "Instalador: $*" >&2
    exit 1
}

carpeta="$WINEPREFIX/drive_c/Quelmar"
rm -rf "$carpeta"
echo "Instalando $(basename "$instalador") en C:\\Quelmar ..."
wine "$instalador" /S '/D=C:\Quelmar' > /dev/null 2>&1
wineserver -w

for archivo in quelmar.exe quelmar-comprobador.exe quelmar-reductor.exe libpoppler-cpp-0.dll libpoppler-126.dll libfreetype.dll \
               libpng16.dll zlib1.dll libjpeg-62.dll libopenjp2.dll liblcms2-2.dll share/poppler/cMap/Adobe-GB1/UniGB-UCS2-H \
               licencias/poppler/poppler/COPYING Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll icuuc72.dll icudt72.dll qpdf29.dll \
               libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
               styles/qwindowsvistastyle.dll bin/gswin/gswin64c.exe translations/qtbase_es.qm \
               images/xeb.png images/seleccionar.png images/volver.png images/agregar.png images/fin.png \
               images/ormika.png licencias/ORIGEN.txt licencias/ghostscript-AGPL-3.0.txt Uninstall.exe; do
    [[ -f "$carpeta/$archivo" ]] || fallar "falta $archivo en C:\\Quelmar"
done
bash "$raiz/scripts/comprobar_manifiestos.sh" "$carpeta" || fallar "un programa instalado no declara rutas largas"
acceso=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Quelmar.lnk' | head -1)
[[ -n "$acceso" ]] || fallar "no hay acceso directo en el menú Inicio"
# El acceso directo lleva al programa y arranca en su carpeta («Iniciar en»).
strings -a "$acceso" | grep -qx 'C:\\Quelmar\\quelmar.exe' || fallar "el acceso directo no lleva a C:\\Quelmar\\quelmar.exe"
strings -a -el "$acceso" | grep -qx 'C:\\Quelmar' || fallar "el acceso directo no arranca en C:\\Quelmar"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelmar' > /dev/null 2>&1 \
    || wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelmar' > /dev/null 2>&1 \
    || fallar "el desinstalador no está en el registro"

# El comprobador instalado, solo con lo que trae la carpeta (sin WINEPATH): examina un
# PDF de nombre no ASCII, lo reduce el Ghostscript instalado y el comprobador lo da por fiel.
prueba="$WINEPREFIX/drive_c/prueba-comprobador"
rm -rf "$prueba"
mkdir -p "$prueba"
gs -q -sDEVICE=pdfwrite -o "$prueba/Año 五.pdf" \
    -c "/Times-Roman findfont 24 scalefont setfont 72 700 moveto (Hola mundo) show 0.5 setgray 72 72 400 400 rectfill showpage"
comprobar() {
    (cd "$carpeta" && wine quelmar-comprobador.exe "$@" 2> /dev/null | tr -d '\r' | head -1)
}
[[ "$(comprobar examinar 'C:\prueba-comprobador\Año 五.pdf')" == apto ]] || fallar "el comprobador instalado no examina"
(cd "$carpeta" && wine 'bin\gswin\gswin64c.exe' -sDEVICE=pdfwrite -dPDFSETTINGS=/ebook -dNOPAUSE -dBATCH -dQUIET \
    -dAutoRotatePages=/None '-sOutputFile=C:\prueba-comprobador\r.pdf' 'C:\prueba-comprobador\Año 五.pdf' > /dev/null 2>&1)
veredicto=$(comprobar comparar 'C:\prueba-comprobador\Año 五.pdf' 'C:\prueba-comprobador\r.pdf')
[[ "$veredicto" == fiel ]] || fallar "el comprobador instalado no da por fiel una reducción: $veredicto"
# El reductor instalado, con una foto a 300 ppp y rutas no ASCII: baja la foto y el
# comprobador da el resultado por fiel.
convert -size 1200x1200 plasma:fractal -quality 90 "$prueba/foto.jpg"
img2pdf --imgsize 300dpi "$prueba/foto.jpg" -o "$prueba/Foto ñ 五.pdf"
respuesta=$(cd "$carpeta" && wine quelmar-reductor.exe 'C:\prueba-comprobador\Foto ñ 五.pdf' \
    'C:\prueba-comprobador\Reducida ü.pdf' 2> /dev/null | tr -d '\r' | head -1)
[[ "$respuesta" == "$(printf 'reducido\t1\t1')" ]] || fallar "el reductor instalado no reduce: $respuesta"
veredicto=$(comprobar comparar 'C:\prueba-comprobador\Foto ñ 五.pdf' 'C:\prueba-comprobador\Reducida ü.pdf')
[[ "$veredicto" == fiel ]] || fallar "el comprobador instalado no da por fiel lo del reductor: $veredicto"
rm -rf "$prueba"

# Una ventana de verdad: servidor X propio y el controlador gráfico de wine.
wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f > /dev/null 2>&1 || true
pantalla=:77
Xvfb "$pantalla" -screen 0 1280x800x24 > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true' EXIT
sleep 1
(cd "$carpeta" && DISPLAY="$pantalla" wine quelmar.exe > /dev/null 2>&1) &
ventana=""
for _ in $(seq 1 60); do
    ventana=$(DISPLAY="$pantalla" xdotool search --name '^Quelmar$' 2> /dev/null | head -1 || true)
    [[ -n "$ventana" ]] && break
    sleep 0.5
done
[[ -n "$ventana" ]] || fallar "la ventana de Quelmar no apareció"
sleep 3
DISPLAY="$pantalla" xdotool search --name '^Quelmar$' > /dev/null || fallar "el programa se cerró solo"
DISPLAY="$pantalla" import -window root "$compilacion_windows/captura_windows.png"
wineserver -k 2> /dev/null || true
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1

echo "Desinstalando ..."
wine 'C:\Quelmar\Uninstall.exe' /S > /dev/null 2>&1
wineserver -w
[[ ! -e "$carpeta" ]] || fallar "quedó C:\\Quelmar tras desinstalar: $(find "$carpeta" | head -5)"
[[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Quelmar*' | head -1)" ]] || fallar "quedó el acceso directo"
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelmar' > /dev/null 2>&1; then
    fallar "quedó la entrada del registro"
fi
echo "Instalador correcto: $(basename "$instalador") ($(du -h "$instalador" | cut -f1)), captura en build-windows/captura_windows.png"
