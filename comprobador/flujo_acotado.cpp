// SPDX-License-Identifier: GPL-3.0-or-later
#include "flujo_acotado.h"

#include <qpdf/Pipeline.hh>

#include <exception>
#include <new>

namespace {
// Se lanza al pasar del tope: libqpdf deja de descomprimir en ese momento.
struct PasaDelTope {};

class CadenaAcotada : public Pipeline {
public:
    CadenaAcotada(std::string& destino, std::size_t maximo)
        : Pipeline("acotado", nullptr), destino_(destino), maximo_(maximo)
    {
    }
    void write(unsigned char const* datos, size_t tamano) override
    {
        if (tamano > maximo_ - destino_.size())
            throw PasaDelTope();
        destino_.append(reinterpret_cast<const char*>(datos), tamano);
    }
    void finish() override {}

private:
    std::string& destino_;
    const std::size_t maximo_;
};
}

std::optional<std::string> leer_flujo_acotado(QPDFObjectHandle flujo, std::size_t maximo)
{
    if (!flujo.isStream())
        return std::nullopt;
    std::string datos;
    CadenaAcotada destino(datos, maximo);
    try {
        // Sin avisos ni reintentos: un flujo que no se puede deshacer no vale aquí, ni
        // uno con filtros que libqpdf no sabe quitar.
        bool filtrado = false;
        if (!flujo.pipeStreamData(&destino, &filtrado, 0, qpdf_dl_generalized, true, false) || !filtrado)
            return std::nullopt;
    } catch (const PasaDelTope&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // Quedarse sin memoria no es un flujo dañado: lo dice quien llama.
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return datos;
}
