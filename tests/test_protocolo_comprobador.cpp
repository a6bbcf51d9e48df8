// SPDX-License-Identifier: GPL-3.0-or-later
// Las líneas entre el motor y el comprobador: solo vale lo que encaja del todo.
#include "protocolo_comprobador.h"

#include <QTest>

using protocolo_comprobador::Imagenes;
using protocolo_comprobador::Palabra;
using protocolo_comprobador::Verbo;
using Clave = Motivo::Clave;

// Tests the line protocol between the engine and the checker. Requests must survive a write and
// read round trip. Responses are accepted only when the word, reason and image flag all fit the
// verb that was asked, and every reason key must encode, decode and have readable text.
class TestProtocoloComprobador : public QObject {
    Q_OBJECT
private slots:
    // Una ruta con tabulador, salto de línea, % y letras de fuera vuelve entera.
    void una_peticion_vuelve_entera()
    {
        // The first path holds a tab, a newline and a percent escape. The second holds non-ASCII
        // letters. Both must come back byte for byte.
        const protocolo_comprobador::Peticion peticion{
            Verbo::comparar_imagenes, {QStringLiteral("./a\tb\nc%20.pdf"), QStringLiteral("/tmp/Ñandú ü.pdf")}};
        const QByteArray linea = protocolo_comprobador::escribir_peticion(peticion);
        // One newline and two tabs mean only the terminator and the two field separators are raw.
        // The tab and newline inside the first path must have been escaped.
        QCOMPARE(linea.count('\n'), 1);
        QCOMPARE(linea.count('\t'), 2);
        const auto leida = protocolo_comprobador::leer_peticion(linea);
        QVERIFY(leida);
        QCOMPARE(leida->verbo, Verbo::comparar_imagenes);
        QCOMPARE(leida->rutas, peticion.rutas);
    }

    void una_peticion_que_no_encaja_no_vale_data()
    {
        QTest::addColumn<QByteArray>("linea");
        // Each verb takes a fixed number of paths: examinar and leer_siguiente take one, comparar
        // takes two. Any other count, an unknown verb or a blank line gives no request.
        QTest::newRow("sin ruta") << QByteArray("examinar\n");
        QTest::newRow("una ruta de más") << QByteArray("examinar\ta\tb\n");
        QTest::newRow("comparar sin resultado") << QByteArray("comparar\ta\n");
        QTest::newRow("aviso del siguiente sin ruta") << QByteArray("leer_siguiente\n");
        QTest::newRow("verbo desconocido") << QByteArray("borrar\ta\n");
        QTest::newRow("vacía") << QByteArray("\n");
    }

    void una_peticion_que_no_encaja_no_vale()
    {
        QFETCH(QByteArray, linea);
        QVERIFY(!protocolo_comprobador::leer_peticion(linea));
    }

