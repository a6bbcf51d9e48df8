// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <poppler-global.h>

#include <QByteArray>
#include <QString>

#include <optional>

// Poppler rehace el perfil de color del único OutputIntent de un PDF (el de todo PDF/A)
// cada vez que lee o dibuja una página: con los perfiles sRGB habituales, más que todo
// lo demás de la página. Dibujada en gris, la página sale igual sin él, píxel a píxel.
// Cuando el original y el resultado llevan el mismo perfil, los dos se leen sin él: se
// añade al final de los bytes leídos una actualización que quita /OutputIntents del
// catálogo, como la que deja un editor al guardar sin reescribir. El archivo no se toca.
struct PerfilDeSalida {
    QByteArray huella;         // SHA-256 del DestOutputProfile, ya descomprimido
    QByteArray actualizacion;  // lo que se añade a los bytes del archivo para no verlo
    qint64 tamano_archivo = 0; // el de cuando se escribió la actualización
};

// El perfil del único OutputIntent de un PDF sin cifrar que libqpdf abre sin reparar
// nada; si no, nada.
std::optional<PerfilDeSalida> leer_perfil_de_salida(const QString& ruta);

// Los bytes del archivo con la actualización al final, para Poppler; nada si no se
// pueden leer, pasan del tamaño que se lee en memoria o el archivo cambió.
std::optional<poppler::byte_array> bytes_sin_perfil(const QString& ruta, const PerfilDeSalida& perfil);
