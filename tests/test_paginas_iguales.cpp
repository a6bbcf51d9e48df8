// SPDX-License-Identifier: GPL-3.0-or-later
// El comprobador solo lee y dibuja las páginas del resultado que pueden haber cambiado,
// y lo prueba él mismo con los bytes de los dos archivos.
#include "arbol_prueba.h"
#include "comprobador_prueba.h"
#include "juicio.h"
#include "nombres_contenido.h"
#include "original_leido.h"
#include "pdf_cuatro_paginas.h"
#include "pdf_imagenes.h"

#include <qpdf/QPDF.hh>

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CambioPaginas)

namespace {
QString en_palabras(const protocolo_comprobador::Respuesta& respuesta)
{
    if (respuesta.palabra == protocolo_comprobador::Palabra::fiel)
        return QStringLiteral("fiel");
    return QStringLiteral("infiel\t") + (respuesta.motivo ? respuesta.motivo->texto() : QString());
}
}

class TestPaginasIguales : public QObject {
    Q_OBJECT
private slots:
    void solo_se_mira_lo_que_puede_cambiar_data()
    {
        QTest::addColumn<CambioPaginas>("cambio");
        QTest::addColumn<bool>("compartidos");
        QTest::addColumn<int>("leidas");     // páginas del resultado cuyas palabras se leen
        QTest::addColumn<int>("dibujadas");  // y las que se dibujan
        QTest::addColumn<QString>("veredicto");
        const QString fiel = QStringLiteral("fiel");
        const auto aspecto = [](int pagina) {
            return QStringLiteral("infiel\tla página %1 cambiaba de aspecto").arg(pagina);
        };
        // Otros números de objeto, con flujos de objetos: lo mismo es lo mismo.
        QTest::newRow("la misma copia") << CambioPaginas::ninguno << false << 0 << 0 << fiel;
        // Como deja el reductor de imágenes: solo se dibuja la página de la foto.
        QTest::newRow("la foto reducida") << CambioPaginas::foto_reducida << false << 0 << 1 << fiel;
        QTest::newRow("la foto estropeada") << CambioPaginas::foto_negra << false << 0 << 1 << aspecto(2);
        QTest::newRow("un byte del contenido baja el texto") << CambioPaginas::contenido_un_byte << false << 1 << 1 << aspecto(1);
        QTest::newRow("otro flujo de un glifo") << CambioPaginas::glifo_sin_verse << false << 1 << 1 << fiel;
        QTest::newRow("otra apariencia de la nota") << CambioPaginas::apariencia_sin_verse << false << 1 << 1 << fiel;
        QTest::newRow("otro formulario") << CambioPaginas::formulario_sin_verse << false << 1 << 1 << fiel;
        QTest::newRow("otro /Rotate") << CambioPaginas::girada << false << 1 << 1 << aspecto(4);
        // Cambia lo que heredan todas: todas se leen, y la primera ya se ve distinta.
        QTest::newRow("otra caja heredada") << CambioPaginas::caja_heredada << false << 4 << 1 << aspecto(1);
        // Los mismos recursos en todas: la foto solo la nombra el contenido de la página 2.
        QTest::newRow("recursos compartidos, la foto reducida") << CambioPaginas::foto_reducida << true << 0 << 1 << fiel;
        QTest::newRow("recursos compartidos, la foto estropeada")
            << CambioPaginas::foto_negra << true << 0 << 1 << aspecto(2);
        // El formulario lo alcanzan todas: todas pueden cambiar.
        QTest::newRow("recursos compartidos, otro formulario")
            << CambioPaginas::formulario_sin_verse << true << 4 << 4 << fiel;
    }

