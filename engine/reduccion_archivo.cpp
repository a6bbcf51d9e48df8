// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_archivo.h"

#include "comprobacion.h"
#include "contenido_pdf.h"
#include "presupuesto_archivo.h"
#include "rutas.h"
#include "rutas_fs.h"
#include "temporales.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
using Clave = Motivo::Clave;

// Por debajo de esto el disco está lleno a efectos prácticos: un Ghostscript que
// falló o dejó un resultado roto se quedó sin sitio.
constexpr std::uintmax_t espacio_minimo = 64 * 1024;

bool disco_lleno(const QString& carpeta)
{
    std::error_code error;
    const fs::space_info espacio = fs::space(a_ruta_nativa(carpeta), error);
    return !error && espacio.available < espacio_minimo;
}

qint64 obtener_tamano(const QString& ruta)
{
    std::error_code error;
    const auto tamano = fs::file_size(a_ruta_nativa(ruta), error);
    return error ? -1 : static_cast<qint64>(tamano);
}

void borrar(const QString& ruta)
{
    std::error_code error;
    fs::remove(a_ruta_nativa(ruta), error);
}

// El disco del destino se llenó: no queda nada de este archivo y la reducción para.
ResultadoArchivo sin_espacio(const QString& temporal)
{
    borrar(temporal);
    return {Desenlace::sin_escribir, Motivo{Clave::sin_espacio}.texto(), ResultadoArchivo::Parada::sin_espacio};
}

ResultadoArchivo no_escrito(const QString& temporal, const std::error_code& error, Clave motivo)
{
    if (es_falta_de_espacio(error))
        return sin_espacio(temporal);
    borrar(temporal);
    return {Desenlace::sin_escribir, Motivo{motivo}.texto()};
}

ResultadoArchivo cancelado(const QString& temporal)
{
    borrar(temporal);
    return {Desenlace::sin_escribir, QString(), ResultadoArchivo::Parada::cancelado};
}

// Pone el temporal en la ruta de salida de una vez, sustituyendo un archivo anterior.
ResultadoArchivo colocar(const QString& temporal, const QString& salida, ResultadoArchivo logrado)
{
    std::error_code error;
    fs::rename(a_ruta_nativa(temporal), a_ruta_nativa(salida), error);
    if (error)
        return no_escrito(temporal, error, Clave::salida_fallida);
    return logrado;
}

ResultadoArchivo copiar_original(const ArchivoAReducir& archivo, const QString& temporal, qint64 tamano_entrada,
                                 Desenlace desenlace, const QString& motivo = QString())
{
    borrar(temporal);
    const std::error_code error = copiar_bytes(archivo.ruta_entrada, temporal);
    if (error)
        return no_escrito(temporal, error, Clave::copia_fallida);
    return colocar(temporal, archivo.ruta_salida,
                   {desenlace, motivo, ResultadoArchivo::Parada::ninguna, tamano_entrada, tamano_entrada});
}

// Un archivo que sí es un PDF, ya con su temporal: los pasos, uno tras otro.
class ReduccionPdf {
public:
    ReduccionPdf(const ArchivoAReducir& archivo, const QString& temporal, qint64 tamano_entrada,
                 ComprobadorVivo& comprobador, Cancelacion& cancelacion, qint64 limite_paso_ms)
        : archivo_(archivo), temporal_(temporal), tamano_entrada_(tamano_entrada), comprobador_(comprobador),
          cancelacion_(cancelacion), presupuesto_(limite_paso_ms)
    {
    }

    ResultadoArchivo ejecutar(const Reductores& reductores)
    {
        const Comprobacion examen =
            comprobador_.examinar(archivo_.ruta_entrada, cancelacion_, presupuesto_.para_paso());
        switch (examen.estado) {
        case Estado::apto:
            break;
        case Estado::protegido:
            return copiar(Desenlace::protegido);
        case Estado::cancelado:
            return cancelado(temporal_);
        case Estado::conservar:
            // Lo que Ghostscript perdería seguro no se le da; sus imágenes sí se pueden reducir.
            if (examen.motivo.clave != Clave::original_ilegible && examen.motivo.clave != Clave::sin_memoria)
                return probar_imagenes(reductores.imagenes, examen.motivo);
            return copiar(Desenlace::sin_reducir, examen.motivo.texto());
        default:
            return copiar(Desenlace::sin_reducir, examen.motivo.texto());
        }
        const Paso ghostscript = probar(reductores.ghostscript);
        if (ghostscript.final)
            return *ghostscript.final;
        return probar_imagenes(reductores.imagenes, ghostscript.motivo);
    }

private:
    using Estado = Comprobacion::Estado;

    // Un paso acaba el archivo (sustituido, parado) o deja el motivo por el que no sirvió.
    struct Paso {
        std::optional<ResultadoArchivo> final;
        Motivo motivo;
    };

