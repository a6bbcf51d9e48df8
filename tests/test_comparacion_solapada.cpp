// SPDX-License-Identifier: GPL-3.0-or-later
// El comprobador juzga un PDF mientras un hijo escribe el siguiente: lo que ve la
// persona y lo que queda en el disco es lo mismo que acabando cada archivo antes de
// empezar el siguiente, y una cancelación a medio camino no deja nada de ninguno.
#include "arbol_prueba.h"
#include "invariantes_copia.h"
#include "pdf_prueba.h"
#include "pdf_rasgos.h"
#include "protocolo_comprobador.h"
#include "presupuesto_archivo.h"
#include "prueba_reduccion.h"
#include "reduccion_arbol.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>

#ifndef Q_OS_WIN
#include <csignal>
#endif

namespace {
// Lo que se compara de dos reducciones: cada archivo con su desenlace, motivo y camino.
QStringList describir(const ResultadoReduccion& resultado)
{
    QStringList lineas;
    for (const ArchivoTratado& archivo : resultado.archivos)
        lineas.append(QStringLiteral("%1 | %2 | %3 | %4")
                          .arg(archivo.ruta)
                          .arg(static_cast<int>(archivo.desenlace))
                          .arg(archivo.motivo)
                          .arg(archivo.desenlace == Desenlace::reducido ? static_cast<int>(archivo.camino) : -1));
    return lineas;
}

QByteArray pdf_con(bool Rasgos::*campo, bool foto)
{
    Rasgos rasgos;
    rasgos.*campo = true;
    rasgos.foto = foto;
    return crear_pdf_con_rasgos(rasgos);
}

#ifndef Q_OS_WIN
QString leer_pid(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromLatin1(archivo.readAll().trimmed()) : QString();
}

bool proceso_vivo(const QString& pid)
{
    return ::kill(static_cast<pid_t>(pid.toInt()), 0) == 0;
}
#endif
}

class TestComparacionSolapada : public PruebaReduccion {
    Q_OBJECT
private slots:
    void init()
    {
        preparar();
    }

    // Cada letra, un archivo del árbol, en este orden de nombre y carpeta:
    // f fiel, i lo que Ghostscript pierde al comparar y se reduce por sus imágenes,
    // e lo que se reduce solo por sus imágenes desde el examen, r rechazado y copiado con
    // su motivo, p protegido, l ilegible, t no es un PDF, d dañado.
    void da_lo_mismo_que_una_etapa_data()
    {
        QTest::addColumn<QString>("archivos");
        QTest::newRow("fieles seguidos") << "fff";
        QTest::newRow("rechazado entre fieles") << "frf";
        QTest::newRow("imágenes tras Ghostscript y al final") << "fifi";
        QTest::newRow("imágenes desde el examen") << "efe";
        QTest::newRow("lo que no pasa por Ghostscript tras uno pendiente") << "fpftfdfl";
        QTest::newRow("de todo") << "fireptldf";
    }

    void da_lo_mismo_que_una_etapa()
    {
        SALTAR_SIN_SHELL();
        QFETCH(QString, archivos);
        // El rechazado: Ghostscript deja una página de las tres, y no hay imágenes que
        // reducir. Los demás, sin fechas ni identificadores: dos pasadas, los mismos bytes.
        const QString una_pagina = raiz_->filePath("una.pdf");
        escribir_archivo(una_pagina, crear_pdf_sin_comprimir(10));
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs",
                                              "case \"$ENTRADA\" in *rechazado*) cp '" + una_pagina
                                                  + "' \"$SALIDA\";; *) exec gs -dOmitInfoDate -dOmitID -dOmitXMP "
                                                    "\"$@\";; esac");
        const QMap<QChar, std::function<void(const QString&)>> crear{
            {'f', [](const QString& r) { escribir_archivo(r + "fiel.pdf", crear_pdf_sin_comprimir()); }},
            {'i', [](const QString& r) { escribir_archivo(r + "marcadores.pdf", pdf_con(&Rasgos::marcadores, true)); }},
            {'e', [](const QString& r) { escribir_archivo(r + "etiquetas.pdf", pdf_con(&Rasgos::etiquetas, true)); }},
            {'r', [](const QString& r) { escribir_archivo(r + "rechazado.pdf", crear_pdf_de_paginas(3)); }},
            {'p', [](const QString& r) { escribir_archivo(r + "protegido.pdf", crear_pdf_con_contrasena_de_usuario()); }},
            {'l', [](const QString& r) {
                 escribir_archivo(r + "x", "");
                 QVERIFY(QFile::link(r + "no_existe.pdf", r + "ilegible.pdf"));
                 QFile::remove(r + "x");
             }},
            {'t', [](const QString& r) { escribir_archivo(r + "notas.txt", "texto"); }},
            {'d', [](const QString& r) { escribir_archivo(r + "danado.pdf", crear_pdf_danado()); }},
        };
        // Una carpeta por archivo.
        for (int n = 0; n < archivos.size(); ++n)
            crear[archivos[n]](ruta_en(origen_, QStringLiteral("%1/").arg(n)));

