// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "avance_escritorio.h"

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
    // El avance donde el escritorio lo enseña fuera de la ventana. Sin quien lo
    // enseñe (sin bus de sesión, sin barra de tareas) no pasa nada.
    std::function<void(const AvanceEscritorio& avance)> mostrar_avance;
    // Una notificación del escritorio con el icono del programa; activarla trae la
    // ventana al frente. Sin servicio de notificaciones no pasa nada.
    std::function<void(const QString& titulo, const QString& texto)> notificar;
    // La ventana pide que se la mire: su botón parpadea o se resalta.
    std::function<void()> pedir_atencion;
};

PuertasEscritorio crear_puertas_escritorio(QWidget* ventana);
