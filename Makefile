# Dos órdenes: "make run" abre la ventana y "make test" corre todas las pruebas.
.PHONY: run test dependencias compilar bench paquete

dependencias:
	bash scripts/instalar_dependencias.sh

compilar: dependencias
	cmake --preset default
	cmake --build --preset default

run: compilar
	./build/ui/quelmar

test: compilar
	ctest --preset default

bench: compilar
	bash bench/comparar.sh

paquete: compilar
	cd build && cpack -G DEB
