// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desenlace.h"
#include "ejecucion_hijo.h"

#include <QString>

class Cancelacion;
class ComprobadorVivo;

struct ResultadoArchivo {
    // Una parada no deja nada en la salida; con el disco lleno el archivo cuenta
    // además como no escrito.
    enum class Parada { ninguna, sin_espacio, cancelado };

    Desenlace desenlace = Desenlace::sin_escribir;
    QString motivo;
    Parada parada = Parada::ninguna;
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;
};

struct ArchivoAReducir {
    QString ruta_entrada;
    QString ruta_salida;
    QString carpeta_destino;  // donde se crea el archivo temporal
    QString separador;
};

// Solo un PDF va a Ghostscript, y solo un resultado más pequeño que el comprobador
// da por fiel sustituye a la salida; en otro caso se copia el original. Todo se
// escribe antes en un temporal de la carpeta de destino: nunca queda un archivo a medias.
ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const QString& nombre_gs,
                                 ComprobadorVivo& comprobador, Cancelacion& cancelacion, const LimiteProceso& limite);
