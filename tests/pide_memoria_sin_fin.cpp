// SPDX-License-Identifier: GPL-3.0-or-later
// Un sustituto del reductor de imágenes que pide memoria sin fin, de 64 MB en 64 MB y
// sin llegar a usarla: solo el límite que el motor pone a cada hijo lo para. Entonces
// responde como el reductor de verdad. Si llegara a 256 GB sin que nada lo parase,
// sale con otro código: el límite no está.
#include "protocolo_reductor.h"

#include <cstdio>
#include <new>
#include <vector>

int main()
{
    constexpr std::size_t bloque = std::size_t{64} << 20;
    std::vector<void*> pedidos;
    pedidos.reserve(4096);
    try {
        while (pedidos.size() < 4096) {
            // Una llamada explícita a operator new no se puede suprimir al optimizar.
            void* memoria = ::operator new(bloque);
            static_cast<volatile char*>(memoria)[0] = 1;
            pedidos.push_back(memoria);
        }
    } catch (const std::bad_alloc&) {
        for (void* memoria : pedidos)
            ::operator delete(memoria);
        std::puts("sin_memoria");
        return protocolo_reductor::sin_memoria;
    }
    return 1;
}
