// SPDX-License-Identifier: GPL-3.0-or-later
#include "informe.h"

#include <QTest>

namespace {
QStringList rutas(int cuantas, const QString& prefijo)
{
    QStringList lista;
    for (int n = 1; n <= cuantas; ++n)
        lista.append(prefijo + QString::number(n));
    return lista;
}

const QString motivo_gs = QStringLiteral("Ghostscript no pudo leerlo");

void anotar(ResultadoReduccion& resultado, const QStringList& rutas, Desenlace desenlace,
            const QString& motivo = QString())
{
    for (const QString& ruta : rutas)
        resultado.archivos.append({ruta, desenlace, motivo});
}

// Como salen en la caja: cada ruta seguida de su motivo entre paréntesis.
QStringList con_motivo(const QStringList& rutas, const QString& motivo)
{
    QStringList lineas;
    for (const QString& ruta : rutas)
        lineas.append(ruta + " (" + motivo + ")");
    return lineas;
}
}

class TestInforme : public QObject {
    Q_OBJECT
private slots:
    void sin_fallos_no_hay_aviso()
    {
        QVERIFY(componer_informe({}).isEmpty());
        QVERIFY(!hay_archivos_sin_escribir({}));
    }

    void lista_diez_rutas_y_cuenta_el_resto()
    {
        ResultadoReduccion resultado;
        anotar(resultado, rutas(12, "/a/r"), Desenlace::sin_reducir, motivo_gs);
        anotar(resultado, rutas(11, "/a/p"), Desenlace::protegido);
        anotar(resultado, rutas(2, "/a/e"), Desenlace::sin_escribir, "no se pudo copiar el archivo");
        anotar(resultado, rutas(3, "/a/c"), Desenlace::copiado);
        QStringList esperado{"Archivos que no se pudieron reducir (se copiaron sin cambios): 12"};
        esperado += con_motivo(rutas(10, "/a/r"), motivo_gs);
        esperado += QStringList{"y 2 más.", "", "Archivos protegidos, firmados o con formulario (se copiaron sin cambios): 11"};
        esperado += rutas(10, "/a/p");
        esperado += QStringList{"y 1 más.", "", "Archivos que no se pudieron escribir: 2",
                                "/a/e1 (no se pudo copiar el archivo)", "/a/e2 (no se pudo copiar el archivo)"};
        QCOMPARE(componer_informe(resultado), esperado.join('\n'));
        QVERIFY(hay_archivos_sin_escribir(resultado));
    }

    void la_linea_del_resto_aparece_pasadas_diez_rutas_data()
    {
        QTest::addColumn<int>("cuantas");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<int>("lineas");
        QTest::newRow("diez") << 10 << "/a/r10 (" + motivo_gs + ")" << 11;
        QTest::newRow("once") << 11 << "y 1 más." << 12;
    }

    void la_linea_del_resto_aparece_pasadas_diez_rutas()
    {
        QFETCH(int, cuantas);
        QFETCH(QString, ultima);
        ResultadoReduccion resultado;
        anotar(resultado, rutas(cuantas, "/a/r"), Desenlace::sin_reducir, motivo_gs);
        const QStringList lineas = componer_informe(resultado).split('\n');
        QTEST(int(lineas.size()), "lineas");
        QCOMPARE(lineas.last(), ultima);
        QCOMPARE(lineas.mid(1, 10), con_motivo(rutas(10, "/a/r"), motivo_gs));
    }

    void las_listas_se_ordenan_como_las_lee_una_persona()
    {
        ResultadoReduccion resultado;
        anotar(resultado,
               {"/a/t10.pdf", "/a/t2.pdf", QString::fromUtf8("/a/Ñu.pdf"), "/a/Nube.pdf", "/a/b.pdf", "/a/t1.pdf"},
               Desenlace::sin_reducir, motivo_gs);
        const QStringList lineas = componer_informe(resultado).split('\n');
        QCOMPARE(lineas.mid(1), con_motivo({"/a/b.pdf", "/a/Nube.pdf", QString::fromUtf8("/a/Ñu.pdf"), "/a/t1.pdf",
                                            "/a/t2.pdf", "/a/t10.pdf"},
                                           motivo_gs));
    }

