// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documento_poppler.h"

#include <poppler-page.h>

#include <cstddef>
#include <memory>
#include <vector>

using Paginas = std::vector<std::unique_ptr<poppler::page>>;

// Las páginas de un PDF que lee un hilo. El que llama usa las ya creadas; cada uno de
// los demás abre otro documento de los mismos bytes al pedir su primera página, y lo
// usa para todas las que le tocan.
class PaginasDeHilo {
public:
    explicit PaginasDeHilo(const Paginas& creadas);
    explicit PaginasDeHilo(const DocumentoPoppler& abierto);

    // La página i; nada si Poppler no la crea. Vale hasta que se pida otra.
    poppler::page* pagina(std::size_t i);

private:
    const Paginas* creadas_ = nullptr;
    const DocumentoPoppler* abierto_ = nullptr;
    bool intentado_ = false;
    std::unique_ptr<poppler::document> documento_;
    std::size_t indice_ = 0;
    std::unique_ptr<poppler::page> pagina_;
};

// Lo que lee un hilo al comparar: el original y el resultado.
struct LectorDeHilo {
    PaginasDeHilo antes;
    PaginasDeHilo despues;
};
