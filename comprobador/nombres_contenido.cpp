// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombres_contenido.h"

#include "flujo_por_partes.h"

#include <cstring>
#include <utility>

namespace {
// Whitespace and PDF delimiters end a name, and so does a NUL byte.
bool separa(char c)
{
    return std::strchr(" \t\r\n\f()<>[]{}/%", c) != nullptr || c == '\0';
}

int valor_hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Los nombres se cortan donde acaba un trozo: se lee carácter a carácter.
class Nombres {
public:
    // dentro_ and escrito_ survive between calls, so a name split across two chunks is joined
    // again.
    void leer(const char* datos, std::size_t tamano)
    {
        for (std::size_t i = 0; i < tamano; ++i) {
            const char c = datos[i];
            if (dentro_ && !separa(c)) {
                escrito_ += c;
                continue;
            }
            if (dentro_)
                cerrar();
            // The character that ends a name may itself be '/', which starts the next one: "/A/B"
            // yields /A and /B.
            dentro_ = c == '/';
        }
    }

    // The set is moved out, so this is meant to be called once, after the last chunk.
    std::set<std::string> acabar()
    {
        if (dentro_)
            cerrar();
        return std::move(nombres_);
    }

private:
    // Como en el PDF: #xx es un byte; un # sin dos cifras se queda como está. Con un #,
    // cuenta también el nombre tal cual: sobra, nunca falta.
    void cerrar()
    {
        std::string nombre = "/";
        for (std::size_t i = 0; i < escrito_.size(); ++i) {
            // The i + 2 < size check requires both hex digits to be present: "Im#31" becomes
            // "/Im1", but "a#2" stays "/a#2".
            const bool byte = escrito_[i] == '#' && i + 2 < escrito_.size() && valor_hex(escrito_[i + 1]) >= 0
                              && valor_hex(escrito_[i + 2]) >= 0;
            if (byte) {
                nombre += static_cast<char>(valor_hex(escrito_[i + 1]) * 16 + valor_hex(escrito_[i + 2]));
                i += 2;
            } else {
                nombre += escrito_[i];
            }
        }
        // With "Im#31", both "/Im1" and "/Im#31" are stored.
        if (escrito_.find('#') != std::string::npos)
            nombres_.insert("/" + escrito_);
        nombres_.insert(std::move(nombre));
        escrito_.clear();
        dentro_ = false;
    }

    std::set<std::string> nombres_;
    std::string escrito_;
    bool dentro_ = false;
};
}

std::optional<std::set<std::string>> nombres_de_flujo(QPDFObjectHandle flujo, std::size_t maximo, std::size_t& leidos)
{
    Nombres nombres;
    // leidos counts decompressed bytes as they pass, so it holds a count even when the result is
    // nullopt.
    leidos = 0;
    const FinFlujo fin = pasar_flujo_por_partes(flujo, maximo, qpdf_dl_generalized,
                                                [&](const char* datos, std::size_t tamano) {
                                                    leidos += tamano;
                                                    nombres.leer(datos, tamano);
                                                });
    // Any end other than reading the whole stream, such as a decode error or going past maximo,
    // gives no names at all.
    if (fin != FinFlujo::entero)
        return std::nullopt;
    return nombres.acabar();
}
