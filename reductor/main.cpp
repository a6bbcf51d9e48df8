// SPDX-License-Identifier: GPL-3.0-or-later
// El reductor de imágenes: un programa aparte, como Ghostscript, que cambia solo las
// imágenes de un PDF y deja lo demás como está. Ver reductor.h.
#include "reductor.h"

#ifdef _WIN32
#include <qpdf/QUtil.hh>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// En Windows las rutas llegan en UTF-16: libqpdf las pasa a UTF-8, que es como abre
// y escribe los archivos (y como vuelve a UTF-16 al abrirlos).
int wmain(int argc, wchar_t* argv[])
{
    // La línea sale igual en los dos sistemas: sin "\r" antes del salto de línea.
    _setmode(_fileno(stdout), _O_BINARY);
    return QUtil::call_main_from_wmain(argc, argv, ejecutar_reductor);
}
#else
int main(int argc, char* argv[])
{
    return ejecutar_reductor(argc, argv);
}
#endif
