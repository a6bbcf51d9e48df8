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
        resultado.sin_reducir = rutas(12, "/a/r");
        for (const QString& ruta : rutas(2, "/a/e"))
            resultado.sin_escribir.append(ArchivoNoEscrito{ruta, "motivo"});
        QStringList esperado{"Archivos que no se pudieron reducir (se copiaron sin cambios): 12"};
        esperado += rutas(10, "/a/r");
        esperado += QStringList{"y 2 más.", "", "Archivos que no se pudieron escribir: 2", "/a/e1", "/a/e2"};
        QCOMPARE(componer_informe(resultado), esperado.join('\n'));
        QVERIFY(hay_archivos_sin_escribir(resultado));
    }

    void solo_sin_escribir()
    {
        ResultadoReduccion resultado;
        resultado.sin_escribir.append(ArchivoNoEscrito{"/a/x", "motivo"});
        QCOMPARE(componer_informe(resultado), QStringLiteral("Archivos que no se pudieron escribir: 1\n/a/x"));
    }

    void tamano_en_unidades_de_explorador()
    {
        QCOMPARE(componer_tamano(126'248'550, 36'909'875), QString::fromUtf8("Tamaño: 120,4 MB → 35,2 MB"));
        QCOMPARE(componer_tamano(0, 0), QString::fromUtf8("Tamaño: 0 bytes → 0 bytes"));
    }
};

QTEST_GUILESS_MAIN(TestInforme)
#include "test_informe.moc"
