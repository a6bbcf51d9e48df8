# SPDX-License-Identifier: GPL-3.0-or-later
# Dos órdenes: "make run" abre la ventana y "make test" corre todas las pruebas, las
# de Linux y después las de Windows. "make test-linux" y "make test-windows" corren
# cada mitad; "make windows" compila con mingw-w64 contra el SDK.
.PHONY: run test test-linux dependencias compilar bench paquete dependencias-windows windows test-windows paquete-windows \
	test-sanitizadores fuzz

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

# Las pruebas de Linux, después las del comprobador y el reductor con AddressSanitizer
# y UBSan, y una pasada corta de cada fuzzer.
test-linux: compilar
	ctest --preset default
	$(MAKE) test-sanitizadores
	$(MAKE) fuzz FUZZ_SEGUNDOS=30

test-sanitizadores: dependencias
	cmake --preset sanitizadores
	cmake --build --preset sanitizadores
	ctest --preset sanitizadores

# Los fuzzers de fuzz/, cada uno FUZZ_SEGUNDOS segundos (ver fuzz/correr.sh).
FUZZ_SEGUNDOS ?= 60
fuzz: dependencias
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash fuzz/correr.sh build-fuzz $(FUZZ_SEGUNDOS)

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
