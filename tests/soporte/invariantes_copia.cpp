// SPDX-License-Identifier: GPL-3.0-or-later
#include "invariantes_copia.h"

#include "arbol_prueba.h"
#include "comprobador_prueba.h"
#include "perfil_prueba.h"

#include <QTest>

namespace {
// Lo que dice el comprobador de verdad de una copia reducida frente a su original,
// con la regla del camino por el que se redujo.
QString pedir_veredicto(const QString& original, const QString& reducido, Camino camino)
{
    // The first line of the checker's output is its verdict. The "--solo-imagenes" flag is added
    // only for files reduced along Camino::imagenes, so those files are judged by that path's
    // rule.
    QStringList argumentos{"comparar", original, reducido};
    if (camino == Camino::imagenes)
        argumentos.append("--solo-imagenes");
    // Only the first line of the output is kept, and it is trimmed. The caller can then compare it
    // directly with "fiel" without a trailing newline getting in the way.
    return ejecutar_comprobador(argumentos).primera.trimmed();
}
}

bool hay_temporales(const QMap<QString, QByteArray>& arbol)
{
    for (auto it = arbol.cbegin(); it != arbol.cend(); ++it) {
        // Only the last path segment is tested. A key ending in '/' has an empty last segment, so
        // directory entries never count as temporaries here.
        if (it.key().section('/', -1).startsWith(".quelmar-"))
            return true;
    }
    return false;
}

QMap<QString, QStringList> obtener_desenlaces(const ResultadoReduccion& resultado)
{
    // QMap::value returns an empty string for any Desenlace missing from this table, so such a
    // file would show up with a blank name.
    static const QMap<Desenlace, QString> nombres{{Desenlace::reducido, "reducido"},
                                                  {Desenlace::copiado, "copiado"},
                                                  {Desenlace::protegido, "protegido"},
                                                  {Desenlace::sin_reducir, "sin_reducir"},
                                                  {Desenlace::sin_escribir, "sin_escribir"}};
    QMap<QString, QStringList> mapa;
    // A path reported several times collects one name per entry, which is what lets
    // comprobar_copia_completa detect duplicates.
    for (const ArchivoTratado& archivo : resultado.archivos)
        mapa[archivo.ruta].append(nombres.value(archivo.desenlace));
    return mapa;
}

void comprobar_copia_completa(const QString& origen, const QMap<QString, QByteArray>& antes,
                              const QString& destino, const ResultadoReduccion& resultado)
{
    // The source tree must still be byte-for-byte the snapshot taken before the reduction.
    QCOMPARE(leer_arbol(origen), antes);
    const auto copia = leer_arbol(destino);
    QVERIFY(!hay_temporales(copia));
    const auto desenlaces = obtener_desenlaces(resultado);
    // These are keyed the same way as the outcomes, by archivo.ruta, so that the reduced files'
    // paths can be looked up later with ruta_en(origen, key).
    QMap<QString, Camino> caminos;
    for (const ArchivoTratado& archivo : resultado.con_desenlace(Desenlace::reducido))
        caminos.insert(archivo.ruta, archivo.camino);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        // Keys ending in '/' are directories. Only files get an outcome.
        if (it.key().endsWith('/'))
            continue;
        const QStringList de_este = desenlaces.value(ruta_en(origen, it.key()));
        // Exactly one outcome is required. Zero means the file was never reported, and two or more
        // means it was reported twice; the failure message lists whatever was found.
        QVERIFY2(de_este.size() == 1, qPrintable(it.key() + ": " + de_este.join(", ")));
        // Only files with the "sin_escribir" outcome may be missing from the destination.
        if (de_este[0] != "sin_escribir")
            QVERIFY2(copia.contains(it.key()), qPrintable(it.key()));
        // These three outcomes must leave an exact copy of the original bytes.
        if (de_este[0] == "copiado" || de_este[0] == "protegido" || de_este[0] == "sin_reducir")
            QVERIFY2(copia.value(it.key()) == it.value(), qPrintable(it.key()));
        // Lo que sustituye al original no perdió nada de lo que el comprobador mira.
        if (de_este[0] == "reducido")
            QCOMPARE(pedir_veredicto(ruta_en(origen, it.key()), ruta_en(destino, it.key()),
                                     caminos.value(ruta_en(origen, it.key()))),
                     QStringLiteral("fiel"));
    }
}

ResultadoReduccion reducir_comprobando(const QString& destino, const QString& origen, int contador,
                                       const PerfilPlataforma& perfil, OperacionesTrabajo& operaciones,
                                       Cancelacion& cancelacion, const LimiteProceso& limite)
{
    const auto antes = leer_arbol(origen);
    const auto resultado = reducir_archivos_pdf(destino, origen, contador, perfil, operaciones, cancelacion, limite);
    // The QVERIFY and QCOMPARE macros return from the enclosing function when they fail, so they
    // need a void context. Running them inside a lambda that is called at once makes a failure end
    // only the checks, and the function still returns.
    [&] {
        // A missing result fails here, before comprobar_copia_completa would dereference it.
        QVERIFY(resultado);
        comprobar_copia_completa(origen, antes, destino, *resultado);
    }();
    // Only a missing result becomes an empty ResultadoReduccion. A result that fails the checks is
    // still returned as it is.
    return resultado.value_or(ResultadoReduccion{});
}
