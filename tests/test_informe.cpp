// SPDX-License-Identifier: GPL-3.0-or-later
#include "informe.h"

#include <QTest>

namespace {
// For example, rutas(3, "/a/r") gives "/a/r1", "/a/r2", "/a/r3". A count of zero gives an empty
// list.
QStringList rutas(int cuantas, const QString& prefijo)
{
    QStringList lista;
    for (int n = 1; n <= cuantas; ++n)
        lista.append(prefijo + QString::number(n));
    return lista;
}

// The reason attached to every sin_reducir entry in these tests.
const QString motivo_gs = QStringLiteral("Ghostscript no pudo leerlo");

// La carpeta elegida de casi todas las pruebas: sus rutas se leen desde "a/".
const CarpetaElegida carpeta_a{"/a", false};

// Appends one entry per path, each with the same desenlace and motivo. motivo is left empty for
// outcomes that show no reason.
void anotar(ResultadoReduccion& resultado, const QStringList& rutas, Desenlace desenlace,
            const QString& motivo = QString())
{
    for (const QString& ruta : rutas)
        resultado.archivos.append({ruta, desenlace, motivo});
}

// Como salen en la caja: cada ruta seguida de su motivo entre paréntesis.
QStringList con_motivo(const QStringList& rutas, const QString& motivo)
{
    // For example, "a/r1" becomes "a/r1 (Ghostscript no pudo leerlo)".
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
        // An empty result opens no box, gives no detail, and raises no unwritten-file flag.
        QVERIFY(componer_informe({}, carpeta_a).isEmpty());
        QVERIFY(componer_detalle({}, carpeta_a).isEmpty());
        QVERIFY(!hay_archivos_sin_escribir({}));
    }

    void lista_diez_rutas_y_cuenta_el_resto()
    {
        ResultadoReduccion resultado;
        // Group order in the box: not reduced, protected, unwritten. A blank line separates the
        // groups. The copied entries do not appear.
        anotar(resultado, rutas(12, "/a/r"), Desenlace::sin_reducir, motivo_gs);
        anotar(resultado, rutas(11, "/a/p"), Desenlace::protegido);
        anotar(resultado, rutas(2, "/a/e"), Desenlace::sin_escribir, "no se pudo copiar el archivo");
        anotar(resultado, rutas(3, "/a/c"), Desenlace::copiado);
        QStringList esperado{"Archivos que no se pudieron reducir (se copiaron sin cambios): 12"};
        // Only the first ten paths are listed. Paths under "/a" show as "a/…", read from the
        // chosen folder's own name. Twelve entries leave "y 2 más." after the list.
        esperado += con_motivo(rutas(10, "a/r"), motivo_gs);
        esperado += QStringList{"y 2 más.", "", "Archivos protegidos, firmados o con formulario (se copiaron sin cambios): 11"};
        // Protected entries are listed with no reason in parentheses.
        esperado += rutas(10, "a/p");
        esperado += QStringList{"y 1 más.", "", "Archivos que no se pudieron escribir: 2",
                                "a/e1 (no se pudo copiar el archivo)", "a/e2 (no se pudo copiar el archivo)"};
        QCOMPARE(componer_informe(resultado, carpeta_a), esperado.join('\n'));
        // Any sin_escribir entry makes this check true.
        QVERIFY(hay_archivos_sin_escribir(resultado));
    }

    void la_linea_del_resto_aparece_pasadas_diez_rutas_data()
    {
        QTest::addColumn<int>("cuantas");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<int>("lineas");
        // Ten paths give a header plus 10 lines, so the last line is a path. Eleven give a header,
        // 10 paths and "y 1 más.", so 12 lines.
        QTest::newRow("diez") << 10 << "a/r10 (" + motivo_gs + ")" << 11;
        QTest::newRow("once") << 11 << "y 1 más." << 12;
    }

