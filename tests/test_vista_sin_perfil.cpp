// SPDX-License-Identifier: GPL-3.0-or-later
// Lo que Poppler lee de un PDF con un OutputIntent cuando se le quita el perfil: el
// mismo documento, con las mismas páginas dibujadas igual, sin /OutputIntents.
#include "arbol_prueba.h"
#include "lectura_visible.h"
#include "pdf_imagenes.h"
#include "pdf_prueba.h"
#include "pdf_rasgos.h"
#include "perfil_de_salida.h"
#include "vista_sin_perfil.h"

#include <qpdf/QPDF.hh>

#include <QTemporaryDir>
#include <QTest>

namespace {
// Las claves del catálogo, cada una con su valor escrito.
std::map<std::string, std::string> leer_catalogo(QPDF& pdf)
{
    // Each top-level key of the catalog is stored with its value as qpdf writes it, so two maps
    // compare key by key. An indirect value unparses as its reference ("5 0 R"), so only object
    // numbers are compared, not what they point to.
    std::map<std::string, std::string> claves;
    QPDFObjectHandle raiz = pdf.getRoot();
    for (const std::string& clave : raiz.getKeys())
        claves[clave] = raiz.getKey(clave).unparse();
    return claves;
}
}

class TestVistaSinPerfil : public QObject {
    Q_OBJECT
private slots:
    // Each row is a PDF that leer_perfil_de_salida must accept. The PDF/A scan row is built as it
    // stands, without con_perfil_de_salida.
    void quita_solo_el_perfil_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        const QByteArray perfil = crear_perfil_icc_rgb();
        QTest::newRow("tabla de referencias") << con_perfil_de_salida(crear_exportacion_con_foto_flate(), perfil);
        QTest::newRow("tabla en un flujo de objetos")
            << con_perfil_de_salida(crear_exportacion_con_foto_flate(), perfil, 1, true);
        // Etiquetas, idioma, marcadores, capas, adjuntos y XMP en el catálogo.
        QTest::newRow("catálogo con de todo") << con_perfil_de_salida(crear_pdf_con_rasgos(Rasgos::todos()), perfil);
        QTest::newRow("escaneo PDF/A") << crear_pdf_a_escaneado();
    }

    void quita_solo_el_perfil()
    {
        QFETCH(QByteArray, pdf);
        QTemporaryDir carpeta;
        const QString original = carpeta.filePath("original.pdf");
        escribir_archivo(original, pdf);
        const std::optional<PerfilDeSalida> perfil = leer_perfil_de_salida(original);
        QVERIFY(perfil);
        // The result must begin with every original byte, unchanged, before the appended update,
        // so the check below reads exactly pdf.size() bytes.
        const std::optional<poppler::byte_array> bytes = bytes_sin_perfil(original, *perfil);
        QVERIFY(bytes);
        // Los bytes del archivo siguen ahí, tal cual, antes de la actualización.
        QCOMPARE(QByteArray(bytes->data(), pdf.size()), pdf);

        QPDF antes;
        antes.processMemoryFile("antes", pdf.constData(), static_cast<size_t>(pdf.size()));
        QPDF despues;
        // With recovery off, qpdf does not quietly rebuild a broken cross-reference table in the
        // appended update, so parsing without warnings really checks it.
        despues.setAttemptRecovery(false);
        despues.processMemoryFile("después", bytes->data(), bytes->size());
        QVERIFY(!despues.anyWarnings());
        // The root keeps its object number and generation, so the update rewrites the same catalog
        // object rather than pointing the trailer at a new one.
        QCOMPARE(despues.getRoot().getObjGen(), antes.getRoot().getObjGen());
        std::map<std::string, std::string> catalogo = leer_catalogo(antes);
        // erase returns 1 only if the original catalog had /OutputIntents. Every other key must
        // then match the new catalog, value for value.
        QCOMPARE(catalogo.erase("/OutputIntents"), size_t(1));
        QCOMPARE(leer_catalogo(despues), catalogo);

        const QString vista = carpeta.filePath("vista.pdf");
        escribir_archivo(vista, QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
        // Both files are drawn with the same argument, 60, so their pixels can be compared one for
        // one.
        const std::vector<DibujoPagina> dibujos_antes = dibujar_paginas(original, 60);
        const std::vector<DibujoPagina> dibujos_despues = dibujar_paginas(vista, 60);
        QCOMPARE(dibujos_despues.size(), dibujos_antes.size());
        QVERIFY(!dibujos_antes.empty());
        for (size_t i = 0; i < dibujos_antes.size(); ++i) {
            // A blank drawing would make the equality below pass trivially, so each page from the
            // original must have pixels.
            QVERIFY(!dibujos_antes[i].gris.pixeles.empty());
            QVERIFY(dibujos_despues[i].gris.pixeles == dibujos_antes[i].gris.pixeles);
            QCOMPARE(diferencia_de_color(dibujos_despues[i].color, dibujos_antes[i].color), 0.0);
        }
    }

    // Donde Poppler no aplicaría el perfil o el archivo no se lee limpio, nada cambia.
    void sin_un_solo_perfil_limpio_no_hay_vista_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        const QByteArray perfil = crear_perfil_icc_rgb();
        const QByteArray con_perfil = con_perfil_de_salida(crear_exportacion_con_foto_flate(), perfil);
        QTest::newRow("sin OutputIntents") << crear_exportacion_con_foto_flate();
        QTest::newRow("dos OutputIntents") << con_perfil_de_salida(crear_exportacion_con_foto_flate(), perfil, 2);
        QTest::newRow("sin DestOutputProfile")
            << con_perfil_de_salida(crear_exportacion_con_foto_flate(), QByteArray());
        QTest::newRow("cifrado") << con_perfil_de_salida(crear_pdf_con_contrasena_de_propietario(), perfil);
        // Cutting at the last "xref" drops the final table, the trailer and startxref.
        QTest::newRow("sin tabla final") << con_perfil.left(con_perfil.lastIndexOf("xref"));
        // Here the final table survives, but the startxref pointer to it does not.
        QTest::newRow("sin startxref") << con_perfil.left(con_perfil.lastIndexOf("startxref"));
        QTest::newRow("no es un PDF") << QByteArray("esto no es un pdf");
    }

    void sin_un_solo_perfil_limpio_no_hay_vista()
    {
        QFETCH(QByteArray, pdf);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("x.pdf");
        escribir_archivo(ruta, pdf);
        QVERIFY(!leer_perfil_de_salida(ruta));
    }

    // La actualización vale para los bytes de cuando se leyó el perfil.
    void un_archivo_cambiado_no_se_lee_con_la_actualizacion()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("x.pdf");
        const QByteArray pdf = con_perfil_de_salida(crear_exportacion_con_foto_flate(), crear_perfil_icc_rgb());
        escribir_archivo(ruta, pdf);
        const std::optional<PerfilDeSalida> perfil = leer_perfil_de_salida(ruta);
        QVERIFY(perfil);
        // The file grows after the profile was read, so its bytes no longer match those the update
        // was built for, and bytes_sin_perfil must return nothing.
        escribir_archivo(ruta, pdf + "\n% otra línea\n");
        QVERIFY(!bytes_sin_perfil(ruta, *perfil));
    }
};

QTEST_GUILESS_MAIN(TestVistaSinPerfil)
#include "test_vista_sin_perfil.moc"
