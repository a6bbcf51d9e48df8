// SPDX-License-Identifier: GPL-3.0-or-later
#include "carpeta_trabajo.h"
#include "perfil_plataforma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QTest>

class TestPerfilPlataforma : public QObject {
    Q_OBJECT
private slots:
    // Only the exact names "Linux" and "Windows" yield a profile. Lowercase, uppercase and empty
    // names are unsupported, just like Darwin, so matching is case-sensitive.
    void elige_perfil_por_nombre_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<bool>("soportado");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("nombre_gs");
        QTest::newRow("Linux") << "Linux" << true << "/" << "gs";
        // On Windows the Ghostscript name is a relative path with backslashes, taken from the
        // working folder. On Linux it is the bare "gs", left to the search path.
        QTest::newRow("Windows") << "Windows" << true << "\\" << ".\\bin\\gswin\\gswin64c.exe";
        QTest::newRow("Darwin") << "Darwin" << false << "" << "";
        QTest::newRow("minúsculas") << "linux" << false << "" << "";
        QTest::newRow("WINDOWS") << "WINDOWS" << false << "" << "";
        QTest::newRow("vacío") << "" << false << "" << "";
    }

    void elige_perfil_por_nombre()
    {
        QFETCH(QString, sistema);
        QFETCH(bool, soportado);
        QFETCH(QString, separador);
        QFETCH(QString, nombre_gs);
        QStringList consola;
        QStringList errores;
        // Console lines and errors go to separate callbacks. The lambdas collect them so the test
        // can compare the exact text and its order, not just whether something was written.
        const auto perfil = obtener_separador_y_path_gs(
            sistema, [&](const QString& l) { consola.append(l); }, [&](const QString& e) { errores.append(e); });

        // La línea se escribe siempre, también en un sistema no soportado, y antes de la caja.
        QCOMPARE(consola, QStringList{"Sistema operativo detectado: " + sistema + "."});
        // An unsupported system gives an empty optional rather than a profile with empty fields.
        QCOMPARE(perfil.has_value(), soportado);
        if (soportado) {
            QVERIFY(errores.isEmpty());
            QCOMPARE(perfil->separador, separador);
            QCOMPARE(perfil->nombre_gs, nombre_gs);
        } else {
            // Exactly one error line is expected for an unsupported system, and the console line
            // above was still written before it.
            QCOMPARE(errores, QStringList{"Sistema operativo no soportado."});
        }
    }

    void ghostscript_se_busca_primero_en_la_carpeta_de_trabajo_data()
    {
        QTest::addColumn<bool>("en_trabajo");
        QTest::addColumn<bool>("en_programa");
        QTest::addColumn<QString>("esperado");
        // Rows: a copy in the working folder keeps the relative name even if the program folder
        // has one too. A copy only beside the program gives its absolute path. With no copy
        // anywhere the relative name is returned unchanged.
        QTest::newRow("en la carpeta de trabajo") << true << true << "relativo";
        QTest::newRow("solo junto al programa") << false << true << "programa";
        QTest::newRow("en ninguna") << false << false << "relativo";
    }

    void ghostscript_se_busca_primero_en_la_carpeta_de_trabajo()
    {
        QFETCH(bool, en_trabajo);
        QFETCH(bool, en_programa);
        QFETCH(QString, esperado);
        QTemporaryDir trabajo, programa;
        const QString relativa = "bin/gswin/gswin64c.exe";
        // Each flagged folder gets an empty file at bin/gswin/gswin64c.exe. An empty file is
        // enough for these rows to change the outcome.
        for (const auto& [crear, carpeta] : {std::pair{en_trabajo, &trabajo}, std::pair{en_programa, &programa}}) {
            if (!crear)
                continue;
            QVERIFY(QDir(carpeta->path()).mkpath("bin/gswin"));
            QFile archivo(carpeta->filePath(relativa));
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        // The working folder becomes the temporary one, so the relative name is checked against
        // it. cambiada() confirms the switch before the result is relied on.
        GuardaCarpetaTrabajo guarda(trabajo.path());
        QVERIFY(guarda.cambiada());
        const PerfilPlataforma perfil{.separador = "\\", .nombre_gs = ".\\bin\\gswin\\gswin64c.exe"};
        // The program folder is passed in explicitly, so the test can point it at a temporary
        // folder instead of the real executable location.
        const PerfilPlataforma resuelto = resolver_ghostscript(perfil, programa.path());
        QCOMPARE(resuelto.separador, perfil.separador);
        if (esperado == "relativo")
            QCOMPARE(resuelto.nombre_gs, perfil.nombre_gs);
        else
            QCOMPARE(QDir::fromNativeSeparators(resuelto.nombre_gs), programa.filePath(relativa));
        // Un nombre sin carpeta, como "gs", se busca en la ruta de búsqueda: no se toca.
        QCOMPARE(resolver_ghostscript({.separador = "/", .nombre_gs = "gs"}, programa.path()).nombre_gs, QStringLiteral("gs"));
    }

    // El perfil entero sale de un sitio: lo que no se da es lo de siempre (el Ghostscript
    // del sistema, el comprobador y el reductor junto al programa) y lo dado va tal cual.
    // "@" es la carpeta del programa; en la de trabajo y en ella hay un bin/gswin.
    void el_perfil_lleva_sus_programas_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("ghostscript");
        QTest::addColumn<QString>("comprobador");
        QTest::addColumn<QString>("reductor");
        QTest::addColumn<bool>("bajo_el_programa");
        QTest::addColumn<bool>("solapar");
        QTest::addColumn<bool>("gs_en_trabajo");
        QTest::addColumn<QString>("gs_esperado");
        QTest::addColumn<QString>("comprobador_esperado");
        QTest::addColumn<QString>("reductor_esperado");
        // "@" is a placeholder that el_perfil_lleva_sus_programas replaces with the temporary
        // program folder before comparing.
        const QString comprobador = "@/" + obtener_nombre_ejecutable("quelmar-comprobador");
        const QString reductor = "@/" + obtener_nombre_ejecutable("quelmar-reductor");
        QTest::newRow("Linux, lo de siempre")
            << "Linux" << "" << "" << "" << false << true << false << "gs" << comprobador << reductor;
        // On Linux, "gs" stays the bare name even with bajo_el_programa set and a bin/gswin copy
        // in the working folder.
        QTest::newRow("Linux, sin solapar") << "Linux" << "" << "" << "" << true << false << true << "gs" << comprobador
                                            << reductor;
        QTest::newRow("Windows, Ghostscript solo junto al programa")
            << "Windows" << "" << "" << "" << false << true << false << "@/bin/gswin/gswin64c.exe" << comprobador
            << reductor;
        // With bajo_el_programa set, the copy under the program folder wins even when the working
        // folder also has one. This is the reverse of the order resolver_ghostscript follows by
        // default.
        QTest::newRow("Windows, bajo el programa aunque esté en la de trabajo")
            << "Windows" << "" << "" << "" << true << true << true << "@/bin/gswin/gswin64c.exe" << comprobador
            << reductor;
        // Explicit paths are kept exactly as given, even on Windows with both bin/gswin copies
        // present and bajo_el_programa set.
        QTest::newRow("programas dados, tal cual")
            << "Windows" << "/medir/gs" << "/medir/comprobador" << "/medir/reductor" << true << false << true
            << "/medir/gs" << "/medir/comprobador" << "/medir/reductor";
    }

    void el_perfil_lleva_sus_programas()
    {
        QFETCH(QString, sistema);
        QFETCH(QString, ghostscript);
        QFETCH(QString, comprobador);
        QFETCH(QString, reductor);
        QFETCH(bool, bajo_el_programa);
        QFETCH(bool, solapar);
        QFETCH(bool, gs_en_trabajo);
        QFETCH(QString, gs_esperado);
        QFETCH(QString, comprobador_esperado);
        QFETCH(QString, reductor_esperado);
        QTemporaryDir trabajo, programa;
        for (QTemporaryDir* carpeta : {&trabajo, &programa}) {
            if (carpeta == &trabajo && !gs_en_trabajo)
                continue;
            QVERIFY(QDir(carpeta->path()).mkpath("bin/gswin"));
            QFile archivo(carpeta->filePath("bin/gswin/gswin64c.exe"));
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        GuardaCarpetaTrabajo guarda(trabajo.path());
        QVERIFY(guarda.cambiada());
        QStringList consola;
        QStringList errores;
        // Empty strings in these options mean the usual programs, as the data comment above
        // describes. The boolean options are passed through to the profile.
        const auto perfil = crear_perfil_plataforma(sistema,
                                                    {.carpeta_programa = programa.path(),
                                                     .ghostscript = ghostscript,
                                                     .comprobador = comprobador,
                                                     .reductor = reductor,
                                                     .ghostscript_bajo_el_programa = bajo_el_programa,
                                                     .solapar_comparacion = solapar},
                                                    [&](const QString& l) { consola.append(l); },
                                                    [&](const QString& e) { errores.append(e); });
        QVERIFY(perfil);
        QCOMPARE(consola, QStringList{"Sistema operativo detectado: " + sistema + "."});
        QVERIFY(errores.isEmpty());
        // The separator follows the system name alone: a backslash for Windows, a slash for
        // everything else that reaches this line.
        QCOMPARE(perfil->separador, sistema == "Windows" ? QStringLiteral("\\") : QStringLiteral("/"));
        const auto en_programa = [&](const QString& ruta) { return QString(ruta).replace("@", programa.path()); };
        // Paths are normalised to forward slashes and cleaned of "./" segments. This lets a
        // Windows path such as ".\bin\gswin\gswin64c.exe" resolved under the program folder be
        // compared with the expected "@/bin/gswin/gswin64c.exe".
        const auto limpia = [](const QString& ruta) { return QDir::cleanPath(QDir::fromNativeSeparators(ruta)); };
        QCOMPARE(limpia(perfil->nombre_gs), en_programa(gs_esperado));
        QCOMPARE(limpia(perfil->ruta_comprobador), en_programa(comprobador_esperado));
        QCOMPARE(limpia(perfil->ruta_reductor), en_programa(reductor_esperado));
        QCOMPARE(perfil->solapar_comparacion, solapar);
    }

    // crear_perfil_plataforma reports an unsupported system the same way
    // obtener_separador_y_path_gs does: no profile, the detection line, then one error.
    void sin_sistema_soportado_no_hay_perfil()
    {
        QStringList consola;
        QStringList errores;
        const auto perfil = crear_perfil_plataforma(
            "Darwin", {.carpeta_programa = QDir::tempPath()}, [&](const QString& l) { consola.append(l); },
            [&](const QString& e) { errores.append(e); });
        QVERIFY(!perfil);
        QCOMPARE(consola, QStringList{"Sistema operativo detectado: Darwin."});
        QCOMPARE(errores, QStringList{"Sistema operativo no soportado."});
    }

    // Uses the real name reported by obtener_nombre_sistema. The expected values are chosen at
    // compile time by Q_OS_WIN, so this checks the build platform itself is recognised.
    void este_sistema_se_reconoce()
    {
        QStringList consola;
        const auto perfil = obtener_separador_y_path_gs(
            obtener_nombre_sistema(), [&](const QString& linea) { consola.append(linea); }, [](const QString&) {});
        QVERIFY(perfil);
#ifdef Q_OS_WIN
        QCOMPARE(consola, QStringList{"Sistema operativo detectado: Windows."});
        QCOMPARE(perfil->separador, QStringLiteral("\\"));
        QCOMPARE(perfil->nombre_gs, QStringLiteral(".\\bin\\gswin\\gswin64c.exe"));
#else
        QCOMPARE(consola, QStringList{"Sistema operativo detectado: Linux."});
        QCOMPARE(perfil->separador, QStringLiteral("/"));
        QCOMPARE(perfil->nombre_gs, QStringLiteral("gs"));
#endif
    }
};

// Runs the slots without a GUI event loop, since only a QCoreApplication is needed.
QTEST_GUILESS_MAIN(TestPerfilPlataforma)
#include "test_perfil_plataforma.moc"
