// SPDX-License-Identifier: GPL-3.0-or-later
// Corre un trabajo entero sobre CARPETA con GS como Ghostscript y COMPROBADOR, como lo haría la
// ventana, y atiende las señales de cierre igual que ella: cancela y termina.
#include "consola.h"
#include "operaciones_consola.h"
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
    const PerfilPlataforma perfil{obtener_perfil_para_sistema(obtener_nombre_sistema()).value().separador,
                                  argumentos[2], argumentos[3], argumentos[4]};
    const auto resultado = ejecutar_trabajo(argumentos[1], perfil, operaciones, cancelacion);
    if (!resultado)
        return 1;
    return resultado->cancelado ? 3 : 0;
}
