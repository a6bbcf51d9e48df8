// SPDX-License-Identifier: GPL-3.0-or-later
#include "rutas_fs.h"

#include <cerrno>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr char16_t primer_escape = 0xDC80;

bool es_continuacion(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Longitud de la secuencia UTF-8 válida que empieza en inicio, o 0 si no la hay.
int longitud_utf8_valida(const std::string& bytes, size_t inicio, char32_t& punto)
{
    const auto b0 = static_cast<unsigned char>(bytes[inicio]);
    int longitud = 0;
    char32_t minimo = 0;
    if (b0 < 0x80) {
        punto = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        longitud = 2;
        punto = b0 & 0x1F;
        minimo = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        longitud = 3;
        punto = b0 & 0x0F;
        minimo = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        longitud = 4;
        punto = b0 & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    if (inicio + longitud > bytes.size())
        return 0;
    for (int n = 1; n < longitud; ++n) {
        const auto b = static_cast<unsigned char>(bytes[inicio + n]);
        if (!es_continuacion(b))
            return 0;
        punto = (punto << 6) | (b & 0x3F);
    }
    // Formas largas, sustitutos y puntos fuera de Unicode no son UTF-8 válido.
    if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF))
        return 0;
    return longitud;
}

QString decodificar_bytes(const std::string& bytes)
{
    QString texto;
    texto.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        char32_t punto = 0;
        const int longitud = longitud_utf8_valida(bytes, i, punto);
        if (longitud == 0) {
            texto.append(QChar(char16_t(primer_escape + (static_cast<unsigned char>(bytes[i]) - 0x80))));
            ++i;
            continue;
        }
        texto.append(QString::fromUcs4(&punto, 1));
        i += static_cast<size_t>(longitud);
    }
    return texto;
}

void anadir_utf8(std::string& bytes, char32_t punto)
{
    if (punto < 0x80) {
        bytes += static_cast<char>(punto);
    } else if (punto < 0x800) {
        bytes += static_cast<char>(0xC0 | (punto >> 6));
        bytes += static_cast<char>(0x80 | (punto & 0x3F));
    } else if (punto < 0x10000) {
        bytes += static_cast<char>(0xE0 | (punto >> 12));
        bytes += static_cast<char>(0x80 | ((punto >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (punto & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (punto >> 18));
        bytes += static_cast<char>(0x80 | ((punto >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((punto >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (punto & 0x3F));
    }
}

bool es_byte_escapado(char16_t unidad)
{
    return unidad >= primer_escape && unidad <= 0xDCFF;
}

[[maybe_unused]] std::string codificar_bytes(const QString& texto)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(texto.size()));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t unidad = texto[i].unicode();
        if (QChar::isHighSurrogate(unidad) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            anadir_utf8(bytes, QChar::surrogateToUcs4(unidad, texto[i + 1].unicode()));
            ++i;
        } else if (es_byte_escapado(unidad)) {
            bytes += static_cast<char>(0x80 + (unidad - primer_escape));
        } else if (QChar::isSurrogate(unidad)) {
            anadir_utf8(bytes, 0xFFFD);
        } else {
            anadir_utf8(bytes, unidad);
        }
    }
    return bytes;
}
}

fs::path a_ruta_nativa(const QString& ruta)
{
#ifdef Q_OS_WIN
    return fs::path(ruta.toStdWString());
#else
    return fs::path(codificar_bytes(ruta));
#endif
}

QString desde_nombre_nativo(const fs::path& nombre)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(nombre.native());
#else
    return decodificar_bytes(nombre.native());
#endif
}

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
#ifdef Q_OS_WIN
    return _wfopen(a_ruta_nativa(ruta).c_str(), L"rb");
#else
    return std::fopen(a_ruta_nativa(ruta).c_str(), "rb");
#endif
}

namespace {
std::FILE* abrir_para_escribir(const QString& ruta)
{
#ifdef Q_OS_WIN
    return _wfopen(a_ruta_nativa(ruta).c_str(), L"wb");
#else
    return std::fopen(a_ruta_nativa(ruta).c_str(), "wb");
#endif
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
