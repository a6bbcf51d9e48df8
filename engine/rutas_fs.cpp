// SPDX-License-Identifier: GPL-3.0-or-later
#include "rutas_fs.h"

#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

bool es_texto_exacto(const QString& ruta)
{
    return ruta.isValidUtf16();
}

namespace {
// Cada carácter de control con su símbolo visible (bloque U+2400), para que una ruta
// ocupe siempre una sola línea: "␊" por un salto de línea, "␉" por un tabulador.
QChar obtener_simbolo_visible(QChar c)
{
    const char16_t codigo = c.unicode();
    if (codigo < 0x20)
        return QChar(char16_t(0x2400 + codigo));
    if (codigo == 0x7F)
        return QChar(char16_t(0x2421));
    // Los separadores de línea y de párrafo de Unicode también parten el texto.
    if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
        return QChar(char16_t(0x2424));
    // Los controles C1 no tienen símbolo propio.
    if (c.category() == QChar::Other_Control || c.isSurrogate())
        return QChar(QChar::ReplacementCharacter);
    return c;
}
}

QString texto_visible(const QString& ruta)
{
    QString visible;
    visible.reserve(ruta.size());
    for (qsizetype i = 0; i < ruta.size(); ++i) {
        const QChar c = ruta[i];
        if (c.isHighSurrogate() && i + 1 < ruta.size() && ruta[i + 1].isLowSurrogate()) {
            visible.append(c).append(ruta[i + 1]);
            ++i;
        } else {
            visible.append(obtener_simbolo_visible(c));
        }
    }
    return visible;
}

std::FILE* abrir_para_leer(const QString& ruta)
{
    return abrir_archivo_nativo(a_ruta_nativa(ruta), false);
}

namespace {
std::FILE* abrir_para_escribir(const QString& ruta)
{
    return abrir_archivo_nativo(a_ruta_nativa(ruta), true);
}

std::error_code error_del_sistema()
{
    return std::error_code(errno ? errno : EIO, std::generic_category());
}
}

// Copia propia: la de la biblioteca estándar convierte la falta de espacio en un
// error de entrada y salida cualquiera, y aquí hay que distinguirla.
std::error_code copiar_bytes(const QString& origen, const QString& destino)
{
    std::FILE* entrada = abrir_para_leer(origen);
    if (!entrada)
        return error_del_sistema();
    errno = 0;
    std::FILE* salida = abrir_para_escribir(destino);
    if (!salida) {
        const std::error_code error = error_del_sistema();
        std::fclose(entrada);
        return error;
    }
    std::vector<char> bloque(1 << 20);
    std::error_code error;
    for (;;) {
        errno = 0;
        const size_t leidos = std::fread(bloque.data(), 1, bloque.size(), entrada);
        if (leidos == 0) {
            if (std::ferror(entrada))
                error = error_del_sistema();
            break;
        }
        errno = 0;
        if (std::fwrite(bloque.data(), 1, leidos, salida) != leidos) {
            error = error_del_sistema();
            break;
        }
    }
    std::fclose(entrada);
    errno = 0;
    if (std::fclose(salida) != 0 && !error)
        error = error_del_sistema();
    return error;
}

bool crear_carpeta(const QString& ruta)
{
    std::error_code error;
    const fs::path nativa = a_ruta_nativa(ruta);
    fs::create_directories(nativa, error);
    return fs::is_directory(fs::status(nativa, error));
}
