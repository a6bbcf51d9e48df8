// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocolo_comprobador.h"

namespace protocolo_comprobador {
namespace {
// The same name is written in the greeting and required when checking one.
constexpr char programa[] = "quelmar-comprobador";

struct NombreVerbo {
    Verbo verbo;
    const char* nombre;
    qsizetype rutas;
};
// rutas is the exact number of path fields a verb takes; leer_peticion rejects a line with any
// other count.
constexpr NombreVerbo verbos[] = {
    {Verbo::examinar, "examinar", 1},
    {Verbo::leer_siguiente, "leer_siguiente", 1},
    {Verbo::comparar, "comparar", 2},
    {Verbo::comparar_imagenes, "comparar_imagenes", 2},
};

struct NombrePalabra {
    Palabra palabra;
    const char* nombre;
    bool con_motivo;
    bool de_examen;
    bool admite_imagenes;  // el original irá a un reductor
};
// This table drives ira_a_reductor, escribir_respuesta and leer_respuesta. con_motivo makes the
// motive field required, de_examen says whether the word answers examinar rather than a
// comparison, and admite_imagenes allows an image mark to follow.
constexpr NombrePalabra palabras[] = {
    {Palabra::apto, "apto", false, true, true},
    {Palabra::protegido, "protegido", false, true, false},
    {Palabra::conservar, "conservar", true, true, true},
    {Palabra::ilegible, "ilegible", true, true, false},
    {Palabra::fiel, "fiel", false, false, false},
    {Palabra::infiel, "infiel", true, false, false},
};
struct MarcaImagenes {
    Imagenes imagenes;
    const char* nombre;
};
// Imagenes::alguna has no entry, so a line without a mark reads back as alguna.
constexpr MarcaImagenes marcas_imagenes[] = {
    {Imagenes::ninguna, "sin_imagenes"},
    {Imagenes::mayoria, "imagenes_mayoria"},
};

QByteArray escapar(const QString& ruta)
{
    // Percent-encoding leaves only ASCII letters, digits and "-._~" as they are, so tabs, newlines
    // and non-ASCII bytes in a path cannot split fields or lines.
    return ruta.toUtf8().toPercentEncoding();
}

QString desescapar(const QByteArray& campo)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(campo));
}

QList<QByteArray> campos(const QByteArray& linea)
{
    QByteArray sin_salto = linea;
    // One trailing \n and then one \r are removed, so LF and CRLF endings give the same fields.
    // split always yields at least one element, so the first field can be read even on an empty
    // line.
    if (sin_salto.endsWith('\n'))
        sin_salto.chop(1);
    if (sin_salto.endsWith('\r'))
        sin_salto.chop(1);
    return sin_salto.split('\t');
}
}

bool ira_a_reductor(Palabra palabra)
{
    // This is true for apto and conservar only, the two exam words whose admite_imagenes is set.
    for (const NombrePalabra& nombre : palabras) {
        if (nombre.palabra == palabra)
            return nombre.admite_imagenes;
    }
    return false;
}

QByteArray saludo()
{
    // With version 7 this gives "quelmar-comprobador\t7\n".
    return QByteArray(programa) + '\t' + QByteArray::number(version) + '\n';
}

bool es_saludo_valido(const QByteArray& linea)
{
    // The fields are compared as a whole list, so another version, another name or an extra field
    // is rejected.
    return campos(linea) == QList<QByteArray>{programa, QByteArray::number(version)};
}

QByteArray escribir_peticion(const Peticion& peticion)
{
    QByteArray linea;
    // The verb name comes first, then each escaped path; for example, comparar with paths a and b
    // gives "comparar\ta\tb\n".
    for (const NombreVerbo& verbo : verbos) {
        if (verbo.verbo == peticion.verbo)
            linea = verbo.nombre;
    }
    for (const QString& ruta : peticion.rutas)
        linea += '\t' + escapar(ruta);
    return linea + '\n';
}

std::optional<Peticion> leer_peticion(const QByteArray& linea)
{
    const QList<QByteArray> partes = campos(linea);
    for (const NombreVerbo& verbo : verbos) {
        // Name and field count must match together; for example, "comparar" with a single path is
        // rejected.
        if (partes[0] != verbo.nombre || partes.size() != verbo.rutas + 1)
            continue;
        Peticion peticion{verbo.verbo, {}};
        for (qsizetype i = 1; i < partes.size(); ++i)
            peticion.rutas.append(desescapar(partes[i]));
        return peticion;
    }
    return std::nullopt;
}

QByteArray escribir_respuesta(const Respuesta& respuesta)
{
    QByteArray linea;
    bool admite_imagenes = false;
    for (const NombrePalabra& palabra : palabras) {
        if (palabra.palabra == respuesta.palabra) {
            linea = palabra.nombre;
            admite_imagenes = palabra.admite_imagenes;
        }
    }
    // The motive goes right after the word and before the image mark, the order leer_respuesta
    // strips them in.
    if (respuesta.motivo)
        linea += '\t' + respuesta.motivo->codificar();
    for (const MarcaImagenes& marca : marcas_imagenes) {
        // A mark is written only for words that admit images, and only for ninguna or mayoria.
        if (admite_imagenes && marca.imagenes == respuesta.imagenes)
            linea += QByteArray("\t") + marca.nombre;
    }
    return linea + '\n';
}

std::optional<Respuesta> leer_respuesta(const QByteArray& linea, Verbo verbo)
{
    QList<QByteArray> partes = campos(linea);
    const bool examen = verbo == Verbo::examinar;
    for (const NombrePalabra& palabra : palabras) {
        // The word must also belong to the verb asked, so fiel in reply to examinar is rejected.
        if (partes[0] != palabra.nombre || palabra.de_examen != examen)
            continue;
        Imagenes imagenes = Imagenes::alguna;
        for (const MarcaImagenes& marca : marcas_imagenes) {
            // A mark is recognised only as the last field of a word that admits images, and only
            // if some field follows the word. It is then removed, so the field count below ignores
            // it.
            if (palabra.admite_imagenes && partes.size() > 1 && partes.last() == marca.nombre) {
                imagenes = marca.imagenes;
                partes.removeLast();
                break;
            }
        }
        // Words without a motive need exactly one field left; for example, "apto\tsin_imagenes"
        // leaves "apto" and gives apto with Imagenes::ninguna.
        if (!palabra.con_motivo)
            return partes.size() == 1 ? std::optional<Respuesta>(Respuesta{palabra.palabra, {}, imagenes})
                                      : std::nullopt;
        // Words with a motive need exactly two fields and a motive that decodes; "conservar"
        // alone, or with an unknown key, gives nothing.
        const std::optional<Motivo> motivo = partes.size() == 2 ? Motivo::descodificar(partes[1]) : std::nullopt;
        if (!motivo)
            return std::nullopt;
        return Respuesta{palabra.palabra, motivo, imagenes};
    }
    return std::nullopt;
}

}
