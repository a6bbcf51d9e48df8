// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_archivo.h"

#include "comprobacion.h"
#include "contenido_pdf.h"
#include "presupuesto_archivo.h"
#include "rutas.h"
#include "rutas_fs.h"
#include "temporales.h"

#include <filesystem>
#include <iterator>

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

}

ReduccionPdf::ReduccionPdf(const ArchivoAReducir& archivo, const QString& temporal, qint64 tamano_entrada,
                           const Reductores& reductores, ComprobadorVivo& comprobador, Cancelacion& cancelacion,
                           qint64 limite_paso_ms, ArchivoAnterior& anterior)
    : archivo_(archivo), temporal_(temporal), tamano_entrada_(tamano_entrada), reductores_(reductores),
      comprobador_(comprobador), cancelacion_(cancelacion), presupuesto_(limite_paso_ms), anterior_(anterior)
{
}

std::optional<ResultadoArchivo> ReduccionPdf::empezar()
{
    const Comprobacion examen = comprobador_.examinar(archivo_.ruta_entrada, cancelacion_, presupuesto_.para_paso());
    switch (examen.estado) {
    case Estado::respondio:
        break;
    case Estado::cancelado:
        return cancelado(temporal_);
    case Estado::fallo:
        return copiar(Desenlace::sin_reducir, examen.motivo().texto());
    }
    imagenes_ = examen.respuesta.imagenes;
    switch (examen.respuesta.palabra) {
    case Palabra::apto:
        // Donde las imágenes son casi todo el archivo, reducirlas solas da el menor resultado
        // y cuesta menos que Ghostscript: se prueba antes.
        if (imagenes_ == Imagenes::mayoria)
            caminos_ = {&reductores_.imagenes, &reductores_.ghostscript};
        else
            caminos_ = {&reductores_.ghostscript, &reductores_.imagenes};
        break;
    case Palabra::protegido:
        return copiar(Desenlace::protegido);
    case Palabra::conservar:
        // Lo que Ghostscript perdería seguro no se le da; sus imágenes sí se pueden reducir.
        caminos_ = {&reductores_.imagenes};
        de_ghostscript_ = examen.motivo();
        break;
    case Palabra::ilegible:
    // Las palabras de una comparación no llegan a un examen (leer_respuesta).
    case Palabra::fiel:
    case Palabra::infiel:
        return copiar(Desenlace::sin_reducir, examen.motivo().texto());
    }
    const Paso paso = escribir(*caminos_.front());
    if (paso.final)
        return paso.final;
    if (paso.a_juzgar) {
        tamano_reducido_ = paso.tamano_reducido;
        return std::nullopt;
    }
    return tras_rechazo(paso.motivo);
}

ResultadoArchivo ReduccionPdf::acabar(const Comprobacion& veredicto)
{
    const Paso paso = juzgar(*caminos_.front(), tamano_reducido_, veredicto);
    if (paso.final)
        return *paso.final;
    return tras_rechazo(paso.motivo);
}

// Lo que sigue cuando el primer camino no sirvió: los demás, cada uno con su
// comparación en el acto.
ResultadoArchivo ReduccionPdf::tras_rechazo(const Motivo& motivo)
{
    anotar(*caminos_.front(), motivo);
    for (auto camino = std::next(caminos_.begin()); camino != caminos_.end(); ++camino) {
        // Un archivo que ya agotó la memoria de un hijo la agotaría también en otro camino.
        if (agoto_memoria())
            break;
        const Paso paso = probar(**camino);
        if (paso.final)
            return *paso.final;
        anotar(**camino, paso.motivo);
    }
    return sin_reducir();
}

void ReduccionPdf::anotar(const Reductor& reductor, const Motivo& motivo)
{
    (reductor.camino() == Camino::ghostscript ? de_ghostscript_ : de_imagenes_) = motivo;
}

bool ReduccionPdf::agoto_memoria() const
{
    return (de_ghostscript_ && de_ghostscript_->clave == Clave::sin_memoria)
           || (de_imagenes_ && de_imagenes_->clave == Clave::sin_memoria);
}

ResultadoArchivo ReduccionPdf::sin_reducir()
{
    if (agoto_memoria())
        return copiar(Desenlace::sin_reducir, Motivo{Clave::sin_memoria}.texto());
    // Ni más pequeño por un camino ni nada que reducir por el otro: una copia sin más.
    const bool nada_que_ganar = de_ghostscript_->clave == Clave::gs_no_reduce
                                && (de_imagenes_->clave == Clave::imagenes_ausentes
                                    || de_imagenes_->clave == Clave::imagenes_no_reduce);
    if (nada_que_ganar)
        return copiar(Desenlace::copiado);
    return copiar(Desenlace::sin_reducir, unir_motivos(*de_ghostscript_, *de_imagenes_));
}

