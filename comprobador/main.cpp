// SPDX-License-Identifier: GPL-3.0-or-later
// El comprobador: lee PDF ajenos en un proceso aparte, para que un archivo dañado
// no pueda colgar ni tumbar el programa.
//   quelmar-comprobador examinar ORIGEN            → apto | protegido | conservar<TAB>motivo
//                                                     | ilegible<TAB>motivo
//   quelmar-comprobador comparar ORIGEN RESULTADO  → fiel | infiel<TAB>motivo
// La primera línea de la salida es el veredicto, con el motivo en palabras; con
// --medir, la segunda da las medidas de texto y aspecto aunque el veredicto ya
// estuviera decidido. Con --solo-imagenes, comparar no deja cambiar ni una palabra.
//   quelmar-comprobador --servir
// atiende al motor una petición por línea, como dice protocolo_comprobador.h.
#include "juicio.h"
#include "memoria_proceso.h"
#include "original_leido.h"

#include <poppler-global.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {
using protocolo_comprobador::Palabra;
using protocolo_comprobador::Verbo;

void escribir(const QByteArray& linea)
{
    std::fputs(linea.constData(), stdout);
    std::fflush(stdout);
}

// Para quien lo usa a mano: la palabra de la respuesta y el motivo en español.
QByteArray en_palabras(const protocolo_comprobador::Respuesta& respuesta)
{
    QByteArray linea = protocolo_comprobador::escribir_respuesta({respuesta.palabra, {}});
    if (respuesta.motivo)
        linea.insert(linea.size() - 1, '\t' + respuesta.motivo->texto().toUtf8());
    return linea;
}

QByteArray linea_medida(const DiferenciaLectura& medida)
{
    return QStringLiteral("medida\tpalabras_distintas=%1\tpagina_con_otras_palabras=%2\taspecto_maximo=%3\tpagina_distinta=%4"
                          "\tcolor_maximo=%5\tpagina_otro_color=%6\tpaginas_leidas=%7\tpaginas_dibujadas=%8\n")
        .arg(medida.palabras_distintas, 0, 'f', 5)
        .arg(medida.pagina_con_otras_palabras)
        .arg(medida.aspecto_maximo, 0, 'f', 5)
        .arg(medida.pagina_distinta)
        .arg(medida.color_maximo, 0, 'f', 3)
        .arg(medida.pagina_otro_color)
        .arg(medida.paginas_leidas)
        .arg(medida.paginas_dibujadas)
        .toUtf8();
}

// Lo que se responde cuando un archivo necesitó más memoria de la que hay: el archivo
// se deja como está, con su motivo, y el proceso sigue con el siguiente. Al examinarlo,
// ningún camino lo probaría: también agotaría la memoria del hijo que lo lea.
protocolo_comprobador::Respuesta sin_memoria(Verbo verbo)
{
    const Motivo motivo{Motivo::Clave::sin_memoria};
    return {verbo == Verbo::examinar ? Palabra::ilegible : Palabra::infiel, motivo};
}

protocolo_comprobador::Respuesta atender(OriginalLeido& original, const protocolo_comprobador::Peticion& peticion)
{
    const QString& origen = peticion.rutas[0];
    if (peticion.verbo == Verbo::examinar) {
        const auto respuesta = examinar_huella(original.obtener(origen));
        // Mientras se escribe el resultado, este proceso lee lo que ve un lector.
        if (protocolo_comprobador::ira_a_reductor(respuesta.palabra))
            original.anticipar();
        return respuesta;
    }
    const bool solo_imagenes = peticion.verbo == Verbo::comparar_imagenes;
    return juzgar_resultado(original, origen, peticion.rutas[1], solo_imagenes, false).respuesta;
}

// Una petición tras otra hasta que se cierra la entrada; la que no se entiende
// recibe una línea que no es una respuesta.
int servir()
{
    escribir(protocolo_comprobador::saludo());
    OriginalLeido original;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const auto peticion = protocolo_comprobador::leer_peticion(QByteArray::fromStdString(linea));
        if (!peticion) {
            escribir("petición desconocida\n");
            continue;
        }
        // Un aviso del motor, sin respuesta: el que examinará después.
        if (peticion->verbo == Verbo::leer_siguiente) {
            original.leer_siguiente(peticion->rutas[0]);
            continue;
        }
        protocolo_comprobador::Respuesta respuesta;
        try {
            respuesta = atender(original, *peticion);
        } catch (const std::bad_alloc&) {
            respuesta = sin_memoria(peticion->verbo);
        }
        escribir(protocolo_comprobador::escribir_respuesta(respuesta));
    }
    return 0;
}

// Los avisos de Poppler sobre archivos dañados no interesan a nadie: el veredicto lo dice.
void callar(const std::string&, void*) {}
}

int main(int argc, char** argv)
{
    conservar_memoria_liberada();
    QCoreApplication aplicacion(argc, argv);
#ifdef Q_OS_WIN
    // El veredicto sale igual en los dos sistemas: sin "\r" antes de cada salto de línea.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    poppler::set_debug_error_function(callar, nullptr);
    QStringList argumentos = aplicacion.arguments().mid(1);
    const bool medir = argumentos.removeAll(QStringLiteral("--medir")) > 0;
    const bool solo_imagenes = argumentos.removeAll(QStringLiteral("--solo-imagenes")) > 0;
    if (argumentos == QStringList{QStringLiteral("--servir")})
        return servir();
    if (argumentos.size() == 2 && argumentos[0] == QLatin1String("examinar")) {
        try {
            escribir(en_palabras(examinar_huella(leer_huella_pdf(argumentos[1], LecturaPdf::original))));
        } catch (const std::bad_alloc&) {
            escribir(en_palabras(sin_memoria(Verbo::examinar)));
        }
        return 0;
    }
    if (argumentos.size() == 3 && argumentos[0] == QLatin1String("comparar")) {
        try {
            OriginalLeido original;
            const Juicio juicio = juzgar_resultado(original, argumentos[1], argumentos[2], solo_imagenes, medir);
            escribir(en_palabras(juicio.respuesta));
            if (medir)
                escribir(linea_medida(juicio.medida));
        } catch (const std::bad_alloc&) {
            escribir(en_palabras(sin_memoria(Verbo::comparar)));
        }
        return 0;
    }
    std::fputs("Uso: quelmar-comprobador examinar ORIGEN | comparar ORIGEN RESULTADO [--medir] [--solo-imagenes]"
               " | --servir\n",
               stderr);
    return 2;
}
