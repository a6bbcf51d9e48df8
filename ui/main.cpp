// SPDX-License-Identifier: GPL-3.0-or-later
#include "aplicacion.h"
#include "consola.h"
#include "flujo_pasos.h"
#include "perfil_plataforma.h"
#include "puertas_escritorio.h"
#include "senales_cierre.h"
#include "ventana_principal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    // The application is prepared before any window is built.
    preparar_aplicacion(aplicacion);

    VentanaPrincipal ventana;
    // The window's root is the parent of every dialog the doors open.
    const PuertasEscritorio puertas = crear_puertas_escritorio(&ventana.root);
    const auto perfil = crear_perfil_plataforma(
        obtener_nombre_sistema(), {.carpeta_programa = QCoreApplication::applicationDirPath()},
        escribir_salida_estandar,
        [&](const QString& mensaje) { puertas.mostrar_mensaje(QMessageBox::Critical, mensaje, QString()); });
    // When the profile can't be built its error has already gone to a critical message box, and
    // the program exits with 1 before showing the window.
    if (!perfil)
        return 1;
    // flujo lives on main's stack, so it outlasts exec().
    FlujoPasos flujo(ventana, *perfil, puertas);
    // Una señal de cierre hace lo mismo que cerrar la ventana: cancela y limpia primero.
    SenalesCierre senales;
    QObject::connect(&senales, &SenalesCierre::recibida, &ventana.root, &QWidget::close);
    ventana.root.show();
    return aplicacion.exec();
}
