// SPDX-License-Identifier: GPL-3.0-or-later
#include "perfil_prueba.h"

#include "rutas.h"

#include <QCoreApplication>
#include <QDir>

PerfilPlataforma obtener_perfil_prueba()
{
    const QString carpeta = QCoreApplication::applicationDirPath();
    PerfilPlataforma perfil = obtener_perfil_para_sistema(obtener_nombre_sistema()).value();
    if (obtener_reglas_windows()) {
        perfil.nombre_gs = QDir::toNativeSeparators(QDir(carpeta).filePath(QDir::fromNativeSeparators(perfil.nombre_gs)));
        perfil.ruta_comprobador = obtener_ruta_comprobador(carpeta);
        perfil.ruta_reductor = obtener_ruta_reductor(carpeta);
    } else {
        perfil.ruta_comprobador = QStringLiteral(QUELMAR_COMPROBADOR);
        perfil.ruta_reductor = QStringLiteral(QUELMAR_REDUCTOR);
    }
    return perfil;
}

QString ruta_en(const QString& carpeta, const QString& relativa)
{
    const QString separador = obtener_perfil_prueba().separador;
    return unir_ruta(carpeta, QString(relativa).replace(QLatin1Char('/'), separador), separador);
}