        const QString destino_una = origen_ + "_una_etapa";
        perfil_.solapar_comparacion = false;
        const auto una = reducir_comprobando(destino_una, origen_, archivos.size(), perfil_, registro_,
                                             registro_.cancelacion(), limite_);
        const QStringList estados_una = registro_.estados;
        const QList<double> progresos_una = registro_.progresos;
        registro_.limpiar();
        perfil_.solapar_comparacion = true;
        const auto solapada = reducir(archivos.size());

        QCOMPARE(describir(solapada), describir(una));
        QCOMPARE(solapada.archivos.size(), archivos.size());
        QCOMPARE(solapada.bytes_leidos, una.bytes_leidos);
        QCOMPARE(solapada.bytes_escritos, una.bytes_escritos);
        QCOMPARE(registro_.estados, estados_una);
        QCOMPARE(registro_.progresos, progresos_una);
        // Lo copiado, igual byte a byte; lo reducido, en el mismo sitio.
        const auto arbol_una = leer_arbol(destino_una);
        const auto arbol = leer_arbol(destino_);
        QCOMPARE(arbol.keys(), arbol_una.keys());
        for (const ArchivoTratado& archivo : una.archivos) {
            const QString relativa = archivo.ruta.mid(origen_.size() + 1);
            if (archivo.desenlace != Desenlace::reducido)
                QCOMPARE(arbol.value(relativa), arbol_una.value(relativa));
        }
        // La tabla cubre lo que dice: cada desenlace que se pide aparece.
        QCOMPARE(una.hay(Desenlace::reducido), archivos.contains('f') || archivos.contains('i') || archivos.contains('e'));
        QCOMPARE(una.hay(Desenlace::protegido), archivos.contains('p'));
        QCOMPARE(una.hay(Desenlace::sin_escribir), archivos.contains('l'));
    }

    // Mientras Ghostscript escribe un archivo, el comprobador lee ya el siguiente de su
    // carpeta: el aviso sale antes que la comparación del anterior y antes del examen, y
    // no hay aviso del primero ni de uno de otra carpeta.
    void el_comprobador_lee_el_siguiente_mientras_ghostscript_escribe()
    {
        SALTAR_SIN_SHELL();
        const QString peticiones = raiz_->filePath("peticiones.txt");
        perfil_.ruta_comprobador = crear_hijo_simulado(
            raiz_->path(), "comprobador",
            "printf '%s\\n' '" + QString::fromUtf8(protocolo_comprobador::saludo().trimmed())
                + "'; while IFS= read -r peticion; do printf '%s\\n' \"$peticion\" >> '" + peticiones
                + "'; case \"$peticion\" in examinar*) echo apto;; comparar*) echo fiel;; esac; done");
        for (const char* ruta : {"1/a.pdf", "1/b.pdf", "1/c.pdf", "2/d.pdf"})
            escribir_archivo(ruta_en(origen_, ruta), crear_pdf_sin_comprimir());
        const auto resultado = reducir(4);
        QCOMPARE(resultado.con_desenlace(Desenlace::reducido).size(), 4);
        QStringList vistas;
        QFile registro(peticiones);
        QVERIFY(registro.open(QIODevice::ReadOnly));
        for (const QString& linea : QString::fromUtf8(registro.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList campos = linea.split('\t');
            vistas.append(campos[0] + ' ' + QString::fromUtf8(QByteArray::fromPercentEncoding(campos[1].toUtf8())).section('/', -1));
        }
        // En el orden del recorrido: el examen, el aviso del de detrás si es de la misma
        // carpeta, la comparación del anterior; al final, la del último.
        QStringList esperadas;
        const auto nombre = [](const ArchivoTratado& archivo) { return archivo.ruta.section('/', -1); };
        const auto carpeta = [](const ArchivoTratado& archivo) { return archivo.ruta.section('/', 0, -2); };
        for (qsizetype n = 0; n < resultado.archivos.size(); ++n) {
            esperadas.append("examinar " + nombre(resultado.archivos[n]));
            if (n + 1 < resultado.archivos.size() && carpeta(resultado.archivos[n + 1]) == carpeta(resultado.archivos[n]))
                esperadas.append("leer_siguiente " + nombre(resultado.archivos[n + 1]));
            if (n > 0)
                esperadas.append("comparar " + nombre(resultado.archivos[n - 1]));
        }
        esperadas.append("comparar " + nombre(resultado.archivos.last()));
        QCOMPARE(esperadas.filter("leer_siguiente").size(), 2);
        QCOMPARE(vistas, esperadas);
    }

    // Un archivo que espera su veredicto mientras otro escribe no gasta su tiempo en
    // esperar; solo lo que tardó su comparación.
    void la_espera_no_cuenta_en_el_tiempo_del_archivo()
    {
        PresupuestoArchivo presupuesto(1000);  // 1 s cada paso, 2 s entre todos
        presupuesto.pausar();
        QTest::qSleep(1200);
        presupuesto.reanudar(300);
        QVERIFY2(presupuesto.para_paso() == 1000, qPrintable(QString::number(presupuesto.para_paso())));
        presupuesto.pausar();
        presupuesto.reanudar(1500);
        QVERIFY2(presupuesto.para_paso() <= 200, qPrintable(QString::number(presupuesto.para_paso())));
        QVERIFY(!presupuesto.agotado());
        presupuesto.pausar();
        presupuesto.reanudar(200);
        QVERIFY(presupuesto.agotado());
    }

#ifndef Q_OS_WIN
    // Mientras el comprobador juzga un archivo, Ghostscript escribe el otro: cancelar entonces
    // mata a los dos en el acto, y no queda nada de ninguno.
    void cancelar_con_los_dos_hijos_en_marcha_no_deja_nada()
    {
        const QString pid_comprobador = raiz_->filePath("pid_comprobador");
        const QString pid_gs = raiz_->filePath("pid_gs");
        perfil_.ruta_comprobador = crear_hijo_simulado(
            raiz_->path(), "comprobador",
            "printf '%s\\n' '" + QString::fromUtf8(protocolo_comprobador::saludo().trimmed())
                + "'; while IFS= read -r peticion; do case \"$peticion\" in "
            "examinar*) echo apto;; comparar*) echo $$ > '"
                + pid_comprobador + "'; exec sleep 600;; esac; done");
        // El primero que recorre sale enseguida, y más pequeño; el segundo no acaba nunca.
        const QString marca = raiz_->filePath("ya_hubo_uno");
        perfil_.nombre_gs = crear_hijo_simulado(raiz_->path(), "gs",
                                              "if [ -e '" + marca + "' ]; then echo $$ > '" + pid_gs
                                                  + "'; exec sleep 600; fi; touch '" + marca
                                                  + "'; head -c 1000 \"$ENTRADA\" > \"$SALIDA\"");
        escribir_archivo(ruta_en(origen_, "1/a.pdf"), crear_pdf_sin_comprimir());
        escribir_archivo(ruta_en(origen_, "2/b.pdf"), crear_pdf_sin_comprimir());
        const auto antes = leer_arbol(origen_);

        bool a_la_vez = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (registro_.cancelacion().esta_solicitada())
                return;
            if (leer_pid(pid_comprobador).isEmpty() || leer_pid(pid_gs).isEmpty())
                return;
            a_la_vez = proceso_vivo(leer_pid(pid_comprobador)) && proceso_vivo(leer_pid(pid_gs));
            registro_.cancelacion().solicitar();
        });
        vigia.start(20);
        limite_ = {20'000, 0};
        QElapsedTimer reloj;
        reloj.start();
        const auto resultado =
            reducir_archivos_pdf(destino_, origen_, 2, perfil_, registro_, registro_.cancelacion(), limite_);
        vigia.stop();

        QVERIFY(a_la_vez);
        QVERIFY(resultado);
        QVERIFY(resultado->cancelado);
        QVERIFY(resultado->archivos.isEmpty());
        // En el acto: ninguno de los dos llega a su límite.
        QVERIFY2(reloj.elapsed() < 10'000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(!proceso_vivo(leer_pid(pid_comprobador)));
        QVERIFY(!proceso_vivo(leer_pid(pid_gs)));
        // Ni el que esperaba su veredicto, ni el otro, ni sus temporales, ni sus carpetas.
        QCOMPARE(leer_arbol(destino_), (QMap<QString, QByteArray>{}));
        QCOMPARE(leer_arbol(origen_), antes);
    }
#endif
};

QTEST_GUILESS_MAIN(TestComparacionSolapada)
#include "test_comparacion_solapada.moc"
