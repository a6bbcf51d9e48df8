// SPDX-License-Identifier: GPL-3.0-or-later
// Lo que se ve de cada página. Con escaneos de oficina hechos aquí y reducidos por el
// Ghostscript de verdad: el escaneo fiel pasa, en gris, en color y con texto de OCR,
// aunque cada letra quede remuestreada; lo que le falte o le pase a una página, no. Y
// la medida sola, sobre dibujos hechos a mano: cuánto se puede mover un dibujo.
#include "arbol_prueba.h"
#include "aspecto_pagina.h"
#include "comprobador_prueba.h"
#include "escaneo_prueba.h"
#include "lectura_visible.h"
#include "pdf_prueba.h"
#include "perfil_prueba.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(DanoEscaneo)
Q_DECLARE_METATYPE(DibujoGris)

namespace {
constexpr double ppp = 60;

// Una página A4 a 60 ppp con renglones de «letras» negras de uno o dos píxeles de ancho
// y cinco de alto, separadas como palabras, entre márgenes blancos. Se dibuja al doble y se reduce de
// dos en dos píxeles, como lo haría un lector: con desfase, empezando un píxel más allá
// (la página medio píxel a la izquierda).
DibujoGris pagina_con_texto(int desfase = 0)
{
    const int ancho = 2 * 496;
    const int alto = 2 * 702;
    std::vector<unsigned char> doble(static_cast<size_t>(ancho) * alto, 255);
    unsigned azar = 12345;
    const auto siguiente = [&azar](unsigned tope) {
        azar = azar * 1103515245u + 12345u;
        return static_cast<int>((azar >> 16) % tope);
    };
    for (int renglon = 120; renglon + 10 < 1280; renglon += 28)
        for (int x = 120; x < 860;) {
            const int letra = 2 + siguiente(3);
            for (int y = renglon; y < renglon + 10; ++y)
                std::fill_n(doble.begin() + static_cast<std::ptrdiff_t>(y) * ancho + x, letra, 0);
            x += letra + 4 + siguiente(5) + (siguiente(6) == 0 ? 10 : 0);
        }
    DibujoGris pagina{ancho / 2, alto / 2, std::vector<unsigned char>(static_cast<size_t>(ancho / 2) * (alto / 2))};
    for (int y = 0; y < pagina.alto; ++y)
        for (int x = 0; x < pagina.ancho; ++x) {
            int suma = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    suma += doble[static_cast<size_t>(2 * y + j) * ancho + std::min(ancho - 1, 2 * x + i + desfase)];
            pagina.pixeles[static_cast<size_t>(y) * pagina.ancho + x] = static_cast<unsigned char>((suma + 2) / 4);
        }
    return pagina;
}

DibujoGris movida(const DibujoGris& pagina, int dx, int dy)
{
    DibujoGris movida{pagina.ancho, pagina.alto, std::vector<unsigned char>(pagina.pixeles.size(), 255)};
    for (int y = std::max(0, dy); y < std::min(pagina.alto, pagina.alto + dy); ++y)
        for (int x = std::max(0, dx); x < std::min(pagina.ancho, pagina.ancho + dx); ++x)
            movida.pixeles[static_cast<size_t>(y) * pagina.ancho + x] =
                pagina.pixeles[static_cast<size_t>(y - dy) * pagina.ancho + x - dx];
    return movida;
}

DibujoGris con_mancha(DibujoGris pagina, int x0, int y0, int lado)
{
    for (int y = y0; y < y0 + lado; ++y)
        for (int x = x0; x < x0 + lado; ++x)
            pagina.pixeles[static_cast<size_t>(y) * pagina.ancho + x] = 0;
    return pagina;
}

// Con otro tamaño: lo que sobra, blanco; lo que falta, fuera.
DibujoGris de_tamano(const DibujoGris& pagina, int ancho, int alto)
{
    DibujoGris otra{ancho, alto, std::vector<unsigned char>(static_cast<size_t>(ancho) * alto, 255)};
    for (int y = 0; y < std::min(alto, pagina.alto); ++y)
        for (int x = 0; x < std::min(ancho, pagina.ancho); ++x)
            otra.pixeles[static_cast<size_t>(y) * ancho + x] = pagina.pixeles[static_cast<size_t>(y) * pagina.ancho + x];
    return otra;
}
}

