// SPDX-License-Identifier: GPL-3.0-or-later
// Corre un trabajo entero sobre CARPETA con GS como Ghostscript, COMPROBADOR y REDUCTOR, como lo
// haría la ventana, y atiende las señales de cierre igual que ella: cancela y termina.
#include "consola.h"
#include "operaciones_consola.h"
#include "perfil_plataforma.h"
#include "senales_cierre.h"
#include "trabajo.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() != 5) {
        escribir_error_estandar(QStringLiteral("Uso: ayudante_trabajo CARPETA GS COMPROBADOR REDUCTOR"));
        return 2;
    }
    OperacionesConsola operaciones;
    Cancelacion cancelacion;
    SenalesCierre senales;
    QObject::connect(&senales, &SenalesCierre::recibida, &cancelacion, &Cancelacion::solicitar);
    const LineaTexto callado = [](const QString&) {};
    const PerfilPlataforma perfil =
        crear_perfil_plataforma(obtener_nombre_sistema(),
                                {.ghostscript = argumentos[2], .comprobador = argumentos[3], .reductor = argumentos[4]},
                                callado, callado)
            .value();
    const auto resultado = ejecutar_trabajo(argumentos[1], perfil, operaciones, cancelacion);
    if (!resultado)
        return 1;
    return resultado->cancelado ? 3 : 0;
}
