// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Lo que la ventana pide al escritorio. Las pruebas ponen aquí sus propias respuestas.
struct PuertasEscritorio {
    // El selector de carpetas; vacío si se canceló.
    std::function<QString()> elegir_carpeta;
    // Abre una carpeta en el explorador de archivos; falso si no se pudo.
    std::function<bool(const QString& carpeta)> abrir_carpeta;
    // Caja modal con un icono, un botón Aceptar y el mensaje, con el nombre del programa
    // por título; el detalle, si lo hay, va tras el botón «Mostrar detalles…».
    std::function<void(QMessageBox::Icon icono, const QString& mensaje, const QString& detalle)> mostrar_mensaje;
};

PuertasEscritorio crear_puertas_escritorio(QWidget* ventana);
