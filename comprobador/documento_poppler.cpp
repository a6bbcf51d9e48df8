// SPDX-License-Identifier: GPL-3.0-or-later
#include "documento_poppler.h"

#include "bytes_en_memoria.h"

#include <optional>

namespace {
// Sin copiar los bytes; nada si Poppler no lo abre o pide contraseña.
std::unique_ptr<poppler::document> abrir_bytes(const poppler::byte_array& bytes)
{
    std::unique_ptr<poppler::document> documento(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (documento && documento->is_locked())
        return nullptr;
    return documento;
}

DocumentoPoppler abrir_de_memoria(poppler::byte_array bytes)
{
    DocumentoPoppler abierto;
    abierto.bytes = std::make_shared<const poppler::byte_array>(std::move(bytes));
    abierto.documento = abrir_bytes(*abierto.bytes);
    return abierto;
}
}

DocumentoPoppler abrir_con_poppler(const QString& ruta, const PerfilDeSalida* sin_perfil)
{
    if (sin_perfil) {
        if (std::optional<poppler::byte_array> bytes = bytes_sin_perfil(ruta, *sin_perfil)) {
            DocumentoPoppler abierto = abrir_de_memoria(std::move(*bytes));
            if (abierto.documento)
                return abierto;
        }
    }
    // Lo que Poppler no abre de memoria tampoco lo abre del disco: solo se lee de allí lo
    // que no cabe.
    if (std::optional<poppler::byte_array> bytes = leer_en_memoria(ruta))
        return abrir_de_memoria(std::move(*bytes));
    DocumentoPoppler abierto;
    abierto.documento.reset(poppler::document::load_from_file(ruta.toUtf8().toStdString()));
    if (abierto.documento && abierto.documento->is_locked())
        abierto.documento.reset();
    return abierto;
}

std::unique_ptr<poppler::document> abrir_otra_vez(const DocumentoPoppler& abierto)
{
    return abierto.bytes ? abrir_bytes(*abierto.bytes) : nullptr;
}
