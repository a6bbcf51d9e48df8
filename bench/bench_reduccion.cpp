// SPDX-License-Identifier: GPL-3.0-or-later
// Corre el trabajo entero sobre la carpeta dada, con el perfil del sistema en que
// se ejecuta, y escribe todo lo que el trabajo comunica, una línea cada cosa. Con
// --una-etapa, cada archivo acaba antes de empezar el siguiente (para comparar).
#include "operaciones_consola.h"
#include "perfil_plataforma.h"
#include "rutas_fs.h"
#include "trabajo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

#include <cstdio>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#ifndef Q_OS_WIN
namespace {
// Procesador de usuario y de sistema, en segundos.
double segundos_de_uso(const rusage& uso)
{
    return uso.ru_utime.tv_sec + uso.ru_utime.tv_usec / 1e6 + uso.ru_stime.tv_sec + uso.ru_stime.tv_usec / 1e6;
}
}
#endif

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    QStringList argumentos = aplicacion.arguments();
    const bool una_etapa = argumentos.removeAll(QStringLiteral("--una-etapa")) > 0;
    if (argumentos.size() != 2) {
        escribir_error_estandar(QStringLiteral("Uso: bench_reduccion [--una-etapa] CARPETA"));
        return 2;
    }
    QElapsedTimer reloj;
    reloj.start();

    OperacionesConsola operaciones;
    Cancelacion cancelacion;
    ProgramasDelPerfil programas{.carpeta_programa = QCoreApplication::applicationDirPath(),
                                 .solapar_comparacion = !una_etapa};
#ifndef Q_OS_WIN
    programas.comprobador = QStringLiteral(QUELMAR_COMPROBADOR);
    programas.reductor = QStringLiteral(QUELMAR_REDUCTOR);
#endif
#ifdef MEDIR_GS
    // Con un registro pedido, cada hijo pasa por medir_hijo, que anota lo que gasta.
    if (!qEnvironmentVariableIsEmpty("MEDIR_HIJO_REGISTRO")) {
        programas.ghostscript = QStringLiteral(MEDIR_GS);
        programas.comprobador = QStringLiteral(MEDIR_COMPROBADOR);
        programas.reductor = QStringLiteral(MEDIR_REDUCTOR);
    }
#endif
    const auto perfil = crear_perfil_plataforma(obtener_nombre_sistema(), programas, escribir_salida_estandar,
                                                [&](const QString& m) { operaciones.mostrar_error(m); });
    if (!perfil)
        return 1;
    const auto resultado = ejecutar_trabajo(argumentos[1], *perfil, operaciones, cancelacion);
    if (resultado) {
        // Lo que no quedó reducido, cada ruta en una línea y con su motivo si lo tiene.
        const QMap<Desenlace, QString> etiquetas{{Desenlace::sin_reducir, QStringLiteral("sin_reducir: ")},
                                                 {Desenlace::protegido, QStringLiteral("protegido: ")},
                                                 {Desenlace::sin_escribir, QStringLiteral("sin_escribir: ")}};
        for (const ArchivoTratado& archivo : resultado->archivos) {
            // Cada reducido, con el camino por el que se redujo.
            if (archivo.desenlace == Desenlace::reducido) {
                escribir_salida_estandar((archivo.camino == Camino::imagenes ? QStringLiteral("reducido_imagenes: ")
                                                                             : QStringLiteral("reducido_ghostscript: "))
                                         + texto_visible(archivo.ruta));
                continue;
            }
            if (!etiquetas.contains(archivo.desenlace))
                continue;
            const QString motivo = archivo.motivo.isEmpty() ? QString() : QStringLiteral(" (") + archivo.motivo + QLatin1Char(')');
            escribir_salida_estandar(etiquetas.value(archivo.desenlace) + texto_visible(archivo.ruta) + motivo);
        }
        escribir_salida_estandar(QStringLiteral("reducidos: %1 copiados: %2")
                                     .arg(resultado->con_desenlace(Desenlace::reducido).size())
                                     .arg(resultado->con_desenlace(Desenlace::copiado).size()));
        escribir_salida_estandar(QStringLiteral("bytes: %1 %2").arg(resultado->bytes_leidos).arg(resultado->bytes_escritos));
    }
    escribir_salida_estandar(QStringLiteral("segundos: ") + QString::number(reloj.nsecsElapsed() / 1e9, 'f', 3));
#ifndef Q_OS_WIN
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    escribir_salida_estandar(QStringLiteral("memoria_maxima_kb: ") + QString::number(uso.ru_maxrss));
    // Lo que gasta el propio programa, sin Ghostscript: su coste sobre un bucle de shell.
    const double cpu_propio = segundos_de_uso(uso);
    escribir_salida_estandar(QStringLiteral("cpu_propio_s: ") + QString::number(cpu_propio, 'f', 3));
    // Y lo de todos sus hijos ya recogidos: con medir_hijo, la suma de las etapas más lo poco que él gasta.
    rusage hijos{};
    getrusage(RUSAGE_CHILDREN, &hijos);
    escribir_salida_estandar(QStringLiteral("cpu_hijos_s: ") + QString::number(segundos_de_uso(hijos), 'f', 3));
#endif
    return resultado ? 0 : 1;
}
