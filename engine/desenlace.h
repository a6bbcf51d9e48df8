// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Dónde acaba cada archivo del origen: en uno solo de estos desenlaces.
enum class Desenlace {
    reducido,     // queda una versión reducida, comprobada contra el original
    copiado,      // no es un PDF, o ningún camino lo hizo más pequeño: se copió el original
    protegido,    // cifrado, firmado o con formulario: se copió sin pasar por ningún camino
    sin_reducir,  // se copió el original, por el motivo que se da
    sin_escribir, // no quedó nada en la ruta de salida, por el motivo que se da
};

// Por dónde se redujo un archivo reducido.
enum class Camino {
    ghostscript,  // Ghostscript lo reescribió entero
    imagenes,     // solo se redujeron sus imágenes; lo demás quedó como estaba
};

struct ArchivoTratado {
    QString ruta;  // la del origen
    Desenlace desenlace = Desenlace::sin_escribir;
    QString motivo;  // con sin_reducir y sin_escribir
    Camino camino = Camino::ghostscript;  // con reducido
};