    void la_linea_del_resto_aparece_pasadas_diez_rutas()
    {
        QFETCH(int, cuantas);
        QFETCH(QString, ultima);
        ResultadoReduccion resultado;
        anotar(resultado, rutas(cuantas, "/a/r"), Desenlace::sin_reducir, motivo_gs);
        const QStringList lineas = componer_informe(resultado, carpeta_a).split('\n');
        QTEST(int(lineas.size()), "lineas");
        QCOMPARE(lineas.last(), ultima);
        QCOMPARE(lineas.mid(1, 10), con_motivo(rutas(10, "a/r"), motivo_gs));
    }

    void las_listas_se_ordenan_como_las_lee_una_persona()
    {
        ResultadoReduccion resultado;
        anotar(resultado,
               {"/a/t10.pdf", "/a/t2.pdf", QString::fromUtf8("/a/Ñu.pdf"), "/a/Nube.pdf", "/a/b.pdf", "/a/t1.pdf"},
               Desenlace::sin_reducir, motivo_gs);
        const QStringList lineas = componer_informe(resultado, carpeta_a).split('\n');
        // Ordering ignores case and compares numbers by value. So b comes before Nube, Nube before
        // Ñu, and t2 before t10.
        QCOMPARE(lineas.mid(1), con_motivo({"a/b.pdf", "a/Nube.pdf", QString::fromUtf8("a/Ñu.pdf"), "a/t1.pdf",
                                            "a/t2.pdf", "a/t10.pdf"},
                                           motivo_gs));
    }

    void solo_sin_escribir()
    {
        ResultadoReduccion resultado;
        anotar(resultado, {"/a/x"}, Desenlace::sin_escribir, "no queda espacio en el disco");
        // With a single group there is no leading blank line and no other header.
        QCOMPARE(componer_informe(resultado, carpeta_a),
                 QStringLiteral("Archivos que no se pudieron escribir: 1\na/x (no queda espacio en el disco)"));
    }

    void solo_protegidos_avisa_sin_icono_de_error()
    {
        ResultadoReduccion resultado;
        anotar(resultado, rutas(1, "/a/p"), Desenlace::protegido);
        QCOMPARE(componer_informe(resultado, carpeta_a),
                 QStringLiteral("Archivos protegidos, firmados o con formulario (se copiaron sin cambios): 1\na/p1"));
        // Protected files alone are not a write failure.
        QVERIFY(!hay_archivos_sin_escribir(resultado));
    }

    void los_copiados_solo_se_cuentan()
    {
        ResultadoReduccion resultado;
        QVERIFY(componer_copiados(resultado).isEmpty());
        anotar(resultado, rutas(3, "/a/c"), Desenlace::copiado);
        // Copied files show up only as this count. An empty result gives an empty string.
        QCOMPARE(componer_copiados(resultado), QStringLiteral("Copiados sin cambios: 3."));
        // Los copiados no son un fallo: no abren la caja.
        QVERIFY(componer_informe(resultado, carpeta_a).isEmpty());
    }

    void una_ruta_que_no_es_texto_se_muestra_con_sustitucion()
    {
        ResultadoReduccion resultado;
        // 0xDCFF is a lone surrogate and cannot be shown. The box displays U+FFFD in its place.
        anotar(resultado, {QStringLiteral("/a/x") + QChar(0xDCFF) + QStringLiteral(".pdf")}, Desenlace::sin_reducir,
               motivo_gs);
        QCOMPARE(componer_informe(resultado, carpeta_a),
                 QStringLiteral("Archivos que no se pudieron reducir (se copiaron sin cambios): 1\na/x\uFFFD.pdf (")
                     + motivo_gs + ")");
    }

