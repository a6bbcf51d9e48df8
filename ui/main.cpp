#include "consola.h"
#include "flujo_pasos.h"
#include "perfil_plataforma.h"
#include "puertas_escritorio.h"
#include "ventana_principal.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    // Aspecto claro y fijo, sea cual sea el tema del escritorio.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication aplicacion(argc, argv);
    QApplication::setPalette(QApplication::style()->standardPalette());

    VentanaPrincipal ventana;
    const PuertasEscritorio puertas = crear_puertas_escritorio(&ventana.root);
    const auto perfil = obtener_separador_y_path_gs(
        obtener_nombre_sistema(), escribir_salida_estandar,
        [&](const QString& mensaje) { puertas.mostrar_mensaje(QMessageBox::Critical, mensaje); });
    if (!perfil)
        return 1;

    FlujoPasos flujo(ventana, *perfil, puertas);
    ventana.root.show();
    return aplicacion.exec();
}
