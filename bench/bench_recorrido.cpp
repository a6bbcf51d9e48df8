// SPDX-License-Identifier: GPL-3.0-or-later
// Mide el recuento de PDF y el recorrido de un árbol de 100 000 entradas, sin Ghostscript.
#include "recorrido.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Folders are spread under 10 parents by c % 10, for example folder 23 goes in 3/23.
constexpr int carpetas = 1000;
constexpr int archivos_por_carpeta = 99;  // con su carpeta, 100 entradas por carpeta

bool crear_arbol(const QString& raiz)
{
    for (int c = 0; c < carpetas; ++c) {
        const QString carpeta = QStringLiteral("%1/%2/%3").arg(raiz).arg(c % 10).arg(c);
        if (!QDir().mkpath(carpeta))
            return false;
        for (int a = 0; a < archivos_por_carpeta; ++a) {
            // When a % 3 is nonzero the extension is pdf. Of the 99 files, 33 (a = 0, 3, …, 96)
            // are txt and 66 are pdf, which gives 66 000 PDFs in the tree.
            QFile archivo(QStringLiteral("%1/f%2.%3").arg(carpeta).arg(a).arg(a % 3 ? "pdf" : "txt"));
            // Opening for writing creates an empty file. The QFile closes it when the iteration
            // ends.
            if (!archivo.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}
}

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    QTemporaryDir temporal;
    const QString raiz = temporal.filePath(QStringLiteral("arbol"));
    if (!temporal.isValid() || !crear_arbol(raiz)) {
        std::fprintf(stderr, "No se pudo crear el árbol de prueba.\n");
        return 1;
    }

    QElapsedTimer reloj;
    reloj.start();
    // The count is timed on its own. total_ns covers both steps, so the traversal time is the
    // difference.
    const int contador = contar_archivos_pdf(raiz);
    const qint64 contar_ns = reloj.nsecsElapsed();
    qint64 archivos = 0;
    // Adds up the files of each visited folder and returns true for every folder. The second
    // member is left empty.
    recorrer_arbol(raiz, QStringLiteral("/"),
                   {[&](const CarpetaRecorrida& carpeta) {
                        archivos += carpeta.archivos.size();
                        return true;
                    },
                    {}});
    const qint64 total_ns = reloj.nsecsElapsed();

    // 1000 folders plus 99 000 files plus the 10 parent folders gives 100 010.
    std::printf("entradas: %d\n", carpetas * (archivos_por_carpeta + 1) + 10);
    std::printf("pdf_contados: %d\narchivos_recorridos: %lld\n", contador, static_cast<long long>(archivos));
    std::printf("segundos_recuento: %.3f\nsegundos_recorrido: %.3f\nsegundos_total: %.3f\n", contar_ns / 1e9,
                (total_ns - contar_ns) / 1e9, total_ns / 1e9);
    return 0;
}
