// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ejecucion_gs.h"

#include <QString>

class Cancelacion;

enum class DesenlaceArchivo {
    reducido,     // queda lo que escribió Ghostscript
    copiado,      // no es un PDF, o Ghostscript no lo hizo más pequeño: se copió el original
    protegido,    // cifrado, firmado o con formulario: se copió el original sin pasar por Ghostscript
    sin_reducir,  // Ghostscript falló, tardó demasiado o dio un resultado incompleto: se copió el original
    sin_escribir, // no quedó nada en la ruta de salida
    sin_espacio,  // el disco del destino se llenó: no quedó nada y hay que parar
    cancelado,    // se canceló mientras Ghostscript trabajaba
};

struct ResultadoArchivo {
    DesenlaceArchivo desenlace = DesenlaceArchivo::sin_escribir;
    QString motivo;  // solo con sin_escribir y sin_espacio
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;
};

struct ArchivoAReducir {
    QString ruta_entrada;
    QString ruta_salida;
    QString carpeta_destino;  // donde se crea el archivo temporal
    QString separador;
};

// Solo un PDF va a Ghostscript, y solo un resultado completo, fiel y más pequeño
// sustituye a la salida; en otro caso se copia el original. Todo se escribe antes
// en un temporal de la carpeta de destino: nunca queda un archivo a medias.
ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const QString& nombre_gs,
                                 Cancelacion& cancelacion, const LimiteGhostscript& limite);