class TestAspecto : public QObject {
    Q_OBJECT
    std::optional<CartaEscaneada> carta_;

private slots:
    // Lo que mueve un remuestreo (hasta un píxel, también medio) no cuenta; lo que
    // cambia en un centímetro, sí, y otro tamaño de página, del todo.
    void la_medida_deja_moverse_un_pixel_data()
    {
        QTest::addColumn<DibujoGris>("despues");
        QTest::addColumn<bool>("cambia");
        const DibujoGris pagina = pagina_con_texto();
        QTest::newRow("el mismo dibujo") << pagina << false;
        QTest::newRow("un píxel más alto, de redondeo") << de_tamano(pagina, pagina.ancho, pagina.alto + 1) << false;
        QTest::newRow("un píxel a la derecha") << movida(pagina, 1, 0) << false;
        QTest::newRow("un píxel en diagonal") << movida(pagina, -1, 1) << false;
        QTest::newRow("medio píxel a la izquierda") << pagina_con_texto(1) << false;
        QTest::newRow("tres píxeles abajo") << movida(pagina, 0, 3) << true;
        QTest::newRow("una mancha de 1 cm en el margen") << con_mancha(pagina, 10, 300, 24) << true;
        QTest::newRow("una mancha de 4 mm entre las letras") << con_mancha(pagina, 200, 300, 9) << true;
        QTest::newRow("dos píxeles más ancho") << de_tamano(pagina, pagina.ancho + 2, pagina.alto) << true;
    }

    void la_medida_deja_moverse_un_pixel()
    {
        QFETCH(DibujoGris, despues);
        QFETCH(bool, cambia);
        const double diferencia = diferencia_de_aspecto(pagina_con_texto(), despues, ppp);
        QVERIFY2((diferencia > UmbralesLectura{}.aspecto_pagina) == cambia, qPrintable(QString::number(diferencia)));
    }

    void initTestCase()
    {
        carta_ = escanear_carta(obtener_perfil_prueba().nombre_gs);
        QVERIFY(carta_);
    }

    void un_escaneo_reducido_es_fiel_y_sus_danos_no_data()
    {
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("texto_ocr");
        QTest::addColumn<DanoEscaneo>("dano");
        QTest::addColumn<QString>("veredicto");
        const QString fiel = QStringLiteral("fiel");
        const QString aspecto = QStringLiteral("infiel\tla página 2 cambiaba de aspecto");
        QTest::newRow("gris") << false << false << DanoEscaneo::ninguno << fiel;
        QTest::newRow("color") << true << false << DanoEscaneo::ninguno << fiel;
        QTest::newRow("gris con texto de OCR") << false << true << DanoEscaneo::ninguno << fiel;
        QTest::newRow("color con texto de OCR") << true << true << DanoEscaneo::ninguno << fiel;
        // Una firma o un sello son el 1 % de la página, pero llenan zonas enteras.
        QTest::newRow("sin la firma") << false << false << DanoEscaneo::sin_firma << aspecto;
        QTest::newRow("sin la firma, con texto de OCR") << false << true << DanoEscaneo::sin_firma << aspecto;
        QTest::newRow("firma en blanco") << false << false << DanoEscaneo::firma_en_blanco << aspecto;
        QTest::newRow("firma hecha ruido") << false << false << DanoEscaneo::firma_con_ruido << aspecto;
        QTest::newRow("sin el sello") << true << false << DanoEscaneo::sin_sello << aspecto;
        QTest::newRow("sello en blanco") << true << false << DanoEscaneo::sello_en_blanco << aspecto;
        QTest::newRow("sello hecho ruido") << true << false << DanoEscaneo::sello_con_ruido << aspecto;
        QTest::newRow("del revés") << false << false << DanoEscaneo::girada << aspecto;
        QTest::newRow("imagen rota") << true << false << DanoEscaneo::imagen_rota << aspecto;
        QTest::newRow("otro papel") << false << false << DanoEscaneo::otro_papel
                                    << QStringLiteral("infiel\tla página 2 cambiaba de tamaño");
        // En gris se ven igual: solo el color lo dice.
        const QString color = QStringLiteral("infiel\tla página 2 cambiaba de color");
        QTest::newRow("sello de otro tono") << true << false << DanoEscaneo::sello_otro_tono << color;
        QTest::newRow("sello de otro tono, con texto de OCR") << true << true << DanoEscaneo::sello_otro_tono << color;
        QTest::newRow("página de otro tono") << true << false << DanoEscaneo::pagina_otro_tono << color;
        QTest::newRow("rojo y azul cambiados") << true << false << DanoEscaneo::rojo_azul << color;
        QTest::newRow("sello en gris") << true << false << DanoEscaneo::sello_en_gris << color;
        QTest::newRow("sello desvaído") << true << false << DanoEscaneo::sello_desvaido << color;
        // Un trazo fino ocupa poco de cada zona: su color desvaído apenas mueve la media.
        QTest::newRow("firma desvaída") << true << false << DanoEscaneo::firma_desvaida << color;
        // A medias hacia el blanco también se aclara: ya lo ve el aspecto.
        QTest::newRow("sello blanqueado") << true << false << DanoEscaneo::sello_blanqueado << aspecto;
    }

