// SPDX-License-Identifier: GPL-3.0-or-later
// Mide la ventana: "arranque" da el momento en que se ve la ventana y la memoria
// residente en reposo; "pausa" da la pausa más larga del bucle de eventos mientras
// un Ghostscript de sustitución trabaja 5 segundos.
#include "aplicacion.h"
#include "flujo_pasos.h"
#include "perfil_plataforma.h"
#include "protocolo_comprobador.h"
#include "ventana_principal.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {
// Reads VmRSS in kB from the Linux /proc/self/status file, or returns -1 if the file cannot be
// opened or has no such line. "VmRSS:   51234 kB" gives 51234.
long leer_memoria_residente_kb()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linea : estado.readAll().split('\n')) {
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Desktop hooks that need no user. The folder choice is empty, opening a folder reports success,
// and messages are printed to standard output.
PuertasEscritorio crear_puertas_mudas()
{
    PuertasEscritorio puertas;
    puertas.elegir_carpeta = [] { return QString(); };
    puertas.abrir_carpeta = [](const QString&) { return true; };
    puertas.mostrar_mensaje = [](QMessageBox::Icon, const QString& m, const QString&) { std::printf("mensaje: %s\n", qPrintable(m)); };
    puertas.mostrar_avance = [](const AvanceEscritorio&) {};
    puertas.notificar = [](const QString&, const QString&) {};
    puertas.pedir_atencion = [] {};
    return puertas;
}

int medir_arranque(QApplication& aplicacion)
{
    VentanaPrincipal ventana;
    // If no platform profile is obtained, a default PerfilPlataforma is used. Its output and error
    // messages are discarded.
    const auto perfil = obtener_separador_y_path_gs(obtener_nombre_sistema(), [](const QString&) {}, [](const QString&) {});
    FlujoPasos flujo(ventana, perfil.value_or(PerfilPlataforma{}), crear_puertas_mudas());
    ventana.root.show();
    QTimer comprobar;
    // Checked on every pass of the event loop by a 0 ms timer, until the native window exists and
    // is exposed. The moment is printed as milliseconds since the epoch rather than as elapsed
    // time.
    QObject::connect(&comprobar, &QTimer::timeout, [&] {
        if (!ventana.root.windowHandle() || !ventana.root.windowHandle()->isExposed())
            return;
        comprobar.stop();
        std::printf("mostrada_ms_epoch: %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        // Resident memory is read one second after the window shows, and then the event loop ends.
        QTimer::singleShot(1000, [&] {
            std::printf("memoria_reposo_kb: %ld\n", leer_memoria_residente_kb());
            aplicacion.quit();
        });
    });
    comprobar.start(0);
    return aplicacion.exec();
}

int medir_pausa(QApplication& aplicacion)
{
    QTemporaryDir temporal;
    // A folder holding one file with only a PDF header.
    const QString origen = temporal.filePath(QStringLiteral("Informes"));
    QDir().mkpath(origen);
    QFile archivo(origen + QStringLiteral("/a.pdf"));
    archivo.open(QIODevice::WriteOnly);
    archivo.write("%PDF-1.4\n");
    archivo.close();
    // Writes a shell script with owner-only read, write and execute permissions and returns its
    // path. The scripts live in the temporary folder.
    const auto escribir_guion = [&temporal](const QString& nombre, const QByteArray& cuerpo) {
        const QString ruta = temporal.filePath(nombre);
        QFile guion(ruta);
        guion.open(QIODevice::WriteOnly);
        guion.write("#!/bin/sh\n" + cuerpo + "\n");
        guion.close();
        guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return ruta;
    };
    const QString gs = escribir_guion(QStringLiteral("gs_lento"), "sleep 5");
    // Lo que se mide es la espera de Ghostscript: el comprobador da paso sin leer nada
    // y el reductor de imágenes no encuentra nada que reducir.
    const QString comprobador = escribir_guion(
        QStringLiteral("comprobador_apto"),
        "printf '%s' '" + protocolo_comprobador::saludo() + "'; while read -r peticion; do echo apto; done");
    const QString reductor = escribir_guion(QStringLiteral("reductor_vacio"), "exit 3");

    VentanaPrincipal ventana;
    FlujoPasos flujo(ventana,
                     {.separador = QStringLiteral("/"), .nombre_gs = gs, .ruta_comprobador = comprobador,
                      .ruta_reductor = reductor},
                     crear_puertas_mudas());
    ventana.root.show();
    flujo.seleccionar_directorio(origen);

    QElapsedTimer reloj;
    // -1 means no tick has been seen yet, so the first tick only records its time.
    qint64 anterior = -1;
    qint64 pausa_maxima = 0;
    QTimer latido;
    // Ticks are requested every 5 ms. A longer gap between two ticks means the event loop was held
    // up, and the largest gap is kept.
    QObject::connect(&latido, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.elapsed();
        if (anterior >= 0)
            pausa_maxima = std::max(pausa_maxima, ahora - anterior);
        anterior = ahora;
    });
    // The clock and heartbeat start just before command_reducir and stop after it returns.
    // segundos_reduccion is the time inside that call, and ticks fire during it only if the event
    // loop keeps running.
    QTimer::singleShot(100, [&] {
        reloj.start();
        latido.start(5);
        flujo.command_reducir();
        latido.stop();
        std::printf("segundos_reduccion: %.3f\npausa_maxima_ms: %lld\n", reloj.elapsed() / 1000.0,
                    static_cast<long long>(pausa_maxima));
        aplicacion.quit();
    });
    return aplicacion.exec();
}
}

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    preparar_aplicacion(aplicacion);
    const QStringList argumentos = aplicacion.arguments();
    // Exactly one argument, arranque or pausa, is accepted. Anything else prints usage and returns
    // 2.
    if (argumentos.size() == 2 && argumentos[1] == QLatin1String("arranque"))
        return medir_arranque(aplicacion);
    if (argumentos.size() == 2 && argumentos[1] == QLatin1String("pausa"))
        return medir_pausa(aplicacion);
    std::fprintf(stderr, "Uso: bench_ventana arranque|pausa\n");
    return 2;
}
