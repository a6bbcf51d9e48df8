// SPDX-License-Identifier: GPL-3.0-or-later
// Guarda una imagen de cada una de las tres páginas, para ver que un cambio del
// código no cambia nada en pantalla: "captura_paginas CARPETA" deja en ella
// pagina_1.png, pagina_2.png y pagina_3.png. Se corre con la plataforma offscreen.
#include "aplicacion.h"
#include "ventana_prueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
bool guardar(VentanaPrueba& prueba, const QString& carpeta, int numero)
{
    QApplication::processEvents();
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("pagina_%1.png").arg(numero));
    return prueba.ventana.root.grab().save(ruta);
}
}

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() != 2) {
        QTextStream(stderr) << "uso: captura_paginas CARPETA\n";
        return 2;
    }
    preparar_aplicacion(aplicacion);
    // Un árbol fijo de un solo archivo que no es PDF: la tercera página dice siempre lo mismo.
    QTemporaryDir base;
    const QString origen = QDir(base.path()).filePath(QStringLiteral("Informes"));
    QDir().mkpath(origen);
    QFile nota(QDir(origen).filePath(QStringLiteral("nota.txt")));
    if (!nota.open(QIODevice::WriteOnly) || nota.write(QByteArray(1000, 'a')) != 1000)
        return 1;
    nota.close();

    VentanaPrueba prueba;
    prueba.ventana.root.show();
    bool bien = guardar(prueba, argumentos[1], 1);
    // La ruta que se ve cambia con cada carpeta temporal: se muestra una fija.
    prueba.flujo->seleccionar_directorio(QStringLiteral("/srv/escaneos/Informes"));
    bien = guardar(prueba, argumentos[1], 2) && bien;
    prueba.flujo->seleccionar_directorio(origen);
    prueba.flujo->command_reducir();
    bien = guardar(prueba, argumentos[1], 3) && bien;
    return bien ? 0 : 1;
}
