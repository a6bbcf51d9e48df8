// SPDX-License-Identifier: GPL-3.0-or-later
#include "puertas_escritorio.h"

#include "avisos_sistema.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

PuertasEscritorio crear_puertas_escritorio(QWidget* ventana)
{
    PuertasEscritorio puertas;
    // getExistingDirectory returns an empty string when the dialog is cancelled.
    puertas.elegir_carpeta = [ventana] { return QFileDialog::getExistingDirectory(ventana); };
    puertas.abrir_carpeta = [](const QString& carpeta) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta));
    };
    // The box is modal over the window, with an empty title.
    puertas.mostrar_mensaje = [ventana](QMessageBox::Icon icono, const QString& mensaje, const QString& detalle) {
        QMessageBox caja(icono, QString(), mensaje, QMessageBox::Ok, ventana);
        // The details button appears only when detalle is not empty.
        if (!detalle.isEmpty())
            caja.setDetailedText(detalle);
        caja.exec();
    };
    // Asks the window manager to flag the window.
    puertas.pedir_atencion = [ventana] { QApplication::alert(ventana); };
    poner_avisos_del_sistema(puertas, *ventana);
    return puertas;
}
