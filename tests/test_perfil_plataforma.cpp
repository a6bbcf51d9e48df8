#include "perfil_plataforma.h"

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

    void el_perfil_sin_elegir_esta_vacio()
    {
        const PerfilPlataforma perfil;
        QVERIFY(perfil.separador.isEmpty());
        QVERIFY(perfil.nombre_gs.isEmpty());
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
