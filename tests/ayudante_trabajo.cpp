// Corre un trabajo entero sobre CARPETA con GS como Ghostscript, como lo haría la
// ventana, y atiende las señales de cierre igual que ella: cancela y termina.
#include "cancelacion.h"
#include "senales_cierre.h"
#include "trabajo.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() != 3) {
        escribir_error_estandar(QStringLiteral("Uso: ayudante_trabajo CARPETA GS"));
        return 2;
    }
    Cancelacion cancelacion;
    SenalesCierre senales;
    QObject::connect(&senales, &SenalesCierre::recibida, &cancelacion, &Cancelacion::solicitar);

    OperacionesTrabajo operaciones;
    operaciones.establecer_estado_label = [](const QString& texto) { escribir_salida_estandar(texto); };
    operaciones.establecer_estado_progressbar = [](double) {};
    operaciones.mostrar_error = [](const QString& mensaje) { escribir_salida_estandar(mensaje); };
    const PerfilPlataforma perfil{QStringLiteral("/"), argumentos[2]};
    const auto resultado = ejecutar_trabajo(argumentos[1], perfil, operaciones, cancelacion);
    if (!resultado)
        return 1;
    return resultado->cancelado ? 3 : 0;
}
