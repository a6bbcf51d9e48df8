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
    preparar_aplicacion(aplicacion);

    VentanaPrincipal ventana;
    const PuertasEscritorio puertas = crear_puertas_escritorio(&ventana.root);
    const auto perfil = obtener_separador_y_path_gs(
        obtener_nombre_sistema(), escribir_salida_estandar,
        [&](const QString& mensaje) { puertas.mostrar_mensaje(QMessageBox::Critical, mensaje, QString()); });
    if (!perfil)
        return 1;

    PerfilPlataforma programas = resolver_ghostscript(*perfil, QCoreApplication::applicationDirPath());
    programas.ruta_comprobador = obtener_ruta_comprobador(QCoreApplication::applicationDirPath());
    programas.ruta_reductor = obtener_ruta_reductor(QCoreApplication::applicationDirPath());
    FlujoPasos flujo(ventana, programas, puertas);
    // Una señal de cierre hace lo mismo que cerrar la ventana: cancela y limpia primero.
    SenalesCierre senales;
    QObject::connect(&senales, &SenalesCierre::recibida, &ventana.root, &QWidget::close);
    ventana.root.show();
    return aplicacion.exec();
}
