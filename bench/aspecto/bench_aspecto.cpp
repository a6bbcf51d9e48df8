// SPDX-License-Identifier: GPL-3.0-or-later
// La medida de aspecto del comprobador sobre pares original/resultado, con lo que
// cuesta: lee de la entrada una línea "CLASE<TAB>ORIGINAL<TAB>RESULTADO" por par y
// escribe "CLASE<TAB>RESULTADO<TAB>aspecto<TAB>palabras<TAB>página<TAB>cpu_comparar<TAB>cpu_dibujar<TAB>color",
// con el tiempo de procesador en segundos: el de comparar_lectura entero y el de solo
// dibujar todas las páginas de los dos, y la mayor diferencia de color de una página.
// Las dos primeras líneas, "# umbral_aspecto=LÍMITE" y "# umbral_color=LÍMITE".
// Con un argumento, dibuja a esa resolución en vez de la del comprobador (para medir
// otras; el límite sigue siendo el suyo).
#include "lectura_visible.h"
#include "memoria_proceso.h"

#include <poppler-global.h>

#include <QString>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

namespace {
double segundos_desde(std::clock_t inicio)
{
    return static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC;
}

void callar(const std::string&, void*) {}
}

int main(int argc, char** argv)
{
    // Como el comprobador, para que lo medido sea lo que él gasta.
    conservar_memoria_liberada();
    poppler::set_debug_error_function(callar, nullptr);
    UmbralesLectura umbrales;
    // Todas las páginas, aunque el texto ya no valga: se mide el aspecto de cada daño.
    umbrales.medir_todo = true;
    if (argc == 2)
        umbrales.ppp = std::atof(argv[1]);
    // El color se mide aunque el aspecto ya no valga.
    umbrales.aspecto_pagina = umbrales.aspecto_pagina_menor = 1;
    umbrales.color_pagina = 1e9;
    // En un hilo, como dibujar_paginas: el tiempo de procesador de los dos se compara.
    umbrales.hilos = 1;
    std::cout << "# umbral_aspecto=" << UmbralesLectura{}.aspecto_pagina << std::endl;
    std::cout << "# umbral_color=" << UmbralesLectura{}.color_pagina << std::endl;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        std::istringstream campos(linea);
        std::string clase, original, resultado;
        if (!std::getline(campos, clase, '\t') || !std::getline(campos, original, '\t') || !std::getline(campos, resultado))
            continue;
        const QString origen = QString::fromStdString(original);
        const QString reducido = QString::fromStdString(resultado);
        std::clock_t inicio = std::clock();
        const DiferenciaLectura medida = comparar_lectura(origen, reducido, umbrales);
        const double cpu_comparar = segundos_desde(inicio);
        inicio = std::clock();
        const size_t dibujos = dibujar_paginas(origen, umbrales.ppp).size() + dibujar_paginas(reducido, umbrales.ppp).size();
        const double cpu_dibujar = segundos_desde(inicio);
        if (!medida.legible || dibujos == 0) {
            std::cout << clase << '\t' << resultado << "\tilegible\n";
            continue;
        }
        std::cout << clase << '\t' << resultado << '\t' << medida.aspecto_maximo << '\t' << medida.palabras_distintas << '\t'
                  << medida.pagina_distinta << '\t' << cpu_comparar << '\t' << cpu_dibujar << '\t' << medida.color_maximo
                  << std::endl;
    }
    return 0;
}
