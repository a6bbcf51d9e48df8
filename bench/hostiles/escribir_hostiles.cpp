// SPDX-License-Identifier: GPL-3.0-or-later
// Escribe en CARPETA los PDF hostiles de las pruebas (tests/soporte/pdf_imagenes.h),
// para medir lo que cuestan a cada hijo con medir_hostiles.sh.
#include "arbol_prueba.h"
#include "pdf_imagenes.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <utility>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fputs("Uso: escribir_hostiles CARPETA\n", stderr);
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, PdfHostil> hostiles[] = {
        {"contenido_bomba", PdfHostil::contenido_bomba},
        {"adjunto_bomba", PdfHostil::adjunto_bomba},
        {"xmp_bomba", PdfHostil::xmp_bomba},
        {"escala_no_finita", PdfHostil::escala_no_finita},
        {"formularios_costosos", PdfHostil::formularios_costosos},
    };
    for (const auto& [nombre, clase] : hostiles)
        escribir_archivo(carpeta.filePath(QString::fromLatin1(nombre) + ".pdf"), crear_pdf_hostil(clase));
    return 0;
}
