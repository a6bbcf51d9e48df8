# SPDX-License-Identifier: GPL-3.0-or-later
# Dos órdenes: "make run" abre la ventana y "make test" corre todas las pruebas, las
# de Linux y después las de Windows. "make test-linux" y "make test-windows" corren
# cada mitad; "make windows" compila con mingw-w64 contra el SDK.
.PHONY: run test test-linux dependencias compilar bench paquete dependencias-windows windows test-windows paquete-windows

# Donde está el SDK de Windows (sus tarballs y el fichero de cadena de herramientas).
SDK_WINDOWS ?= ../shared/windows

dependencias:
	bash scripts/instalar_dependencias.sh

compilar: dependencias
	cmake --preset default
	cmake --build --preset default

run: compilar
	bash scripts/arrancar.sh ./build/ui/quelmar

# Un cambio vale cuando pasa en los dos sistemas: por eso "test" corre las dos mitades.
test: test-linux
	$(MAKE) test-windows

test-linux: compilar
	ctest --preset default

bench: compilar
	bash bench/comparar.sh

paquete: compilar
	cd build && cpack -G DEB

dependencias-windows:
	bash scripts/instalar_dependencias.sh windows

windows: dependencias-windows
	bash scripts/preparar_sdk_windows.sh "$(SDK_WINDOWS)" build-windows/sdk
	cmake --preset windows
	cmake --build --preset windows

test-windows: paquete-windows
	bash scripts/probar_windows.sh

paquete-windows: windows
	cd build-windows && cpack -G NSIS && cpack -G ZIP
