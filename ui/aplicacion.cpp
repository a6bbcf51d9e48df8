// SPDX-License-Identifier: GPL-3.0-or-later
#include "aplicacion.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

void preparar_aplicacion(QApplication& aplicacion)
{
    // Las cajas llevan el nombre del programa por título, y el escritorio lo une a su entrada.
    QApplication::setApplicationDisplayName(QStringLiteral("Quelmar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quelmar"));
    QIcon icono;
    icono.addFile(QStringLiteral(":/instalacion/iconos/quelmar-48.png"));
    icono.addFile(QStringLiteral(":/instalacion/iconos/quelmar-256.png"));
    QApplication::setWindowIcon(icono);

    // Claro siempre, sea cual sea el tema del escritorio.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());

    // Los textos de Qt del sistema; en Windows van junto al programa, en translations\.
    auto* traductor = new QTranslator(&aplicacion);
    for (const QString& carpeta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"), carpeta)) {
            QApplication::installTranslator(traductor);
            return;
        }
    }
}
