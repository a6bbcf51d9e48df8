// SPDX-License-Identifier: GPL-3.0-or-later
// Escribe en una carpeta los PDF nacidos digitales de las pruebas (hechos con libqpdf),
// para medir el aspecto también sobre ellos: escribir_muestras CARPETA
#include "pdf_prueba.h"
#include "pdf_rasgos.h"
#include "perfil_de_salida.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
// Succeeds only if the file opens and every byte is written. A short write counts as a failure.
bool guardar(const QString& ruta, const QByteArray& contenido)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) && archivo.write(contenido) == contenido.size();
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("Uso: escribir_muestras CARPETA\n", stderr);
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    // con_foto enables only the photo. informe copies it and adds nota and datos. enlaces starts
    // from the default features.
    Rasgos con_foto;
    con_foto.foto = true;
    Rasgos informe = con_foto;
    informe.nota = informe.datos = true;
    Rasgos enlaces;
    enlaces.enlace_con_nombre = enlaces.marcadores = true;
    // The && chain stops at the first failed save: later samples are not written and the exit code
    // is 1. con_foto is used directly for three files: plain, with an RGB output profile, and with
    // the rectangulo_negro alteration.
    const bool bien = guardar(carpeta.filePath("rasgos_sin_foto.pdf"), crear_pdf_con_rasgos(Rasgos{}))
                      && guardar(carpeta.filePath("rasgos_foto.pdf"), crear_pdf_con_rasgos(con_foto))
                      && guardar(carpeta.filePath("rasgos_foto_perfil.pdf"),
                                 con_perfil_de_salida(crear_pdf_con_rasgos(con_foto), crear_perfil_icc_rgb()))
                      && guardar(carpeta.filePath("rasgos_informe.pdf"), crear_pdf_con_rasgos(informe))
                      && guardar(carpeta.filePath("rasgos_enlaces.pdf"), crear_pdf_con_rasgos(enlaces))
                      && guardar(carpeta.filePath("figuras_3_paginas.pdf"), crear_pdf_de_paginas(3))
                      && guardar(carpeta.filePath("rasgos_foto__tapada.pdf"),
                                 crear_pdf_con_rasgos(con_foto, Alteracion::rectangulo_negro));
    return bien ? 0 : 1;
}
