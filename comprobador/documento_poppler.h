// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vista_sin_perfil.h"

#include <poppler-document.h>

#include <QString>

#include <memory>

// Un PDF abierto con Poppler y, si se leyó en memoria, sus bytes: un documento de
// Poppler no se puede usar desde dos hilos a la vez, pero de los mismos bytes se abren
// otros, uno por hilo, sin copiarlos.
struct DocumentoPoppler {
    std::shared_ptr<const poppler::byte_array> bytes;  // nada si se lee del disco
    std::unique_ptr<poppler::document> documento;      // nada si no se abre o pide contraseña
};

// Con un perfil, sin él (ver vista_sin_perfil.h); si así no se abre, como está. De
// memoria si cabe (ver bytes_en_memoria.h).
DocumentoPoppler abrir_con_poppler(const QString& ruta, const PerfilDeSalida* sin_perfil = nullptr);

// Otro documento de los mismos bytes, para otro hilo; nada si no se leyó en memoria.
// Los bytes deben vivir más que él.
std::unique_ptr<poppler::document> abrir_otra_vez(const DocumentoPoppler& abierto);