    void una_respuesta_solo_vale_para_su_verbo_data()
    {
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<int>("verbo");
        QTest::addColumn<bool>("vale");
        // Verbs are stored as int in the data table and cast back with Verbo(verbo) in the test
        // method.
        const int examinar = int(Verbo::examinar);
        const int comparar = int(Verbo::comparar);
        QTest::newRow("apto al examinar") << QByteArray("apto\n") << examinar << true;
        // "apto" belongs to examining and "fiel" to comparing. The same word under the other verb
        // is rejected.
        QTest::newRow("apto al comparar") << QByteArray("apto\n") << comparar << false;
        QTest::newRow("fiel al examinar") << QByteArray("fiel\n") << examinar << false;
        QTest::newRow("fiel con motivo") << QByteArray("fiel\tpierde_texto\n") << comparar << false;
        QTest::newRow("infiel sin motivo") << QByteArray("infiel\n") << comparar << false;
        // The reason field must be a known key, not human-readable text. A key valid only for
        // another program, such as pierde_todo, is rejected too.
        QTest::newRow("infiel en palabras") << QByteArray("infiel\tel resultado perdía texto\n") << comparar << false;
        QTest::newRow("motivo de otro programa") << QByteArray("infiel\tpierde_todo\n") << comparar << false;
        // cambia_aspecto needs a page number after a colon, and a negative page is refused. Keys
        // such as pierde_texto take no number at all.
        QTest::newRow("página que falta") << QByteArray("infiel\tcambia_aspecto\n") << comparar << false;
        QTest::newRow("página negativa") << QByteArray("infiel\tcambia_aspecto:-1\n") << comparar << false;
        QTest::newRow("número donde no va") << QByteArray("infiel\tpierde_texto:3\n") << comparar << false;
        QTest::newRow("con página") << QByteArray("infiel\tcambia_aspecto:12\n") << comparar << true;
        QTest::newRow("conservar con motivo") << QByteArray("conservar\tgs_pierde_pdfa\n") << examinar << true;
        // A trailing carriage return before the newline is tolerated.
        QTest::newRow("con retorno de carro") << QByteArray("protegido\r\n") << examinar << true;
        QTest::newRow("apto sin imágenes") << QByteArray("apto\tsin_imagenes\n") << examinar << true;
        QTest::newRow("conservar sin imágenes")
            << QByteArray("conservar\tgs_pierde_pdfa\tsin_imagenes\n") << examinar << true;
        // sin_imagenes is a trailing flag, not a reason: it cannot fill conservar's reason slot.
        // At most one image flag may appear, and sin_imagenes and imagenes_mayoria exclude each
        // other.
        QTest::newRow("sin imágenes en lugar del motivo") << QByteArray("conservar\tsin_imagenes\n") << examinar << false;
        QTest::newRow("sin imágenes dos veces") << QByteArray("apto\tsin_imagenes\tsin_imagenes\n") << examinar << false;
        // protegido and fiel take no image flag at all.
        QTest::newRow("protegido sin imágenes") << QByteArray("protegido\tsin_imagenes\n") << examinar << false;
        QTest::newRow("fiel sin imágenes") << QByteArray("fiel\tsin_imagenes\n") << comparar << false;
        QTest::newRow("apto casi todo imágenes") << QByteArray("apto\timagenes_mayoria\n") << examinar << true;
        QTest::newRow("sin imágenes y casi todo imágenes")
            << QByteArray("apto\tsin_imagenes\timagenes_mayoria\n") << examinar << false;
        QTest::newRow("protegido casi todo imágenes") << QByteArray("protegido\timagenes_mayoria\n") << examinar << false;
        // ilegible is valid only when examining and only with a reason, which may be
        // original_ilegible or sin_memoria. It takes no image flag.
        QTest::newRow("ilegible con motivo") << QByteArray("ilegible\toriginal_ilegible\n") << examinar << true;
        QTest::newRow("ilegible sin memoria") << QByteArray("ilegible\tsin_memoria\n") << examinar << true;
        QTest::newRow("ilegible sin motivo") << QByteArray("ilegible\n") << examinar << false;
        QTest::newRow("ilegible al comparar") << QByteArray("ilegible\toriginal_ilegible\n") << comparar << false;
        QTest::newRow("ilegible sin imágenes")
            << QByteArray("ilegible\toriginal_ilegible\tsin_imagenes\n") << examinar << false;
    }

    void una_respuesta_solo_vale_para_su_verbo()
    {
        QFETCH(QByteArray, linea);
        QFETCH(int, verbo);
        QFETCH(bool, vale);
        QCOMPARE(protocolo_comprobador::leer_respuesta(linea, Verbo(verbo)).has_value(), vale);
    }

    // Lo que dice el examen de las imágenes del original llega al motor tal cual, con motivo o sin él.
    void el_examen_dice_si_hay_imagenes_data()
    {
        QTest::addColumn<int>("palabra");
        QTest::addColumn<bool>("con_motivo");
        QTest::addColumn<int>("imagenes");
        const int ninguna = int(Imagenes::ninguna);
        const int alguna = int(Imagenes::alguna);
        const int mayoria = int(Imagenes::mayoria);
        QTest::newRow("apto sin imágenes") << int(Palabra::apto) << false << ninguna;
        QTest::newRow("apto con imágenes") << int(Palabra::apto) << false << alguna;
        QTest::newRow("apto casi todo imágenes") << int(Palabra::apto) << false << mayoria;
        QTest::newRow("conservar sin imágenes") << int(Palabra::conservar) << true << ninguna;
        QTest::newRow("conservar con imágenes") << int(Palabra::conservar) << true << alguna;
        QTest::newRow("conservar casi todo imágenes") << int(Palabra::conservar) << true << mayoria;
    }

    void el_examen_dice_si_hay_imagenes()
    {
        QFETCH(int, palabra);
        QFETCH(bool, con_motivo);
        QFETCH(int, imagenes);
        // The fields are word, optional reason and image count. Only conservar rows get a reason,
        // since apto must carry none.
        protocolo_comprobador::Respuesta respuesta{Palabra(palabra), std::nullopt, Imagenes(imagenes)};
        if (con_motivo)
            respuesta.motivo = Motivo{Clave::gs_pierde_etiquetas};
        // A written response is read back under examinar, so the image flag for all three image
        // levels must survive the round trip.
        const auto leida =
            protocolo_comprobador::leer_respuesta(protocolo_comprobador::escribir_respuesta(respuesta), Verbo::examinar);
        QVERIFY(leida);
        QCOMPARE(int(leida->palabra), palabra);
        QCOMPARE(leida->motivo, respuesta.motivo);
        QCOMPARE(int(leida->imagenes), imagenes);
    }

