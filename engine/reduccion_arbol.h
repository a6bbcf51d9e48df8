#pragma once

#include "operaciones.h"
#include "perfil_plataforma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Cancelacion;

struct ArchivoNoEscrito {
    QString ruta;
    QString motivo;
};

// Lo que pasó en una reducción: nada se da por bueno sin estar en esta cuenta.
struct ResultadoReduccion {
    QStringList sin_reducir;              // copiados sin cambios porque Ghostscript falló
    QList<ArchivoNoEscrito> sin_escribir; // sin copia en el destino
    bool cancelado = false;
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;
};

// Copia el árbol de dir_origen en dir_destino pasando cada archivo por Ghostscript.
// No da nada (tras la caja de error) si Ghostscript no se puede lanzar o si el
// destino no se puede crear; en ese caso no se escribe nada.
std::optional<ResultadoReduccion> reducir_archivos_pdf(const QString& dir_destino, const QString& dir_origen,
                                                       int contador, const PerfilPlataforma& perfil,
                                                       const OperacionesTrabajo& operaciones,
                                                       Cancelacion& cancelacion);
