// SPDX-License-Identifier: GPL-3.0-or-later
#include "bytes_utf8.h"

namespace {
// An invalid byte b (always 0x80 or above) maps to 0xDC80 + (b − 0x80), which lands in
// U+DC80..U+DCFF.
constexpr char16_t primer_escape = 0xDC80;

bool es_continuacion(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// Longitud de la secuencia UTF-8 válida que empieza en inicio, o 0 si no la hay.
int longitud_utf8_valida(const std::string& bytes, size_t inicio, char32_t& punto)
{
    // Requires inicio < bytes.size(); the caller's loop guarantees it.
    const auto b0 = static_cast<unsigned char>(bytes[inicio]);
    int longitud = 0;
    char32_t minimo = 0;
    if (b0 < 0x80) {
        punto = b0;
        return 1;
    }
    // 0xC0 and 0xC1 are refused as lead bytes, and so is anything above 0xF4.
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
        // Each continuation adds 6 bits. For example, E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        punto = (punto << 6) | (b & 0x3F);
    }
    // Formas largas, sustitutos y puntos fuera de Unicode no son UTF-8 válido.
    if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF))
        return 0;
    return longitud;
}

}

QString decodificar_bytes(const std::string& bytes)
{
    QString texto;
    texto.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        char32_t punto = 0;
        const int longitud = longitud_utf8_valida(bytes, i, punto);
        if (longitud == 0) {
            // For example, byte 0xFF becomes U+DCFF, and a lone 0xC3 at the end becomes U+DCC3.
            // Only one byte is consumed, so decoding resynchronises on the next one.
            texto.append(QChar(char16_t(primer_escape + (static_cast<unsigned char>(bytes[i]) - 0x80))));
            ++i;
            continue;
        }
        // Code points above U+FFFF become two UTF-16 units, which codificar_bytes recombines.
        texto.append(QString::fromUcs4(&punto, 1));
        i += static_cast<size_t>(longitud);
    }
    return texto;
}

namespace {
// Encodes as 1 to 4 bytes by magnitude and does not reject surrogates itself; codificar_bytes
// filters them out first.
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

}

std::string codificar_bytes(const QString& texto)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(texto.size()));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t unidad = texto[i].unicode();
        // A well-formed pair is recombined before the escape check, so it is encoded as one 4-byte
        // sequence.
        if (QChar::isHighSurrogate(unidad) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            anadir_utf8(bytes, QChar::surrogateToUcs4(unidad, texto[i + 1].unicode()));
            ++i;
        } else if (es_byte_escapado(unidad)) {
            // The reverse of the mapping in decodificar_bytes: U+DC80 + k gives byte 0x80 + k.
            bytes += static_cast<char>(0x80 + (unidad - primer_escape));
        } else if (QChar::isSurrogate(unidad)) {
            // Any other unpaired surrogate becomes U+FFFD (EF BF BD).
            anadir_utf8(bytes, 0xFFFD);
        } else {
            anadir_utf8(bytes, unidad);
        }
    }
    return bytes;
}
