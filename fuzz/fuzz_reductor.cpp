// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: el reductor de imágenes entero, de la lectura a la escritura.
#include "archivo_de_entrada.h"
#include "reductor.h"

#include <QFile>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    const QString ruta = escribir_entrada(datos, tamano, "reductor");
    std::string origen = ruta.toStdString();
    std::string salida = origen + ".salida.pdf";
    char programa[] = "quelmar-reductor";
    char* argumentos[] = {programa, origen.data(), salida.data(), nullptr};
    ejecutar_reductor(3, argumentos);
    QFile::remove(QString::fromStdString(salida));
    return 0;
}
