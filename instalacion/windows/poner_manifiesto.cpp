// SPDX-License-Identifier: GPL-3.0-or-later
// Pone un manifiesto en un .exe ya hecho, como su recurso RT_MANIFEST 1, en lugar del
// que tuviera: así el Ghostscript del SDK declara también que entiende rutas largas.
// Se compila para Windows y corre bajo wine al compilar.
//   quelmar-poner-manifiesto PROGRAMA.exe MANIFIESTO
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {
std::vector<char> leer(const wchar_t* ruta)
{
    std::vector<char> datos;
    std::FILE* archivo = _wfopen(ruta, L"rb");
    if (!archivo)
        return datos;
    char trozo[4096];
    size_t leidos = 0;
    while ((leidos = std::fread(trozo, 1, sizeof trozo, archivo)) > 0)
        datos.insert(datos.end(), trozo, trozo + leidos);
    std::fclose(archivo);
    return datos;
}

BOOL CALLBACK anotar_idioma(HMODULE, LPCWSTR, LPCWSTR, WORD idioma, LONG_PTR idiomas)
{
    reinterpret_cast<std::vector<WORD>*>(idiomas)->push_back(idioma);
    return TRUE;
}

// Los idiomas en que el programa ya trae un manifiesto 1: se quitan todos.
std::vector<WORD> idiomas_del_manifiesto(const wchar_t* programa)
{
    std::vector<WORD> idiomas;
    HMODULE modulo = LoadLibraryExW(programa, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!modulo)
        return idiomas;
    EnumResourceLanguagesW(modulo, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1), anotar_idioma,
                           reinterpret_cast<LONG_PTR>(&idiomas));
    FreeLibrary(modulo);
    return idiomas;
}
}

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3) {
        std::fputs("Uso: quelmar-poner-manifiesto PROGRAMA.exe MANIFIESTO\n", stderr);
        return 2;
    }
    std::vector<char> manifiesto = leer(argv[2]);
    if (manifiesto.empty()) {
        std::fputs("No se pudo leer el manifiesto.\n", stderr);
        return 1;
    }
    const std::vector<WORD> viejos = idiomas_del_manifiesto(argv[1]);
    HANDLE cambio = BeginUpdateResourceW(argv[1], FALSE);
    if (!cambio) {
        std::fputs("No se pudo abrir el programa para cambiar sus recursos.\n", stderr);
        return 1;
    }
    bool bien = true;
    for (WORD idioma : viejos)
        bien = bien && UpdateResourceW(cambio, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1), idioma, nullptr, 0);
    bien = bien && UpdateResourceW(cambio, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1),
                                   MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), manifiesto.data(),
                                   static_cast<DWORD>(manifiesto.size()));
    if (!EndUpdateResourceW(cambio, bien ? FALSE : TRUE) || !bien) {
        std::fputs("No se pudo poner el manifiesto.\n", stderr);
        return 1;
    }
    return 0;
}
