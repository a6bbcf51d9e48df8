// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ejecucion_gs.h"
#include "operaciones.h"
#include "perfil_plataforma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ArchivoNoEscrito {
    QString ruta;
    QString motivo;
};

// Lo que pasó en una reducción: cada archivo del origen está en una sola lista.
struct ResultadoReduccion {
    QStringList reducidos;                // queda lo que escribió Ghostscript
    QStringList copiados;                 // sin cambios: no es un PDF, o no se hizo más pequeño
    QStringList protegidos;               // sin cambios: cifrado, firmado o con formulario
    QStringList sin_reducir;              // sin cambios porque Ghostscript falló
    QList<ArchivoNoEscrito> sin_escribir; // sin copia en el destino
    bool cancelado = false;
    bool sin_espacio = false;             // se paró porque el disco del destino se llenó
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;
};

// Copia el árbol de dir_origen en dir_destino pasando cada PDF por Ghostscript.
// No da nada (tras la caja de error) si Ghostscript no se puede lanzar, si el
// destino se solapa con el origen o si no se puede crear; entonces no se escribe
// nada. Si el disco se llena, muestra la caja de error y para.
std::optional<ResultadoReduccion> reducir_archivos_pdf(const QString& dir_destino, const QString& dir_origen,
                                                       int contador, const PerfilPlataforma& perfil,
                                                       OperacionesTrabajo& operaciones,
                                                       const LimiteGhostscript& limite = {});
