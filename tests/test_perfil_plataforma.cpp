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
    void elige_perfil_por_nombre_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<bool>("soportado");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("nombre_gs");
        QTest::newRow("Linux") << "Linux" << true << "/" << "gs";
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
        const auto perfil = obtener_separador_y_path_gs(
            sistema, [&](const QString& l) { consola.append(l); }, [&](const QString& e) { errores.append(e); });

        // La línea se escribe siempre, también en un sistema no soportado, y antes de la caja.
        QCOMPARE(consola, QStringList{"Sistema operativo detectado: " + sistema + "."});
        QCOMPARE(perfil.has_value(), soportado);
        if (soportado) {
            QVERIFY(errores.isEmpty());
            QCOMPARE(perfil->separador, separador);
            QCOMPARE(perfil->nombre_gs, nombre_gs);
        } else {
            QCOMPARE(errores, QStringList{"Sistema operativo no soportado."});
        }
    }

    void ghostscript_se_busca_primero_en_la_carpeta_de_trabajo_data()
    {
        QTest::addColumn<bool>("en_trabajo");
        QTest::addColumn<bool>("en_programa");
        QTest::addColumn<QString>("esperado");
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
        for (const auto& [crear, carpeta] : {std::pair{en_trabajo, &trabajo}, std::pair{en_programa, &programa}}) {
            if (!crear)
                continue;
            QVERIFY(QDir(carpeta->path()).mkpath("bin/gswin"));
            QFile archivo(carpeta->filePath(relativa));
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        GuardaCarpetaTrabajo guarda(trabajo.path());
        QVERIFY(guarda.cambiada());
        const PerfilPlataforma perfil{"\\", ".\\bin\\gswin\\gswin64c.exe", {}, {}};
        const PerfilPlataforma resuelto = resolver_ghostscript(perfil, programa.path());
        QCOMPARE(resuelto.separador, perfil.separador);
        if (esperado == "relativo")
            QCOMPARE(resuelto.nombre_gs, perfil.nombre_gs);
        else
            QCOMPARE(QDir::fromNativeSeparators(resuelto.nombre_gs), programa.filePath(relativa));
        // Un nombre sin carpeta, como "gs", se busca en la ruta de búsqueda: no se toca.
        QCOMPARE(resolver_ghostscript({"/", "gs", {}, {}}, programa.path()).nombre_gs, QStringLiteral("gs"));
    }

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

QTEST_GUILESS_MAIN(TestPerfilPlataforma)
#include "test_perfil_plataforma.moc"