    void cada_ruta_ocupa_una_sola_linea_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("visible");
        // Control characters become their visible Unicode control pictures. C1 controls and lone
        // surrogates become U+FFFD. A well-formed surrogate pair such as the emoji stays as it is.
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
        // Exactly two lines are expected, so no character in the name may break the path onto a
        // new line.
        QCOMPARE(componer_informe(resultado, carpeta_a).split('\n'),
                 (QStringList{"Archivos que no se pudieron reducir (se copiaron sin cambios): 1",
                              "a/" + visible + " (" + motivo_gs + ")"}));
    }

    void cada_ruta_se_lee_desde_la_carpeta_elegida_data()
    {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<bool>("reglas_windows");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("visible");
        // The shown path starts at the chosen folder's last component. For example,
        // ".../Expedientes 2024/Registro de entrada/r1.pdf" becomes "Expedientes 2024/Registro de
        // entrada/r1.pdf".
        QTest::newRow("carpeta honda") << "/home/ana/Documentos/Expedientes 2024" << false
                                       << "/home/ana/Documentos/Expedientes 2024/Registro de entrada/r1.pdf"
                                       << "Expedientes 2024/Registro de entrada/r1.pdf";
        QTest::newRow("junto a la raíz de la unidad") << "C:\\Informes" << true << "C:\\Informes\\2024\\a.pdf"
                                                      << "Informes\\2024\\a.pdf";
        // Forward slashes in the chosen folder still match under Windows rules. The rest of the
        // path keeps its own separators.
        QTest::newRow("elegida con barras") << "C:/Datos/Informes" << true << "C:/Datos/Informes\\a.pdf"
                                            << "Informes\\a.pdf";
        QTest::newRow("carpeta compartida") << "\\\\servidor\\actas\\Informes" << true
                                            << "\\\\servidor\\actas\\Informes\\a.pdf" << "Informes\\a.pdf";
        // En Linux la barra invertida es parte de un nombre.
        QTest::newRow("barra invertida en Linux") << "/datos/a\\b" << false << "/datos/a\\b/c.pdf" << "a\\b/c.pdf";
        // With no parent folder, the path is shown as it was given.
        QTest::newRow("elegida sin carpeta padre") << "Informes" << false << "Informes/x.pdf" << "Informes/x.pdf";
        // Una carpeta que no se pudo leer puede ser la elegida misma.
        QTest::newRow("la carpeta misma") << "/datos/Informes" << false << "/datos/Informes" << "Informes";
        // "/datos/Informes 2" only shares a text prefix with "/datos/Informes", so it lies outside
        // the folder. It is shown whole.
        QTest::newRow("fuera de la carpeta, entera") << "/datos/Informes" << false << "/datos/Informes 2/x.pdf"
                                                     << "/datos/Informes 2/x.pdf";
    }

    void cada_ruta_se_lee_desde_la_carpeta_elegida()
    {
        QFETCH(QString, elegida);
        QFETCH(bool, reglas_windows);
        QFETCH(QString, ruta);
        QFETCH(QString, visible);
        ResultadoReduccion resultado;
        anotar(resultado, {ruta}, Desenlace::sin_escribir, "no se pudo leer la carpeta");
        const CarpetaElegida carpeta{elegida, reglas_windows};
        const QString linea = visible + " (no se pudo leer la carpeta)";
        QCOMPARE(componer_informe(resultado, carpeta).split('\n'),
                 (QStringList{"Archivos que no se pudieron escribir: 1", linea}));
        // The detail adds "Carpeta elegida: " with the full folder and a blank line above the same
        // lines as the box.
        QCOMPARE(componer_detalle(resultado, carpeta).split('\n'),
                 (QStringList{"Carpeta elegida: " + elegida, "", "Archivos que no se pudieron escribir: 1", linea}));
    }

    void el_detalle_da_la_ruta_de_la_carpeta_una_vez_arriba()
    {
        ResultadoReduccion resultado;
        anotar(resultado, rutas(12, "/datos/Informes/r"), Desenlace::sin_reducir, motivo_gs);
        anotar(resultado, rutas(2, "/datos/Informes/p"), Desenlace::protegido);
        const CarpetaElegida carpeta{"/datos/Informes", false};
        QStringList esperado{"Carpeta elegida: /datos/Informes", "",
                             "Archivos que no se pudieron reducir (se copiaron sin cambios): 12"};
        // The detail lists all 12 paths, with no "y 2 más." line.
        esperado += con_motivo(rutas(12, "Informes/r"), motivo_gs);
        esperado += QStringList{"", "Archivos protegidos, firmados o con formulario (se copiaron sin cambios): 2"};
        esperado += rutas(2, "Informes/p");
        QCOMPARE(componer_detalle(resultado, carpeta), esperado.join('\n'));
        // La caja, que se lee de un vistazo, no la repite.
        QVERIFY(!componer_informe(resultado, carpeta).contains("/datos"));
    }

    void la_carpeta_elegida_del_detalle_ocupa_una_linea()
    {
        ResultadoReduccion resultado;
        anotar(resultado, {"/datos/a\nb/x.pdf"}, Desenlace::sin_reducir, motivo_gs);
        const QStringList lineas = componer_detalle(resultado, {"/datos/a\nb", false}).split('\n');
        // The chosen folder's newline also becomes ␊, so the header stays on one line.
        QCOMPARE(lineas.first(), QString::fromUtf8("Carpeta elegida: /datos/a␊b"));
        QCOMPARE(lineas.last(), QString::fromUtf8("a␊b/x.pdf (") + motivo_gs + ")");
    }

    void el_aviso_del_final_data()
    {
        QTest::addColumn<int>("sin_reducir");
        QTest::addColumn<int>("sin_escribir");
        QTest::addColumn<QStringList>("cuentas");
        QTest::newRow("todo bien") << 0 << 0 << QStringList{};
        QTest::newRow("sin reducir") << 3 << 0 << QStringList{"No se pudieron reducir: 3."};
        QTest::newRow("sin escribir") << 0 << 1 << QStringList{"No se pudieron escribir: 1."};
        QTest::newRow("de los dos") << 2 << 5
                                    << QStringList{"No se pudieron reducir: 2.", "No se pudieron escribir: 5."};
    }

    // Primero la misma línea del tamaño que la página del final; después, lo que falló.
    void el_aviso_del_final()
    {
        QFETCH(int, sin_reducir);
        QFETCH(int, sin_escribir);
        QFETCH(QStringList, cuentas);
        ResultadoReduccion resultado;
        // 1 932 735 283 / 1024³ is 1.8 GB, and 440 824 627 / 1024² is 420.4 MB. Decimals use a
        // comma.
        resultado.bytes_leidos = 1'932'735'283;
        resultado.bytes_escritos = 440'824'627;
        anotar(resultado, rutas(sin_reducir, "/a/r"), Desenlace::sin_reducir, motivo_gs);
        anotar(resultado, rutas(sin_escribir, "/a/e"), Desenlace::sin_escribir, "no se pudo copiar el archivo");
        // Los protegidos y los copiados no son un fallo: no se cuentan aquí.
        anotar(resultado, rutas(4, "/a/p"), Desenlace::protegido);
        anotar(resultado, rutas(6, "/a/c"), Desenlace::copiado);
        // The size line always comes first. A count line follows only for each failure kind with a
        // nonzero total.
        QCOMPARE(componer_aviso_fin(resultado).split('\n'),
                 QStringList{QString::fromUtf8("Tamaño: 1,8 GB → 420,4 MB")} + cuentas);
    }

    void tamano_en_unidades_de_explorador()
    {
        // 126 248 550 / 1024² is 120.4 MB, and 36 909 875 / 1024² is 35.2 MB. A zero size is
        // written in bytes.
        QCOMPARE(componer_tamano(126'248'550, 36'909'875), QString::fromUtf8("Tamaño: 120,4 MB → 35,2 MB"));
        QCOMPARE(componer_tamano(0, 0), QString::fromUtf8("Tamaño: 0 bytes → 0 bytes"));
    }
};

QTEST_GUILESS_MAIN(TestInforme)
#include "test_informe.moc"
