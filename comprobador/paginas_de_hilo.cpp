// SPDX-License-Identifier: GPL-3.0-or-later
#include "paginas_de_hilo.h"

PaginasDeHilo::PaginasDeHilo(const Paginas& creadas) : creadas_(&creadas) {}

PaginasDeHilo::PaginasDeHilo(const DocumentoPoppler& abierto) : abierto_(&abierto) {}

poppler::page* PaginasDeHilo::pagina(std::size_t i)
{
    if (creadas_)
        return i < creadas_->size() ? (*creadas_)[i].get() : nullptr;
    // The second document is opened at most once; if that fails, every later call returns nullptr
    // without trying again.
    if (!intentado_) {
        intentado_ = true;
        documento_ = abrir_otra_vez(*abierto_);
    }
    if (!documento_ || i >= static_cast<std::size_t>(documento_->pages()))
        return nullptr;
    // Only one page is kept: asking for another index destroys the previous page, invalidating any
    // pointer to it.
    if (!pagina_ || indice_ != i) {
        pagina_.reset(documento_->create_page(static_cast<int>(i)));
        indice_ = i;
    }
    return pagina_.get();
}