    ResultadoArchivo probar_imagenes(Reductor& imagenes, const Motivo& de_ghostscript)
    {
        // Un archivo que ya agotó la memoria de un hijo la agotaría también en otro camino.
        if (de_ghostscript.clave == Clave::sin_memoria)
            return copiar(Desenlace::sin_reducir, de_ghostscript.texto());
        const Paso paso = probar(imagenes);
        if (paso.final)
            return *paso.final;
        // Ni más pequeño por un camino ni nada que reducir por el otro: una copia sin más.
        const bool nada_que_ganar = de_ghostscript.clave == Clave::gs_no_reduce
                                    && (paso.motivo.clave == Clave::imagenes_ausentes
                                        || paso.motivo.clave == Clave::imagenes_no_reduce);
        if (nada_que_ganar)
            return copiar(Desenlace::copiado);
        if (paso.motivo.clave == Clave::sin_memoria)
            return copiar(Desenlace::sin_reducir, paso.motivo.texto());
        return copiar(Desenlace::sin_reducir, unir_motivos(de_ghostscript, paso.motivo));
    }

    Paso probar(Reductor& reductor)
    {
        if (presupuesto_.agotado())
            return {std::nullopt, Motivo{Clave::sin_tiempo_reducir}};
        borrar(temporal_);
        const Intento intento =
            reductor.reducir(archivo_.ruta_entrada, temporal_, cancelacion_, presupuesto_.para_paso());
        switch (intento.estado) {
        case Intento::Estado::cancelado:
            return {cancelado(temporal_), {}};
        case Intento::Estado::nada:
            borrar(temporal_);
            return {std::nullopt, intento.motivo};
        case Intento::Estado::fallo:
            return rechazar(intento.motivo);
        case Intento::Estado::escrito:
            break;
        }
        const qint64 tamano_reducido = obtener_tamano(temporal_);
        if (tamano_reducido < 0 || tamano_reducido >= tamano_entrada_)
            return rechazar(Motivo{reductor.camino() == Camino::ghostscript ? Clave::gs_no_reduce
                                                                            : Clave::imagenes_no_reduce});
        if (presupuesto_.agotado())
            return rechazar(Motivo{Clave::sin_tiempo_comprobar});
        const Comprobacion comparacion = comprobador_.comparar(reductor.regla(), archivo_.ruta_entrada, temporal_,
                                                               cancelacion_, presupuesto_.para_paso());
        switch (comparacion.estado) {
        case Estado::fiel:
            return {colocar(temporal_, archivo_.ruta_salida,
                            {Desenlace::reducido, QString(), ResultadoArchivo::Parada::ninguna, tamano_entrada_,
                             tamano_reducido, reductor.camino()}),
                    {}};
        case Estado::cancelado:
            return {cancelado(temporal_), {}};
        default:
            return rechazar(comparacion.motivo);
        }
    }

    // Con el disco lleno un hijo deja un PDF cortado y a veces sale con 0: un resultado
    // rechazado sin sitio en el disco para la reducción.
    Paso rechazar(const Motivo& motivo)
    {
        if (disco_lleno(archivo_.carpeta_destino))
            return {sin_espacio(temporal_), {}};
        borrar(temporal_);
        return {std::nullopt, motivo};
    }

    ResultadoArchivo copiar(Desenlace desenlace, const QString& motivo = QString())
    {
        return copiar_original(archivo_, temporal_, tamano_entrada_, desenlace, motivo);
    }

    const ArchivoAReducir& archivo_;
    const QString temporal_;
    const qint64 tamano_entrada_;
    ComprobadorVivo& comprobador_;
    Cancelacion& cancelacion_;
    PresupuestoArchivo presupuesto_;
};
}

ResultadoArchivo reducir_archivo(const ArchivoAReducir& archivo, const Reductores& reductores,
                                 ComprobadorVivo& comprobador, Cancelacion& cancelacion, const LimiteProceso& limite)
{
    const qint64 tamano_entrada = obtener_tamano(archivo.ruta_entrada);
    const auto es_pdf = tamano_entrada < 0 ? std::nullopt : es_contenido_pdf(archivo.ruta_entrada);
    if (!es_pdf)
        return {Desenlace::sin_escribir, Motivo{Clave::archivo_ilegible}.texto()};

    const QString temporal = obtener_ruta_temporal(archivo.carpeta_destino, archivo.separador);
    if (!*es_pdf)
        return copiar_original(archivo, temporal, tamano_entrada, Desenlace::copiado);
    // Los hijos reciben texto: una ruta con bytes que no son texto no les llegaría exacta.
    if (!es_texto_exacto(archivo.ruta_entrada) || !es_texto_exacto(temporal))
        return copiar_original(archivo, temporal, tamano_entrada, Desenlace::sin_reducir,
                               Motivo{Clave::nombre_inexacto}.texto());
    return ReduccionPdf(archivo, temporal, tamano_entrada, comprobador, cancelacion,
                        limite.para_tamano(tamano_entrada))
        .ejecutar(reductores);
}