// Un camino entero, con su comparación en el acto.
ReduccionPdf::Paso ReduccionPdf::probar(Reductor& reductor)
{
    const Paso paso = escribir(reductor);
    if (!paso.a_juzgar)
        return paso;
    const Comprobacion comparacion = comprobador_.comparar(reductor.regla(), archivo_.ruta_entrada, temporal_,
                                                           cancelacion_, presupuesto_.para_paso());
    return juzgar(reductor, paso.tamano_reducido, comparacion);
}

// El hijo escribe el temporal; mientras, el comprobador juzga el archivo anterior,
// que acaba en cuanto el hijo termina.
ReduccionPdf::Paso ReduccionPdf::escribir(Reductor& reductor)
{
    if (presupuesto_.agotado())
        return {std::nullopt, Motivo{Clave::sin_tiempo_reducir}};
    borrar(temporal_);
    // El reductor de imágenes diría que no hay ninguna, como ya dijo el examen: un
    // proceso por cada PDF de texto que Ghostscript no deja menor.
    if (&reductor == &reductores_.imagenes && imagenes_ == Imagenes::ninguna) {
        if (!acabar_anterior())
            return {cancelado(temporal_), {}};
        return {std::nullopt, Motivo{Clave::imagenes_ausentes}};
    }
    anterior_.solapar();
    const Intento intento =
        reductor.reducir(archivo_.ruta_entrada, temporal_, cancelacion_, presupuesto_.para_paso());
    if (!acabar_anterior())
        return {cancelado(temporal_), {}};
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
    return {std::nullopt, {}, true, tamano_reducido};
}

ReduccionPdf::Paso ReduccionPdf::juzgar(Reductor& reductor, qint64 tamano_reducido, const Comprobacion& comparacion)
{
    switch (comparacion.estado) {
    case Estado::cancelado:
        return {cancelado(temporal_), {}};
    case Estado::respondio:
        if (comparacion.respuesta.palabra == Palabra::fiel)
            return {colocar(temporal_, archivo_.ruta_salida,
                            {Desenlace::reducido, QString(), ResultadoArchivo::Parada::ninguna, tamano_entrada_,
                             tamano_reducido, reductor.camino()}),
                    {}};
        break;
    case Estado::fallo:
        break;
    }
    return rechazar(comparacion.motivo());
}

// Con el disco lleno un hijo deja un PDF cortado y a veces sale con 0: un resultado
// rechazado sin sitio en el disco para la reducción.
ReduccionPdf::Paso ReduccionPdf::rechazar(const Motivo& motivo)
{
    if (disco_lleno(archivo_.carpeta_destino))
        return {sin_espacio(temporal_), {}};
    borrar(temporal_);
    return {std::nullopt, motivo};
}

ResultadoArchivo ReduccionPdf::copiar(Desenlace desenlace, const QString& motivo)
{
    if (!acabar_anterior())
        return cancelado(temporal_);
    return copiar_original(archivo_, temporal_, tamano_entrada_, desenlace, motivo);
}

// Lo que tarde el anterior en acabar no es tiempo de este archivo.
bool ReduccionPdf::acabar_anterior()
{
    presupuesto_.pausar();
    const bool sigue = anterior_.acabar();
    presupuesto_.reanudar();
    return sigue;
}

ArchivoEmpezado empezar_archivo(const ArchivoAReducir& archivo, const Reductores& reductores,
                                ComprobadorVivo& comprobador, Cancelacion& cancelacion, const LimiteProceso& limite,
                                ArchivoAnterior& anterior)
{
    const qint64 tamano_entrada = obtener_tamano(archivo.ruta_entrada);
    const auto es_pdf = tamano_entrada < 0 ? std::nullopt : es_contenido_pdf(archivo.ruta_entrada);
    if (!es_pdf)
        return {ResultadoArchivo{Desenlace::sin_escribir, Motivo{Clave::archivo_ilegible}.texto()}, nullptr};

    const QString temporal = obtener_ruta_temporal(archivo.carpeta_destino, archivo.separador);
    // Los hijos reciben texto: una ruta con bytes que no son texto no les llegaría exacta.
    const bool ruta_exacta = es_texto_exacto(archivo.ruta_entrada) && es_texto_exacto(temporal);
    if (!*es_pdf || !ruta_exacta) {
        if (!anterior.acabar())
            return {cancelado(temporal), nullptr};
        if (!*es_pdf)
            return {copiar_original(archivo, temporal, tamano_entrada, Desenlace::copiado), nullptr};
        return {copiar_original(archivo, temporal, tamano_entrada, Desenlace::sin_reducir,
                                Motivo{Clave::nombre_inexacto}.texto()),
                nullptr};
    }
    auto reduccion = std::make_unique<ReduccionPdf>(archivo, temporal, tamano_entrada, reductores, comprobador,
                                                    cancelacion, limite.para_tamano(tamano_entrada), anterior);
    if (auto final = reduccion->empezar())
        return {std::move(final), nullptr};
    return {std::nullopt, std::move(reduccion)};
}