    void solo_sin_escribir()
    {
        ResultadoReduccion resultado;
        anotar(resultado, {"/a/x"}, Desenlace::sin_escribir, "no queda espacio en el disco");
        QCOMPARE(componer_informe(resultado),
                 QStringLiteral("Archivos que no se pudieron escribir: 1\n/a/x (no queda espacio en el disco)"));
    }

    void solo_protegidos_avisa_sin_icono_de_error()
    {
        ResultadoReduccion resultado;
        anotar(resultado, rutas(1, "/a/p"), Desenlace::protegido);
        QCOMPARE(componer_informe(resultado),
                 QStringLiteral("Archivos protegidos, firmados o con formulario (se copiaron sin cambios): 1\n/a/p1"));
        QVERIFY(!hay_archivos_sin_escribir(resultado));
    }

    void los_copiados_solo_se_cuentan()
    {
        ResultadoReduccion resultado;
        QVERIFY(componer_copiados(resultado).isEmpty());
        anotar(resultado, rutas(3, "/a/c"), Desenlace::copiado);
        QCOMPARE(componer_copiados(resultado), QStringLiteral("Copiados sin cambios: 3."));
        // Los copiados no son un fallo: no abren la caja.
        QVERIFY(componer_informe(resultado).isEmpty());
    }

    void una_ruta_que_no_es_texto_se_muestra_con_sustitucion()
    {
        ResultadoReduccion resultado;
        anotar(resultado, {QStringLiteral("/a/x") + QChar(0xDCFF) + QStringLiteral(".pdf")}, Desenlace::sin_reducir,
               motivo_gs);
        QCOMPARE(componer_informe(resultado),
                 QStringLiteral("Archivos que no se pudieron reducir (se copiaron sin cambios): 1\n/a/x\uFFFD.pdf (")
                     + motivo_gs + ")");
    }

    void cada_ruta_ocupa_una_sola_linea_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("visible");
        QTest::newRow("salto de línea") << "a\nb.pdf" << QString::fromUtf8("a␊b.pdf");
        QTest::newRow("retorno") << "a\rb.pdf" << QString::fromUtf8("a␍b.pdf");
        QTest::newRow("tabulador") << "a\tb.pdf" << QString::fromUtf8("a␉b.pdf");
        QTest::newRow("escape") << "a\x1b" "b.pdf" << QString::fromUtf8("a␛b.pdf");
        QTest::newRow("borrado") << "a\x7f" "b.pdf" << QString::fromUtf8("a␡b.pdf");
        QTest::newRow("separador de línea") << QString("a") + QChar(0x2028) + "b.pdf" << QString::fromUtf8("a␤b.pdf");
        QTest::newRow("control C1") << QString("a") + QChar(0x85) + "b.pdf" << QString::fromUtf8("a\uFFFDb.pdf");
        QTest::newRow("byte suelto") << QString("a") + QChar(0xDCFF) + "b.pdf" << QString::fromUtf8("a\uFFFDb.pdf");
        QTest::newRow("emoji") << QString::fromUtf8("a😀b.pdf") << QString::fromUtf8("a😀b.pdf");
    }

    void cada_ruta_ocupa_una_sola_linea()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, visible);
        ResultadoReduccion resultado;
        anotar(resultado, {"/a/" + nombre}, Desenlace::sin_reducir, motivo_gs);
        QCOMPARE(componer_informe(resultado).split('\n'),
                 (QStringList{"Archivos que no se pudieron reducir (se copiaron sin cambios): 1",
                              "/a/" + visible + " (" + motivo_gs + ")"}));
    }

    void tamano_en_unidades_de_explorador()
    {
        QCOMPARE(componer_tamano(126'248'550, 36'909'875), QString::fromUtf8("Tamaño: 120,4 MB → 35,2 MB"));
        QCOMPARE(componer_tamano(0, 0), QString::fromUtf8("Tamaño: 0 bytes → 0 bytes"));
    }
};

QTEST_GUILESS_MAIN(TestInforme)
#include "test_informe.moc"
