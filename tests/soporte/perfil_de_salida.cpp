// SPDX-License-Identifier: GPL-3.0-or-later
#include "perfil_de_salida.h"

#include "pdf_prueba.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <cstdint>
#include <string>

namespace {
// Writes the value big-endian, most significant byte first, which is the byte order of every
// number in an ICC profile.
void poner_u32(QByteArray& datos, std::uint32_t valor)
{
    for (int desplazamiento = 24; desplazamiento >= 0; desplazamiento -= 8)
        datos += static_cast<char>((valor >> desplazamiento) & 0xFF);
}

void poner_u16(QByteArray& datos, std::uint16_t valor)
{
    datos += static_cast<char>(valor >> 8);
    datos += static_cast<char>(valor & 0xFF);
}

// Un número en s15Fixed16.
void poner_fijo(QByteArray& datos, double valor)
{
    // Scales by 65536 and rounds, so 1.0 is written as 0x00010000; the cast through int32 keeps a
    // negative value as its two's complement bits.
    poner_u32(datos, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(valor * 65536))));
}

// An XYZ tag is 20 bytes: the type signature, four reserved zero bytes and three fixed-point
// numbers.
QByteArray etiqueta_xyz(double x, double y, double z)
{
    QByteArray datos = "XYZ ";
    poner_u32(datos, 0);
    poner_fijo(datos, x);
    poner_fijo(datos, y);
    poner_fijo(datos, z);
    return datos;
}
}

QByteArray crear_perfil_icc_rgb(double gamma)
{
    QByteArray curva = "curv";
    poner_u32(curva, 0);
    constexpr int puntos = 1024;
    // Entry i is 65535·(i/1023)^gamma, so entry 0 is 0 and entry 1023 is 65535.
    poner_u32(curva, puntos);
    for (int i = 0; i < puntos; ++i)
        poner_u16(curva, static_cast<std::uint16_t>(std::lround(65535 * std::pow(i / double(puntos - 1), gamma))));
    // El blanco D50 y los primarios de sRGB adaptados a D50.
    const QByteArray blanco = etiqueta_xyz(0.9642, 1.0, 0.8249);
    const QByteArray rojo = etiqueta_xyz(0.4361, 0.2225, 0.0139);
    const QByteArray verde = etiqueta_xyz(0.3851, 0.7169, 0.0971);
    const QByteArray azul = etiqueta_xyz(0.1431, 0.0606, 0.7141);

    constexpr int cabecera = 128;
    constexpr int etiquetas = 7;
    // The tag data starts after the 128-byte header, the 4-byte tag count and one 12-byte entry
    // per tag (128 + 4 + 7·12 = 216); etiquetas must match the number of entries written below, or
    // every offset moves.
    const int inicio_datos = cabecera + 4 + etiquetas * 12;
    QByteArray tabla;
    QByteArray datos;
    // Each call adds a table entry with the data's offset and unpadded size, then pads the data to
    // a multiple of 4. With 20-byte XYZ tags the offsets are 216, 236, 256 and 276, and the
    // 2060-byte curve starts at 296.
    const auto anadir = [&](const char* firma, const QByteArray& contenido) {
        tabla += firma;
        poner_u32(tabla, static_cast<std::uint32_t>(inicio_datos + datos.size()));
        poner_u32(tabla, static_cast<std::uint32_t>(contenido.size()));
        datos += contenido;
        while (datos.size() % 4 != 0)
            datos += '\0';
    };
    anadir("wtpt", blanco);
    anadir("rXYZ", rojo);
    anadir("gXYZ", verde);
    anadir("bXYZ", azul);
    const std::uint32_t inicio_curva = static_cast<std::uint32_t>(inicio_datos + datos.size());
    anadir("rTRC", curva);
    // Las tres curvas son la misma, como en el perfil sRGB.
    for (const char* firma : {"gTRC", "bTRC"}) {
        tabla += firma;
        poner_u32(tabla, inicio_curva);
        poner_u32(tabla, static_cast<std::uint32_t>(curva.size()));
    }

    QByteArray perfil;
    // The first header field is the whole profile size: 216 + 80 + 2060 = 2356 bytes with the
    // default curve.
    poner_u32(perfil, static_cast<std::uint32_t>(inicio_datos + datos.size()));
    poner_u32(perfil, 0);
    poner_u32(perfil, 0x02100000);
    perfil += "mntrRGB XYZ ";
    // These are the six 16-bit date and time fields of the header.
    for (const int parte : {2026, 1, 1, 0, 0, 0})
        poner_u16(perfil, static_cast<std::uint16_t>(parte));
    perfil += "acsp";
    // Plataforma, opciones, fabricante, modelo, atributos e intención, en cero, hasta el
    // iluminante, en el byte 68.
    perfil += QByteArray(68 - perfil.size(), '\0');
    // The illuminant field takes the 12 number bytes of the white point tag, without its type
    // signature and reserved bytes.
    perfil += blanco.mid(8);
    perfil += QByteArray(cabecera - perfil.size(), '\0');
    poner_u32(perfil, etiquetas);
    return perfil + tabla + datos;
}

QByteArray con_perfil_de_salida(const QByteArray& pdf, const QByteArray& perfil, int intenciones,
                                bool flujos_de_objetos)
{
    QPDF documento;
    documento.processMemoryFile("con perfil", pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDFObjectHandle lista = QPDFObjectHandle::newArray();
    // Each intent gets its own dictionary and, when a profile is given, its own stream holding the
    // same bytes.
    for (int i = 0; i < intenciones; ++i) {
        QPDFObjectHandle intencion = QPDFObjectHandle::parse(
            "<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) >>");
        if (!perfil.isEmpty())
            intencion.replaceKey("/DestOutputProfile", documento.newStream(perfil.toStdString()));
        lista.appendItem(intencion);
    }
    // This replaces any /OutputIntents the catalog already had, so the count is exactly
    // intenciones.
    documento.getRoot().replaceKey("/OutputIntents", lista);
    QPDFWriter escritor(documento);
    // qpdf_o_generate packs objects into object streams, which needs a cross-reference stream.
    escritor.setObjectStreamMode(flujos_de_objetos ? qpdf_o_generate : qpdf_o_disable);
    return escribir_en_memoria(escritor);
}
