#pragma once

#include <QString>

class Cancelacion;

enum class DesenlaceArchivo {
    reducido,     // queda lo que escribió Ghostscript
    conservado,   // Ghostscript no lo hizo más pequeño: se copió el original
    sin_reducir,  // Ghostscript falló: se copió el original sin cambios
    sin_escribir, // no quedó nada en la ruta de salida
    cancelado,    // se canceló mientras Ghostscript trabajaba
};

struct ResultadoArchivo {
    DesenlaceArchivo desenlace = DesenlaceArchivo::sin_escribir;
    QString motivo;  // solo con sin_escribir
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;
};

struct ArchivoAReducir {
    QString ruta_entrada;
    QString ruta_salida;
    QString carpeta_destino;  // donde se crea el archivo temporal
    QString separador;
};

// Ghostscript escribe en un temporal de la carpeta de destino; solo un resultado
// correcto y más pequeño sustituye a la salida. En otro caso se copia el original.
// Nunca queda un archivo a medio escribir en la ruta de salida.
ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const QString& nombre_gs,
                                 Cancelacion& cancelacion);