    // Solo tras apto y conservar el comprobador espera una comparación; lo ilegible se copia tal cual.
    void solo_apto_y_conservar_van_a_un_reductor_data()
    {
        QTest::addColumn<int>("palabra");
        QTest::addColumn<bool>("ira");
        QTest::newRow("apto") << int(Palabra::apto) << true;
        QTest::newRow("conservar") << int(Palabra::conservar) << true;
        QTest::newRow("protegido") << int(Palabra::protegido) << false;
        QTest::newRow("ilegible") << int(Palabra::ilegible) << false;
        QTest::newRow("fiel") << int(Palabra::fiel) << false;
        QTest::newRow("infiel") << int(Palabra::infiel) << false;
    }

    void solo_apto_y_conservar_van_a_un_reductor()
    {
        QFETCH(int, palabra);
        // QTEST compares the result with the "ira" column of the current data row.
        QTEST(protocolo_comprobador::ira_a_reductor(Palabra(palabra)), "ira");
    }

    void cada_motivo_vuelve_igual_y_con_su_texto()
    {
        // Covers every key value from zero through carpeta_ilegible. Each key gets page 7, so keys
        // that carry a page are encoded with one.
        for (int i = 0; i <= int(Clave::carpeta_ilegible); ++i) {
            const Motivo motivo{Clave(i), 7};
            const auto leido = Motivo::descodificar(motivo.codificar());
            QVERIFY2(leido, motivo.codificar().constData());
            QCOMPARE(leido->clave, motivo.clave);
            // The text must be non-empty and must not leave an unfilled "%1" placeholder, which
            // would show up for keys whose text embeds the page.
            QVERIFY(!motivo.texto().isEmpty());
            QVERIFY(!motivo.texto().contains(QLatin1String("%1")));
        }
        // Worked example: cambia_aspecto with page 3 reads "la página 3 cambiaba de aspecto". The
        // same motive comes out of the wire form "cambia_aspecto:3".
        QCOMPARE(Motivo({Clave::cambia_aspecto, 3}).texto(), QStringLiteral("la página 3 cambiaba de aspecto"));
        const auto respuesta = protocolo_comprobador::leer_respuesta("infiel\tcambia_aspecto:3\n", Verbo::comparar);
        QCOMPARE(respuesta->palabra, Palabra::infiel);
        QCOMPARE(*respuesta->motivo, Motivo({Clave::cambia_aspecto, 3}));
    }

    void los_dos_motivos_se_leen_en_una_frase_data()
    {
        // The first reason comes from the Ghostscript stage and the second from the image stage.
        // Per the rows, missing images and lack of time are joined with a plain "y". The outcome
        // of reducing only the images is introduced with "y, reducidas solo sus imágenes,".
        QTest::addColumn<int>("ghostscript");
        QTest::addColumn<int>("imagenes");
        QTest::addColumn<QString>("frase");
        QTest::newRow("nada que reducir") << int(Clave::pierde_texto) << int(Clave::imagenes_ausentes)
                                          << "el resultado perdía texto y no tiene imágenes que reducir";
        QTest::newRow("la comparación de las imágenes")
            << int(Clave::gs_pierde_pdfa) << int(Clave::pierde_idioma)
            << "Ghostscript no conserva la identificación PDF/A y, reducidas solo sus imágenes, el resultado perdía "
               "el idioma del documento";
        QTest::newRow("la comprobación de las imágenes")
            << int(Clave::gs_ilegible) << int(Clave::comprobacion_inacabada)
            << "Ghostscript no pudo leerlo y, reducidas solo sus imágenes, la comprobación no terminó";
        QTest::newRow("sin tiempo") << int(Clave::gs_no_reduce) << int(Clave::sin_tiempo_reducir)
                                    << "Ghostscript no lo hizo más pequeño y no quedó tiempo para reducir sus imágenes";
    }

    void los_dos_motivos_se_leen_en_una_frase()
    {
        QFETCH(int, ghostscript);
        QFETCH(int, imagenes);
        // QTEST compares the joined sentence with the "frase" column of the current row.
        QTEST(unir_motivos(Motivo{Clave(ghostscript)}, Motivo{Clave(imagenes)}), "frase");
    }
};

// Runs the slots without a GUI event loop.
QTEST_GUILESS_MAIN(TestProtocoloComprobador)
#include "test_protocolo_comprobador.moc"
