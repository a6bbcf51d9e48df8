// SPDX-License-Identifier: GPL-3.0-or-later
#include "flujo_por_partes.h"

#include <qpdf/Pipeline.hh>

#include <exception>
#include <new>

namespace {
// Se lanza al pasar del tope: libqpdf deja de descomprimir en ese momento.
struct PasaDelTope {};

// Passes each decoded chunk on to `recibir` and keeps only a running count; the chunk that would
// go past `maximo_` throws before any of its bytes reach `recibir`.
class TrozosContados : public Pipeline {
public:
    TrozosContados(std::size_t maximo, const std::function<void(const char*, std::size_t)>& recibir)
        : Pipeline("por partes", nullptr), maximo_(maximo), recibir_(recibir)
    {
    }
    void write(unsigned char const* datos, size_t tamano) override
    {
        // Comparing against the remaining room cannot wrap, because `llevados_` never exceeds
        // `maximo_`. For example, with maximo 10 and 8 already passed, a chunk of 3 is larger than
        // the 2 left, so it throws.
        if (tamano > maximo_ - llevados_)
            throw PasaDelTope();
        llevados_ += tamano;
        recibir_(reinterpret_cast<const char*>(datos), tamano);
    }
    void finish() override {}

private:
    const std::size_t maximo_;
    std::size_t llevados_ = 0;
    // Held by reference, so the caller's function must outlive this pipeline.
    const std::function<void(const char*, std::size_t)>& recibir_;
};
}

FinFlujo pasar_flujo_por_partes(QPDFObjectHandle flujo, std::size_t maximo, qpdf_stream_decode_level_e nivel,
                                const std::function<void(const char*, std::size_t)>& recibir)
{
    if (!flujo.isStream())
        return FinFlujo::ilegible;
    TrozosContados destino(maximo, recibir);
    try {
        bool filtrado = false;
        if (!flujo.pipeStreamData(&destino, &filtrado, 0, nivel, true, false))
            return FinFlujo::ilegible;
        // With qpdf_dl_none no filter is asked to be removed, so an unset `filtrado` still means
        // the raw bytes went through whole.
        return filtrado || nivel == qpdf_dl_none ? FinFlujo::entero : FinFlujo::ilegible;
    } catch (const PasaDelTope&) {
        return FinFlujo::pasa_del_tope;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return FinFlujo::ilegible;
    }
}
