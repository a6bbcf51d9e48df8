// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbol_prueba.h"
#include "directorios_ce.h"
#include "prueba_reduccion.h"

#include <QDir>
#include <QTest>

class TestDirectoriosCe : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        // El destino de un origen con número por nombre no es un número: la raíz no cuenta.
        preparar("123");
    }

    void crea_ce_en_carpetas_numericas_a_cualquier_profundidad()
    {
        for (const QString carpeta : {"7", "2024/007/15", "12a", "1.5", "con CE/8", "ya/9/CE", "abc"})
            QVERIFY(QDir().mkpath(ruta_en(destino_, carpeta)));
        escribir_archivo(ruta_en(destino_, "ya/9/CE/x.pdf"), "x");
        const auto antes = leer_arbol(destino_);
        completar();

        auto esperado = antes;
        for (const QString nueva : {"7/CE/", "2024/CE/", "2024/007/CE/", "2024/007/15/CE/", "con CE/8/CE/"})
            esperado.insert(nueva, QByteArray());
        QCOMPARE(leer_arbol(destino_), esperado);
        // Las carpetas CE nuevas no se recorren; la raíz nunca cuenta.
        QCOMPARE(registro_.consola.first(), QStringLiteral("Creando directorios CE faltantes..."));
        QCOMPARE(registro_.consola.last(), QStringLiteral("Creación de directorios CE faltantes terminada."));
        QCOMPARE(registro_.consola.size(), 2 + 5);
        QVERIFY(registro_.consola.contains("Creo directorio CE en " + ruta_en(destino_, "2024/007.")));
        QVERIFY(!registro_.consola.join('\n').contains("/9."));
    }

    void una_carpeta_ce_en_minusculas_sigue_la_regla_del_sistema()
    {
        QVERIFY(QDir().mkpath(ruta_en(destino_, "5/ce")));
        completar();
        QStringList carpetas = QDir(ruta_en(destino_, "5")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        carpetas.sort(Qt::CaseSensitive);
#ifdef Q_OS_WIN
        // En Windows "ce" ya es "CE": no se crea nada nuevo, pero la línea se escribe igual.
        QCOMPARE(carpetas, QStringList{"ce"});
#else
        QCOMPARE(carpetas, (QStringList{"CE", "ce"}));
#endif
        QVERIFY(registro_.consola.contains("Creo directorio CE en " + ruta_en(destino_, "5.")));
    }

    void un_archivo_ce_se_avisa_y_se_sigue()
    {
        escribir_archivo(ruta_en(destino_, "5/CE"), "archivo");
        QVERIFY(QDir().mkpath(ruta_en(destino_, "6")));
        completar();
        QCOMPARE(registro_.consola_error, QStringList{"Error: no se pudo crear la carpeta " + ruta_en(destino_, "5/CE.")});
        QVERIFY(QFileInfo(ruta_en(destino_, "6/CE")).isDir());
        QCOMPARE(leer_arbol(destino_).value("5/CE"), QByteArray("archivo"));
    }

    void corta_con_el_separador_dado()
    {
        // En Windows la ruta elegida trae "/" y el recorrido añade la barra invertida:
        // solo la barra invertida corta, así que el destino entero no es un número.
        const QString destino = raiz_->filePath("A/123");
        QVERIFY(QDir().mkpath(destino));
        crear_directorios_ce_faltantes(destino, "\\", registro_);
        QVERIFY(!QFileInfo(destino + "/CE").exists());
        crear_directorios_ce_faltantes(destino, "/", registro_);
        QVERIFY(QFileInfo(destino + "/CE").isDir());
    }

private:
    void completar() { crear_directorios_ce_faltantes(destino_, obtener_perfil_prueba().separador, registro_); }
};

QTEST_GUILESS_MAIN(TestDirectoriosCe)
#include "test_directorios_ce.moc"
