// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "comprobacion.h"
#include "desenlace.h"
#include "ejecucion_hijo.h"
#include "presupuesto_archivo.h"
#include "reductor.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Cancelacion;
class ComprobadorVivo;

struct ResultadoArchivo {
    // Una parada no deja nada en la salida; con el disco lleno el archivo cuenta
    // además como no escrito.
    enum class Parada { ninguna, sin_espacio, cancelado };

    Desenlace desenlace = Desenlace::sin_escribir;
    QString motivo;
    Parada parada = Parada::ninguna;
    qint64 bytes_leidos = 0;
    qint64 bytes_escritos = 0;
    Camino camino = Camino::ghostscript;  // con reducido
};

struct ArchivoAReducir {
    QString ruta_entrada;
    QString ruta_salida;
    QString carpeta_destino;  // donde se crea el archivo temporal
    QString separador;
};

// Los dos caminos; el examen del original dice en qué orden se prueban.
struct Reductores {
    Reductor& ghostscript;
    Reductor& imagenes;
};

// El archivo anterior, cuyo primer resultado aún espera veredicto: el comprobador lo
// juzga mientras un hijo escribe el de este, y acaba antes de que este deje nada.
class ArchivoAnterior {
public:
    virtual ~ArchivoAnterior() = default;
    // Un hijo de este archivo va a escribir: la comparación del anterior sale ya.
    virtual void solapar() = 0;
    // El anterior acaba ahora (veredicto, y se coloca o sigue su camino); falso si eso
    // paró la reducción, y entonces este archivo no deja nada.
    virtual bool acabar() = 0;
};

// Un PDF, ya con su temporal, en dos tiempos: empezar() llega hasta el primer
// resultado menor que hay que juzgar, y acabar() sigue con su veredicto. Así el
// veredicto puede llegar mientras se escribe el archivo siguiente.
class ReduccionPdf {
public:
    ReduccionPdf(const ArchivoAReducir& archivo, const QString& temporal, qint64 tamano_entrada,
                 const Reductores& reductores, ComprobadorVivo& comprobador, Cancelacion& cancelacion,
                 qint64 limite_paso_ms, ArchivoAnterior& anterior);

    // El final del archivo, o nada si su primer resultado espera el veredicto.
    std::optional<ResultadoArchivo> empezar();

    // Lo que espera el veredicto: el resultado por juzgar y con qué regla.
    protocolo_comprobador::Verbo regla() const { return caminos_.front()->regla(); }
    const QString& original() const { return archivo_.ruta_entrada; }
    const QString& resultado() const { return temporal_; }
    PresupuestoArchivo& presupuesto() { return presupuesto_; }

    // Con el veredicto: se coloca el resultado o se sigue por el otro camino.
    ResultadoArchivo acabar(const Comprobacion& veredicto);

private:
    using Estado = Comprobacion::Estado;
    using Palabra = protocolo_comprobador::Palabra;
    using Imagenes = protocolo_comprobador::Imagenes;

    // Un paso acaba el archivo (sustituido, parado), deja el motivo por el que no sirvió
    // o, con a_juzgar, un resultado menor que espera veredicto.
    struct Paso {
        std::optional<ResultadoArchivo> final;
        Motivo motivo;
        bool a_juzgar = false;
        qint64 tamano_reducido = 0;
    };

    ResultadoArchivo tras_rechazo(const Motivo& motivo);
    void anotar(const Reductor& reductor, const Motivo& motivo);
    bool agoto_memoria() const;
    ResultadoArchivo sin_reducir();
    Paso probar(Reductor& reductor);
    Paso escribir(Reductor& reductor);
    Paso juzgar(Reductor& reductor, qint64 tamano_reducido, const Comprobacion& comparacion);
    Paso rechazar(const Motivo& motivo);
    ResultadoArchivo copiar(Desenlace desenlace, const QString& motivo = QString());
    bool acabar_anterior();

    const ArchivoAReducir archivo_;
    const QString temporal_;
    const qint64 tamano_entrada_;
    const Reductores reductores_;
    ComprobadorVivo& comprobador_;
    Cancelacion& cancelacion_;
    PresupuestoArchivo presupuesto_;
    ArchivoAnterior& anterior_;
    // Los caminos que se prueban, en orden; el resultado del primero se juzga en dos tiempos.
    std::vector<Reductor*> caminos_;
    std::optional<Motivo> de_ghostscript_;  // por qué no sirvió cada camino (o no se le dio)
    std::optional<Motivo> de_imagenes_;
    qint64 tamano_reducido_ = 0;  // el del resultado que espera veredicto
    Imagenes imagenes_ = Imagenes::alguna;
};

// Un archivo empezado: acabado, o un PDF cuyo primer resultado espera veredicto.
struct ArchivoEmpezado {
    std::optional<ResultadoArchivo> final;
    std::unique_ptr<ReduccionPdf> a_juzgar;
};

// Solo un PDF se reduce: primero con Ghostscript (salvo que el examen diga que
// perdería algo seguro) y, si su resultado no vale, reduciendo solo sus imágenes; el
// orden es el contrario si sus imágenes son la mayor parte del archivo.
// Solo un resultado más pequeño que el comprobador da por fiel sustituye a la
// salida; en otro caso se copia el original. Todo se escribe antes en un temporal
// de la carpeta de destino: nunca queda un archivo a medias. Ghostscript tiene el
// límite de siempre, y todos los pasos de un archivo juntos, el doble. Antes de
// escribir nada, el anterior acaba.
ArchivoEmpezado empezar_archivo(const ArchivoAReducir& archivo, const Reductores& reductores,
                                ComprobadorVivo& comprobador, Cancelacion& cancelacion, const LimiteProceso& limite,
                                ArchivoAnterior& anterior);