    void solo_se_mira_lo_que_puede_cambiar()
    {
        QFETCH(CambioPaginas, cambio);
        QFETCH(bool, compartidos);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = carpeta.filePath("origen.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(origen, crear_pdf_de_cuatro_paginas(CambioPaginas::ninguno, false, compartidos));
        escribir_archivo(resultado, crear_pdf_de_cuatro_paginas(cambio, true, compartidos));
        OriginalLeido original;
        const Juicio juicio = juzgar_resultado(original, origen, resultado, true, false);
        QTEST(en_palabras(juicio.respuesta), "veredicto");
        QVERIFY(juicio.medida.legible);
        QTEST(juicio.medida.paginas_leidas, "leidas");
        QTEST(juicio.medida.paginas_dibujadas, "dibujadas");
    }

    // Una imagen de unos recursos solo se dibuja si algún contenido la nombra: el nombre
    // se lee como lo lee un lector, con sus #xx, y lo que no es él no cuenta.
    void un_contenido_nombra_lo_que_dibuja_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("nombrada");
        QTest::newRow("tal cual") << QByteArray("q 300 0 0 300 0 0 cm /Foto Do Q") << true;
        QTest::newRow("pegado a lo anterior") << QByteArray("q/Foto Do Q") << true;
        QTest::newRow("con #74 por la t") << QByteArray("/Fo#74o Do") << true;
        QTest::newRow("al final, sin nada detrás") << QByteArray("q Q /Foto") << true;
        QTest::newRow("seguido de otro nombre") << QByteArray("/Foto/Marco") << true;
        QTest::newRow("en una cadena: sobra, nunca falta") << QByteArray("BT (/Foto) Tj ET") << true;
        QTest::newRow("otro que empieza igual") << QByteArray("/Fotos Do") << false;
        QTest::newRow("sin barra") << QByteArray("Foto Do") << false;
    }

    void un_contenido_nombra_lo_que_dibuja()
    {
        QFETCH(QByteArray, contenido);
        QPDF pdf;
        pdf.emptyPDF();
        QPDFObjectHandle flujo = QPDFObjectHandle::newStream(&pdf, contenido.toStdString());
        std::size_t leidos = 0;
        const auto nombres = nombres_de_flujo(flujo, 1024, leidos);
        QVERIFY(nombres);
        QCOMPARE(leidos, static_cast<std::size_t>(contenido.size()));
        QTEST(nombres->count("/Foto") == 1, "nombrada");
    }

    // Ghostscript lo reescribe todo: ninguna página se sabe igual, y las palabras de cada
    // una se leen, como siempre. (De la foto de la página 2 cambia el color: se dibujan
    // hasta ahí.)
    void lo_de_ghostscript_se_mira_entero()
    {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = carpeta.filePath("origen.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(origen, crear_pdf_de_cuatro_paginas(CambioPaginas::ninguno, false));
        const QString fallo = reducir_con_ghostscript(origen, resultado);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        const HuellaPdf antes = leer_huella_pdf(origen, LecturaPdf::original);
        const HuellaPdf despues = leer_huella_pdf(resultado, LecturaPdf::resultado);
        QVERIFY(antes.huellas_paginas && despues.huellas_paginas);
        const std::vector<PaginaIgual> iguales = paginas_iguales(antes.huellas_paginas, despues.huellas_paginas);
        QCOMPARE(iguales.size(), size_t{4});
        for (const PaginaIgual& igual : iguales)
            QVERIFY(!igual.mismas_palabras && !igual.mismo_dibujo);
        OriginalLeido original;
        const Juicio juicio = juzgar_resultado(original, origen, resultado, false, true);
        QVERIFY(juicio.medida.legible);
        QCOMPARE(juicio.medida.paginas_leidas, 4);
        const int hasta = juicio.medida.pagina_otro_color != 0 ? juicio.medida.pagina_otro_color : 4;
        QCOMPARE(juicio.medida.paginas_dibujadas, hasta);
    }

    // Formularios que se dibujan dos veces cada uno: cada uno se resume una vez. Pasado el
    // tope de anidamiento no hay huella, y todo se dibuja.
    void un_anidamiento_sin_fin_no_tiene_huella_data()
    {
        QTest::addColumn<int>("niveles");
        QTest::addColumn<bool>("con_huella");
        QTest::newRow("40 niveles, 2^40 dibujos") << 40 << true;
        QTest::newRow("300 niveles") << 300 << false;
    }

    void un_anidamiento_sin_fin_no_tiene_huella()
    {
        QFETCH(int, niveles);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString ruta = carpeta.filePath("x.pdf");
        escribir_archivo(ruta, crear_pdf_interminable_con_foto(niveles));
        const HuellaPdf huella = leer_huella_pdf(ruta, LecturaPdf::original);
        QVERIFY(huella.legible);
        QTEST(huella.huellas_paginas.has_value(), "con_huella");
        QVERIFY(paginas_iguales(huella.huellas_paginas, huella.huellas_paginas).size() == (huella.huellas_paginas ? 1u : 0u));
    }
};

QTEST_GUILESS_MAIN(TestPaginasIguales)
#include "test_paginas_iguales.moc"
