// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombre_dct.h"

#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

namespace {
constexpr char nombre[] = "/DCT";
constexpr size_t largo = sizeof(nombre) - 1;
// Se lee a trozos: un escaneo de cientos de MB no se copia entero a memoria, y uno
// pequeño no cuesta los fallos de página de una reserva grande.
constexpr size_t trozo = 64 * 1024;
}

bool nombra_dct(const std::string& ruta)
{
    std::FILE* archivo = nullptr;
    try {
        archivo = QUtil::safe_fopen(ruta.c_str(), "rb");
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return true;
    }
    // Los últimos bytes de cada trozo pasan al siguiente: el nombre puede quedar partido.
    std::vector<char> memoria(trozo + largo);
    size_t arrastrados = 0;
    bool visto = false;
    bool leido = true;
    while (!visto) {
        const size_t nuevos = std::fread(memoria.data() + arrastrados, 1, trozo, archivo);
        const size_t total = arrastrados + nuevos;
        visto = std::string_view(memoria.data(), total).find(nombre) != std::string_view::npos;
        if (nuevos < trozo) {
            leido = std::ferror(archivo) == 0;
            break;
        }
        arrastrados = std::min(total, largo - 1);
        std::memmove(memoria.data(), memoria.data() + total - arrastrados, arrastrados);
    }
    std::fclose(archivo);
    return visto || !leido;
}
