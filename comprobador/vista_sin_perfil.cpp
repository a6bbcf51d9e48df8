// SPDX-License-Identifier: GPL-3.0-or-later
#include "vista_sin_perfil.h"

#include "apertura_pdf.h"
#include "bytes_en_memoria.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

namespace {
// Dónde empieza la última tabla de referencias, como la busca un lector: la última
// palabra startxref de los últimos 1024 bytes y el número que la sigue.
std::optional<qint64> leer_inicio_tabla(QFile& archivo)
{
    // Reads the last 1024 bytes, or the whole file when it is shorter.
    const qint64 desde = std::max<qint64>(0, archivo.size() - 1024);
    if (!archivo.seek(desde))
        return std::nullopt;
    const QByteArray cola = archivo.read(1024);
    // The last occurrence in the tail is the one pointing to the final table.
    const qsizetype palabra = cola.lastIndexOf("startxref");
    if (palabra < 0)
        return std::nullopt;
    // 9 is the length of "startxref".
    qsizetype i = palabra + 9;
    while (i < cola.size() && std::isspace(static_cast<unsigned char>(cola[i])))
        ++i;
    qsizetype fin = i;
    while (fin < cola.size() && std::isdigit(static_cast<unsigned char>(cola[fin])))
        ++fin;
    bool valido = false;
    // For example, a tail "startxref\n 12345\n%%EOF" skips the spaces and takes the digits 12345.
    const qint64 inicio = cola.mid(i, fin - i).toLongLong(&valido);
    // The offset must be made of digits only and lie before the end of the file.
    return valido && fin > i && inicio < archivo.size() ? std::optional<qint64>(inicio) : std::nullopt;
}

// El catálogo sin /OutputIntents en un objeto nuevo con su número, una tabla de
// referencias que solo lo nombra a él y el trailer que enlaza con la tabla anterior.
QByteArray escribir_actualizacion(QPDFObjectHandle raiz, long long tamano_tabla, qint64 inicio_tabla,
                                  qint64 tamano_archivo)
{
    // The new object keeps the catalog's number and generation, so through the new table it
    // overrides the old catalog.
    const QPDFObjGen objeto = raiz.getObjGen();
    // The key is removed from a copy, leaving the opened document's catalog as it was.
    QPDFObjectHandle catalogo = raiz.shallowCopy();
    catalogo.removeKey("/OutputIntents");
    QByteArray texto = "\n";
    // The leading newline separates the update from the file's last bytes and is counted in the
    // offset. For a 1000-byte file, the object starts at 1001.
    const qint64 inicio_objeto = tamano_archivo + texto.size();
    texto += QByteArray::number(objeto.getObj()) + ' ' + QByteArray::number(objeto.getGen()) + " obj\n"
             + QByteArray::fromStdString(catalogo.unparse()) + "\nendobj\n";
    // For example, with a 1000-byte file and 200 bytes of text so far, the new table starts at
    // 1200.
    const qint64 inicio_nueva_tabla = tamano_archivo + texto.size();
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation and "n". The
    // subsection "0 1" holds the mandatory free entry, and a second subsection holds only the
    // catalog.
    texto += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(objeto.getObj()) + " 1\n"
             + QByteArray::number(inicio_objeto).rightJustified(10, '0') + ' '
             + QByteArray::number(objeto.getGen()).rightJustified(5, '0') + " n \n";
    // /Size never shrinks below the previous table's value. /Prev lets every other object still
    // resolve through the old table.
    texto += "trailer\n<< /Size " + QByteArray::number(std::max<long long>(tamano_tabla, objeto.getObj() + 1))
             + " /Root " + QByteArray::number(objeto.getObj()) + ' ' + QByteArray::number(objeto.getGen())
             + " R /Prev " + QByteArray::number(inicio_tabla) + " >>\nstartxref\n"
             + QByteArray::number(inicio_nueva_tabla) + "\n%%EOF\n";
    return texto;
}
}

std::optional<PerfilDeSalida> leer_perfil_de_salida(const QString& ruta)
{
    QFile archivo(ruta);
    // The size cap is checked before libqpdf parses anything.
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() > bytes_maximos_en_memoria)
        return std::nullopt;
    try {
        QPDF pdf;
        abrir_pdf_acotado(pdf, ruta.toStdString(), false);
        QPDFObjectHandle raiz = pdf.getRoot();
        QPDFObjectHandle intenciones = raiz.getKey("/OutputIntents");
        // Poppler solo aplica el perfil cuando hay un único OutputIntent.
        if (pdf.isEncrypted() || !raiz.isIndirect() || !intenciones.isArray() || intenciones.getArrayNItems() != 1)
            return std::nullopt;
        QPDFObjectHandle perfil = intenciones.getArrayItem(0).getKey("/DestOutputProfile");
        QPDFObjectHandle tamano_tabla = pdf.getTrailer().getKey("/Size");
        if (!perfil.isStream() || !tamano_tabla.isInteger())
            return std::nullopt;
        // The hash is taken over the decoded data, so the same profile compressed differently in
        // the original and the result gives the same value.
        const std::shared_ptr<Buffer> datos = perfil.getStreamData(qpdf_dl_generalized);
        const auto inicio_tabla = leer_inicio_tabla(archivo);
        // Any warning means libqpdf repaired something, so the file's own offsets cannot be relied
        // on for an incremental update.
        if (!inicio_tabla || pdf.anyWarnings())
            return std::nullopt;
        PerfilDeSalida leido;
        leido.huella = QCryptographicHash::hash(
            QByteArrayView(datos->getBuffer(), static_cast<qsizetype>(datos->getSize())), QCryptographicHash::Sha256);
        leido.actualizacion =
            escribir_actualizacion(raiz, tamano_tabla.getIntValue(), *inicio_tabla, archivo.size());
        leido.tamano_archivo = archivo.size();
        return leido;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<poppler::byte_array> bytes_sin_perfil(const QString& ruta, const PerfilDeSalida& perfil)
{
    // Hands the stored update and the size it was computed for to leer_en_memoria.
    return leer_en_memoria(ruta, perfil.actualizacion, perfil.tamano_archivo);
}
