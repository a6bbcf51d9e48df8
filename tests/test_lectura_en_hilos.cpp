// SPDX-License-Identifier: GPL-3.0-or-later
// La comparación de lo que se ve con varios hilos: el mismo veredicto, la misma primera
// página que falla y las mismas medidas que con uno, en documentos de varias páginas
// reducidos por el Ghostscript de verdad. Y el reparto de páginas solo: en orden hasta
// la primera que falla, con las excepciones de vuelta en el que llama.
#include "arbol_prueba.h"
#include "comprobador_prueba.h"
#include "lectura_visible.h"
#include "nucleos_libres.h"
#include "presupuesto_memoria.h"
#include "reparto_paginas.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#if defined(__linux__)
#include <sched.h>
#endif

#include <atomic>
#include <new>
#include <vector>

namespace {
enum class CambioPagina {
    mancha,          // un cuadrado negro de 2 cm
    mancha_gris,     // uno gris claro: falla, pero menos que el negro
    otro_color,      // el rectángulo rojo en un verde de la misma luminosidad
    otras_palabras,  // otras palabras en media página
    una_palabra,     // una palabra de la página cambiada
    enorme,          // una página de 50000 pt, que no se puede dibujar
};
using Cambios = QMap<int, CambioPagina>;  // por número de página, desde 1

constexpr int paginas = 12;

QByteArray contenido_de_pagina(int numero, std::optional<CambioPagina> cambio)
{
    QByteArray texto = "BT /F1 11 Tf 60 780 Td 14 TL\n";
    for (int renglon = 1; renglon <= 20; ++renglon) {
        QByteArray linea = "Pagina " + QByteArray::number(numero) + " renglon " + QByteArray::number(renglon);
        const bool otras = cambio == CambioPagina::otras_palabras && renglon <= 10;
        for (const char* palabra : {"alfa", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"})
            linea += QByteArray(" ") + (otras ? "omega" : palabra);
        if (cambio == CambioPagina::una_palabra && renglon == 5)
            linea.replace("gamma", "gamba");
        texto += "(" + linea + ") Tj T*\n";
    }
    texto += "ET\n";
    texto += cambio == CambioPagina::otro_color ? "0 0.508 0 rg" : "1 0 0 rg";
    texto += " 60 200 200 100 re f\n";
    if (cambio == CambioPagina::mancha)
        texto += "0 g 350 100 57 57 re f\n";
    if (cambio == CambioPagina::mancha_gris)
        texto += "0.8 g 350 100 57 57 re f\n";
    return texto;
}

// Doce páginas A4 de texto en Helvetica con un rectángulo rojo cada una.
QByteArray crear_documento(const Cambios& cambios)
{
    QList<QByteArray> objetos{"<< /Type /Catalog /Pages 2 0 R >>", "",
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
    QByteArray hijos;
    for (int numero = 1; numero <= paginas; ++numero) {
        const std::optional<CambioPagina> cambio =
            cambios.contains(numero) ? std::optional(cambios.value(numero)) : std::nullopt;
        const QByteArray caja = cambio == CambioPagina::enorme ? "0 0 50000 50000" : "0 0 595 842";
        const int objeto = static_cast<int>(objetos.size()) + 1;
        hijos += QByteArray::number(objeto) + " 0 R ";
        objetos.append("<< /Type /Page /Parent 2 0 R /MediaBox [" + caja + "] /Contents "
                       + QByteArray::number(objeto + 1) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
        const QByteArray contenido = contenido_de_pagina(numero, cambio);
        objetos.append("<< /Length " + QByteArray::number(contenido.size()) + " >>\nstream\n" + contenido
                       + "\nendstream");
    }
    objetos[1] = "<< /Type /Pages /Kids [" + hijos + "] /Count " + QByteArray::number(paginas) + " >>";
    return montar_pdf(objetos);
}

QString describir(const DiferenciaLectura& medida)
{
    return QStringLiteral("legible %1, palabras %2 (pág. %3), aspecto %4 (pág. %5), color %6 (pág. %7), enorme %8")
        .arg(medida.legible)
        .arg(medida.palabras_distintas)
        .arg(medida.pagina_con_otras_palabras)
        .arg(medida.aspecto_maximo)
        .arg(medida.pagina_distinta)
        .arg(medida.color_maximo)
        .arg(medida.pagina_otro_color)
        .arg(medida.pagina_enorme);
}

bool iguales(const DiferenciaLectura& a, const DiferenciaLectura& b)
{
    return a.legible == b.legible && a.palabras_distintas == b.palabras_distintas
           && a.pagina_con_otras_palabras == b.pagina_con_otras_palabras && a.aspecto_maximo == b.aspecto_maximo
           && a.pagina_distinta == b.pagina_distinta && a.color_maximo == b.color_maximo
           && a.pagina_otro_color == b.pagina_otro_color && a.pagina_enorme == b.pagina_enorme;
}
}

Q_DECLARE_METATYPE(Cambios)

class TestLecturaEnHilos : public QObject {
    Q_OBJECT
private slots:
    void varios_hilos_miden_lo_mismo_que_uno_data()
    {
        QTest::addColumn<Cambios>("cambios");
        QTest::addColumn<bool>("con_ghostscript");  // sin él, el dañado tal cual
        QTest::addColumn<bool>("cada_palabra");
        QTest::addColumn<bool>("medir_todo");
        // La primera página que falla por cada motivo: palabras, aspecto, color, enorme.
        QTest::addColumn<QList<int>>("primeras");
        using C = CambioPagina;
        QTest::newRow("fiel") << Cambios{} << true << false << false << QList<int>{0, 0, 0, 0};
        QTest::newRow("mancha en la última") << Cambios{{12, C::mancha}} << true << false << false
                                             << QList<int>{0, 12, 0, 0};
        // La de la 9 es mayor, pero solo cuenta hasta la primera.
        QTest::newRow("manchas en la 4 y la 9") << Cambios{{4, C::mancha_gris}, {9, C::mancha}} << true << false
                                                << false << QList<int>{0, 4, 0, 0};
        QTest::newRow("mancha en la 1") << Cambios{{1, C::mancha}} << true << false << false
                                        << QList<int>{0, 1, 0, 0};
        QTest::newRow("otro color en la 8") << Cambios{{8, C::otro_color}} << true << false << false
                                            << QList<int>{0, 0, 8, 0};
        QTest::newRow("otro color en la 3 y mancha en la 7") << Cambios{{3, C::otro_color}, {7, C::mancha}} << true
                                                             << false << false << QList<int>{0, 0, 3, 0};
        QTest::newRow("mancha en la 10 y otro color en la 11") << Cambios{{10, C::mancha}, {11, C::otro_color}}
                                                               << true << false << false << QList<int>{0, 10, 0, 0};
        // El texto perdido no se dibuja, salvo para medir.
        QTest::newRow("otras palabras en la 6") << Cambios{{6, C::otras_palabras}, {9, C::mancha}} << true << false
                                                << false << QList<int>{6, 0, 0, 0};
        QTest::newRow("otras palabras en la 6, midiendo todo") << Cambios{{6, C::otras_palabras}, {9, C::mancha}}
                                                               << true << false << true << QList<int>{6, 6, 0, 0};
        QTest::newRow("una palabra en la 5 y la 10, cada palabra") << Cambios{{5, C::una_palabra}, {10, C::una_palabra}}
                                                                  << true << true << false << QList<int>{5, 0, 0, 0};
        QTest::newRow("enorme la 6 y mancha en la 9") << Cambios{{6, C::enorme}, {9, C::mancha}} << false << false
                                                      << false << QList<int>{0, 0, 0, 6};
        QTest::newRow("mancha en la 3 y enorme la 6") << Cambios{{3, C::mancha}, {6, C::enorme}} << false << false
                                                      << false << QList<int>{0, 3, 0, 0};
    }

    void varios_hilos_miden_lo_mismo_que_uno()
    {
        QFETCH(Cambios, cambios);
        QFETCH(bool, con_ghostscript);
        QFETCH(bool, cada_palabra);
        QFETCH(bool, medir_todo);
        QFETCH(QList<int>, primeras);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString original = carpeta.filePath("original.pdf");
        const QString danado = carpeta.filePath("danado.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        // Una página enorme está en los dos: es el dibujo lo que no cabe.
        Cambios del_original;
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
            if (it.value() == CambioPagina::enorme)
                del_original.insert(it.key(), it.value());
        escribir_archivo(original, crear_documento(del_original));
        escribir_archivo(con_ghostscript ? danado : resultado, crear_documento(cambios));
        if (con_ghostscript) {
            const QString fallo = reducir_con_ghostscript(danado, resultado);
            QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        }
        UmbralesLectura umbrales;
        umbrales.cada_palabra = cada_palabra;
        umbrales.medir_todo = medir_todo;
        umbrales.hilos = 1;
        const DiferenciaLectura uno = comparar_lectura(original, resultado, umbrales);
        QVERIFY(uno.legible);
        const QList<int> vistas{uno.pagina_con_otras_palabras, uno.pagina_distinta, uno.pagina_otro_color,
                                uno.pagina_enorme};
        QVERIFY2(vistas == primeras, qPrintable(describir(uno)));
        for (const int hilos : {2, 5, paginas}) {
            umbrales.hilos = hilos;
            const DiferenciaLectura varios = comparar_lectura(original, resultado, umbrales);
            QVERIFY2(iguales(varios, uno), qPrintable(QStringLiteral("%1 hilos: %2; uno: %3")
                                                          .arg(hilos)
                                                          .arg(describir(varios), describir(uno))));
        }
        // Con lo leído de antemano (las palabras y los dibujos del original), igual.
        OriginalVisto visto(original, true);
        visto.anticipar(umbrales.ppp, std::atomic<bool>{false});
        umbrales.hilos = 5;
        QVERIFY2(iguales(comparar_lectura(visto, resultado, umbrales, {}), uno), "leído de antemano");
    }

    // El comprobador de verdad, con los hilos que da el equipo: el motivo nombra la
    // primera página que falla.
    void el_motivo_nombra_la_primera_pagina_data()
    {
        QTest::addColumn<Cambios>("cambios");
        QTest::addColumn<QString>("veredicto");
        using C = CambioPagina;
        QTest::newRow("fiel") << Cambios{} << QStringLiteral("fiel");
        QTest::newRow("manchas en la 4 y la 9") << Cambios{{4, C::mancha_gris}, {9, C::mancha}}
                                                << QStringLiteral("infiel\tla página 4 cambiaba de aspecto");
        QTest::newRow("otro color en la 3 y mancha en la 7") << Cambios{{3, C::otro_color}, {7, C::mancha}}
                                                             << QStringLiteral("infiel\tla página 3 cambiaba de color");
    }

    void el_motivo_nombra_la_primera_pagina()
    {
        QFETCH(Cambios, cambios);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString original = carpeta.filePath("original.pdf");
        const QString danado = carpeta.filePath("danado.pdf");
        const QString resultado = carpeta.filePath("resultado.pdf");
        escribir_archivo(original, crear_documento({}));
        escribir_archivo(danado, crear_documento(cambios));
        const QString fallo = reducir_con_ghostscript(danado, resultado);
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        const SalidaPrograma salida = ejecutar_comprobador({QStringLiteral("comparar"), original, resultado});
        QCOMPARE(salida.codigo, 0);
        QTEST(salida.primera, "veredicto");
    }

    // Los núcleos que el proceso puede usar, no los del equipo: con uno solo (taskset
    // -c 0) se compara en el hilo que llama, como siempre; uno queda para el hijo que
    // escribe. El original se lee de antemano solo si queda otro más, fuera de ese hijo
    // y de la comparación del anterior.
    void los_hilos_son_los_nucleos_usables_menos_uno_data()
    {
        QTest::addColumn<int>("nucleos");
        QTest::addColumn<int>("hilos");
        QTest::addColumn<bool>("anticipa");
        QTest::newRow("uno") << 1 << 1 << false;
        QTest::newRow("dos") << 2 << 1 << false;
        QTest::newRow("tres") << 3 << 2 << true;
        QTest::newRow("cuatro") << 4 << 3 << true;
    }

    void los_hilos_son_los_nucleos_usables_menos_uno()
    {
#if defined(__linux__)
        QFETCH(int, nucleos);
        cpu_set_t todos;
        QCOMPARE(sched_getaffinity(0, sizeof(todos), &todos), 0);
        if (CPU_COUNT(&todos) < nucleos)
            QSKIP("este equipo tiene menos núcleos");
        cpu_set_t elegidos;
        CPU_ZERO(&elegidos);
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&elegidos) < nucleos; ++cpu)
            if (CPU_ISSET(cpu, &todos))
                CPU_SET(cpu, &elegidos);
        QCOMPARE(sched_setaffinity(0, sizeof(elegidos), &elegidos), 0);
        const int contados = contar_hilos_de_comparacion();
        const bool anticipa = hay_nucleo_para_anticipar();
        QCOMPARE(sched_setaffinity(0, sizeof(todos), &todos), 0);
        QTEST(contados, "hilos");
        QTEST(anticipa, "anticipa");
#else
        QSKIP("solo Linux deja elegir los núcleos del proceso así");
#endif
    }

    // Hasta la primera que falla se hacen todas, cada una una vez; de las de detrás, a
    // lo sumo las que ya estaban empezadas.
    void el_reparto_hace_todas_hasta_la_primera_que_falla_data()
    {
        QTest::addColumn<int>("hilos");
        QTest::newRow("uno") << 1;
        QTest::newRow("cuatro") << 4;
        QTest::newRow("más que páginas") << 50;
    }

    void el_reparto_hace_todas_hasta_la_primera_que_falla()
    {
        QFETCH(int, hilos);
        constexpr int total = 40;
        std::vector<std::atomic<int>> veces(total);
        // La segunda que falla acaba después que la primera: no es la que cuenta.
        const int primera = repartir_paginas(total, hilos, [&](int, int pagina) {
            ++veces[static_cast<size_t>(pagina)];
            if (pagina == 17)
                QThread::msleep(20);
            if (pagina == 23)
                QThread::msleep(60);
            return pagina == 17 || pagina == 23 ? HechoPagina::falla : HechoPagina::vale;
        });
        QCOMPARE(primera, 17);
        for (int pagina = 0; pagina <= primera; ++pagina)
            QCOMPARE(veces[static_cast<size_t>(pagina)].load(), 1);
        for (int pagina = primera + 1; pagina < total; ++pagina)
            QVERIFY(veces[static_cast<size_t>(pagina)].load() <= 1);
        if (hilos == 1)
            QCOMPARE(veces[primera + 1].load(), 0);
    }

    // Lo que un hilo no puede leer lo hace el que llama, en orden.
    void lo_que_otro_hilo_no_lee_lo_hace_el_que_llama()
    {
        constexpr int total = 30;
        std::vector<int> hecha_por(total, -1);
        const int primera = repartir_paginas(total, 4, [&](int hilo, int pagina) {
            if (hilo != 0)
                return HechoPagina::no_la_lee;
            hecha_por[static_cast<size_t>(pagina)] = hilo;
            return pagina == 25 ? HechoPagina::falla : HechoPagina::vale;
        });
        QCOMPARE(primera, 25);
        for (int pagina = 0; pagina <= primera; ++pagina)
            QCOMPARE(hecha_por[static_cast<size_t>(pagina)], 0);
    }

    // La falta de memoria de un hilo llega al que llama, que responde por ella; los
    // demás paran.
    void la_falta_de_memoria_de_un_hilo_llega_al_que_llama()
    {
        std::atomic<int> hechas{0};
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, repartir_paginas(1000, 4, [&](int hilo, int pagina) {
                                     if (hilo == 2 || pagina == 500)
                                         throw std::bad_alloc();
                                     ++hechas;
                                     return HechoPagina::vale;
                                 }));
        QVERIFY(hechas.load() < 1000);
    }

    // Nunca hay en curso más de lo que cabe, y lo que no cabe nunca pasa solo.
    void el_presupuesto_no_deja_pasar_de_su_maximo()
    {
        PresupuestoMemoria presupuesto(250);
        std::atomic<int> en_curso{0};
        std::atomic<int> mayor{0};
        std::atomic<int> enormes{0};
        repartir_paginas(60, 6, [&](int, int pagina) {
            const bool enorme = pagina % 20 == 7;
            const PresupuestoMemoria::Reserva reserva(presupuesto, enorme ? 1000 : 100);
            const int ahora = (en_curso += enorme ? 3 : 1);
            if (enorme && ahora != 3)
                ++enormes;
            int visto = mayor.load();
            while (ahora > visto && !mayor.compare_exchange_weak(visto, ahora)) {
            }
            QThread::usleep(200);
            en_curso -= enorme ? 3 : 1;
            return HechoPagina::vale;
        });
        QVERIFY(mayor.load() <= 3);
        QCOMPARE(enormes.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLecturaEnHilos)
#include "test_lectura_en_hilos.moc"
