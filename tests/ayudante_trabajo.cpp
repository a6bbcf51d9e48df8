// SPDX-License-Identifier: GPL-3.0-or-later
// Corre un trabajo entero sobre CARPETA con GS como Ghostscript, como lo haría la
// ventana, y atiende las señales de cierre igual que ella: cancela y termina.
#include "cancelacion.h"
#include "senales_cierre.h"
#include "trabajo.h"

#include <QCoreApplication>

namespace {
class OperacionesAyudante : public OperacionesTrabajo {
public:
    void establecer_estado_label(const QString& texto) override { escribir_salida_estandar(texto); }
    void establecer_estado_progressbar(double) override {}
    void mostrar_error(const QString& mensaje) override { escribir_salida_estandar(mensaje); }
    void escribir_consola(const QString& linea) override { escribir_salida_estandar(linea); }
    void escribir_consola_error(const QString& linea) override { escribir_error_estandar(linea); }
    Cancelacion& cancelacion() override { return cancelacion_; }

private:
    Cancelacion cancelacion_;
};
}

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList argumentos = aplicacion.arguments();
    if (argumentos.size() != 3) {
        escribir_error_estandar(QStringLiteral("Uso: ayudante_trabajo CARPETA GS"));
        return 2;
    }
    OperacionesAyudante operaciones;
    SenalesCierre senales;
    QObject::connect(&senales, &SenalesCierre::recibida, &operaciones.cancelacion(), &Cancelacion::solicitar);
    const PerfilPlataforma perfil{QStringLiteral("/"), argumentos[2]};
    const auto resultado = ejecutar_trabajo(argumentos[1], perfil, operaciones);
    if (!resultado)
        return 1;
    return resultado->cancelado ? 3 : 0;
}