    // Se reduce el escaneo dañado y se compara con el fiel: el daño llega con el
    // remuestreo de una reducción de verdad.
    void un_escaneo_reducido_es_fiel_y_sus_danos_no()
    {
        QFETCH(bool, color);
        QFETCH(bool, texto_ocr);
        QFETCH(DanoEscaneo, dano);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString original = carpeta.filePath("original.pdf");
        const QString danado = carpeta.filePath("danado.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(original, crear_escaneo(*carta_, {color, texto_ocr, DanoEscaneo::ninguno}));
        escribir_archivo(danado, crear_escaneo(*carta_, {color, texto_ocr, dano}));
        const QString fallo = reducir_con_ghostscript(danado, resultado);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), original, resultado});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }

    // Un escaneo en gris no tiene color que perder: su medida de color es cero, se
    // reduzca como se reduzca.
    void un_escaneo_gris_no_cambia_de_color()
    {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString original = carpeta.filePath("original.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(original, crear_escaneo(*carta_, {false, false, DanoEscaneo::ninguno}));
        const QString fallo = reducir_con_ghostscript(original, resultado);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        const DiferenciaLectura medida = comparar_lectura(original, resultado, UmbralesLectura{});
        QVERIFY(medida.legible);
        QVERIFY(medida.aspecto_maximo > 0);
        QCOMPARE(medida.color_maximo, 0.0);
    }

    // Una página enorme se dibuja a menos resolución, sin pasar nunca del tope de
    // píxeles, o no se dibuja.
    void la_resolucion_de_una_pagina_cabe_en_el_tope_data()
    {
        QTest::addColumn<double>("ancho_pt");
        QTest::addColumn<double>("alto_pt");
        QTest::addColumn<double>("ppp");
        QTest::newRow("A4") << 595.0 << 842.0 << 60.0;
        QTest::newRow("A0") << 2384.0 << 3370.0 << 60.0;
        QTest::newRow("4 × A0") << 4768.0 << 6741.0 << 30.0;
        QTest::newRow("14400 pt, la mayor de un PDF") << 14400.0 << 14400.0 << 0.0;
        QTest::newRow("50000 pt") << 50000.0 << 50000.0 << 0.0;
        QTest::newRow("muy ancha") << 200000.0 << 20.0 << 60.0;
        QTest::newRow("ancha y alta") << 200000.0 << 2000.0 << 0.0;
        QTest::newRow("sin tamaño que sea un número") << std::nan("") << 842.0 << 0.0;
    }

    void la_resolucion_de_una_pagina_cabe_en_el_tope()
    {
        QFETCH(double, ancho_pt);
        QFETCH(double, alto_pt);
        QFETCH(double, ppp);
        const std::optional<double> resolucion = resolucion_de_dibujo(ancho_pt, alto_pt, 60);
        QCOMPARE(resolucion.value_or(0), ppp);
    }

    // La suma de una fila entera de una página muy ancha (la que elige el desplazamiento
    // común) pasa de 32 bits: el veredicto no cambia con el desborde, pero la compilación
    // con UBSan lo ve aquí. Negro contra blanco da 1 en todas las zonas.
    void una_pagina_muy_ancha_se_mide_sin_desbordar()
    {
        const int ancho = 170000;
        const int alto = 30;
        const DibujoGris negro{ancho, alto, std::vector<unsigned char>(static_cast<size_t>(ancho) * alto, 0)};
        const DibujoGris blanco{ancho, alto, std::vector<unsigned char>(static_cast<size_t>(ancho) * alto, 255)};
        QCOMPARE(diferencia_de_aspecto(negro, blanco, ppp), 1.0);
    }

    // El comprobador de verdad, con una página que solo cabe a media resolución, la más
    // grande que permite un PDF, otra mayor y otra muy ancha: cada una acaba con su
    // veredicto, sin pedir más memoria de la que cabe en el tope.
    void una_pagina_enorme_acaba_con_su_veredicto_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("veredicto");
        const QString enorme = QStringLiteral("infiel\tla página 1 era demasiado grande para comprobarla");
        QTest::newRow("4 × A0, a 30 ppp") << QStringLiteral("0 0 4768 6741") << QStringLiteral("fiel");
        QTest::newRow("muy ancha") << QStringLiteral("0 0 190000 20") << QStringLiteral("fiel");
        QTest::newRow("14400 pt") << QStringLiteral("0 0 14400 14400") << enorme;
        QTest::newRow("50000 pt") << QStringLiteral("0 0 50000 50000") << enorme;
    }

    void una_pagina_enorme_acaba_con_su_veredicto()
    {
        QFETCH(QString, caja);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString original = carpeta.filePath("original.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        const QByteArray pdf = crear_pdf_de_una_pagina(caja.toStdString(), "0.5 g 0 0 100 20 re f 1 0 0 rg 10 10 50 5 re f");
        escribir_archivo(original, pdf);
        escribir_archivo(resultado, pdf);
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), original, resultado});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }
};

QTEST_GUILESS_MAIN(TestAspecto)
#include "test_aspecto.moc"
