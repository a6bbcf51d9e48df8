// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desenlace.h"
#include "ejecucion_hijo.h"
#include "reductor.h"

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
    Camino camino = Camino::ghostscript;  // con reducido
};

struct ArchivoAReducir {
    QString ruta_entrada;
    QString ruta_salida;
    QString carpeta_destino;  // donde se crea el archivo temporal
    QString separador;
};

// Los dos caminos, en el orden en que se prueban.
struct Reductores {
    Reductor& ghostscript;
    Reductor& imagenes;
};

// Solo un PDF se reduce: primero con Ghostscript (salvo que el examen diga que
// perdería algo seguro) y, si su resultado no vale, reduciendo solo sus imágenes.
// Solo un resultado más pequeño que el comprobador da por fiel sustituye a la
// salida; en otro caso se copia el original. Todo se escribe antes en un temporal
// de la carpeta de destino: nunca queda un archivo a medias. Ghostscript tiene el
// límite de siempre, y todos los pasos de un archivo juntos, el doble.
ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const Reductores& reductores,
                                 ComprobadorVivo& comprobador, Cancelacion& cancelacion, const LimiteProceso& limite);
