// SPDX-License-Identifier: GPL-3.0-or-later
#include "reduccion_arbol.h"

#include "cancelacion.h"
#include "carpetas_destino.h"
#include "comparacion_pendiente.h"
#include "comprobacion.h"
#include "motivo.h"
#include "recorrido.h"
#include "reduccion_archivo.h"
#include "rutas.h"
#include "rutas_fs.h"
#include "temporales.h"

#include <algorithm>

namespace {
// Con un recuento menor que los archivos, o nulo, la barra se queda llena.
double obtener_porcentaje(int i, int contador)
{
    if (contador <= 0)
        return 1.0;
    return std::min(1.0, static_cast<double>(i) / contador);
}

// La carpeta espejo se prepara al llegar al primer archivo de su carpeta, y una sola vez.
struct PreparacionEspejo {
    bool hecha = false;
    std::optional<QString> fallo;  // el motivo, si no se pudo preparar
};

// Un archivo tras otro, en el orden del recorrido; con solapar_comparacion, el
// veredicto de uno llega mientras un hijo escribe el siguiente (ArchivoAnterior).
class ReduccionArbol final : public ArchivoAnterior {
public:
    ReduccionArbol(const QString& dir_destino, const QString& dir_origen, int contador,
                   const PerfilPlataforma& perfil, OperacionesTrabajo& operaciones, Cancelacion& cancelacion,
                   const LimiteProceso& limite)
        : dir_destino_(dir_destino), dir_origen_(dir_origen), contador_(contador), perfil_(perfil),
          operaciones_(operaciones), cancelacion_(cancelacion), limite_(limite),
          carpetas_(dir_destino, perfil.separador), comprobador_(perfil.ruta_comprobador),
          ghostscript_(perfil.nombre_gs, perfil.ruta_reductor), imagenes_(perfil.ruta_reductor)
    {
    }

    ResultadoReduccion ejecutar()
    {
        operaciones_.escribir_consola(QStringLiteral("Reduciendo archivos..."));
        const bool recorrido = recorrer_arbol(
            dir_origen_, perfil_.separador,
            {[this](const CarpetaRecorrida& carpeta) { return !detenido_ && reducir_carpeta(carpeta); },
             [this](const QString& nombre_dir) {
                 detenido_ = detenido_ || !anotar_no_escrito(nombre_dir, Motivo{Motivo::Clave::carpeta_ilegible}.texto());
             }});
        // El último PDF puede esperar aún su veredicto; tras una parada, acaba sin dejar nada.
        const bool completo = acabar() && recorrido && !detenido_;
        resultado_.cancelado = !completo && !resultado_.sin_espacio;
        if (completo) {
            operaciones_.escribir_consola(QStringLiteral("Reducción terminada."));
        } else {
            // Una parada no deja carpetas espejo que no llegaron a recibir nada.
            carpetas_.borrar_creadas_vacias();
        }
        return resultado_;
    }

private:
    bool reducir_carpeta(const CarpetaRecorrida& carpeta)
    {
        const QString relativa = carpeta.nombre_dir.mid(dir_origen_.size());
        const QString carpeta_destino = obtener_carpeta_espejo(carpeta.nombre_dir, dir_origen_, dir_destino_);
        PreparacionEspejo espejo;
        for (qsizetype n = 0; n < carpeta.archivos.size(); ++n) {
            const QString& archivo = carpeta.archivos[n];
            // Antes de cada archivo: la petición pudo llegar durante el anterior.
            if (cancelacion_.esta_solicitada())
                return false;
            ++i_;
            const QString ruta_entrada = unir_ruta(carpeta.nombre_dir, archivo, perfil_.separador);
            operaciones_.establecer_estado_label(QStringLiteral("Reduciendo archivo: ") + texto_visible(ruta_entrada)
                                                 + QLatin1Char('.'));
            operaciones_.establecer_estado_progressbar(obtener_porcentaje(i_, contador_));
            // Y otra vez: anunciar el estado procesa eventos, y entre ellos puede venir "Cancelar".
            if (cancelacion_.esta_solicitada())
                return false;
            if (!espejo.hecha) {
                espejo = {true, carpetas_.preparar(relativa)};
                if (!espejo.fallo)
                    borrar_temporales_huerfanos(carpeta_destino);
            }
            if (espejo.fallo) {
                if (!anotar_no_escrito(ruta_entrada, *espejo.fallo))
                    return false;
                continue;
            }
            const ArchivoAReducir datos{ruta_entrada, unir_ruta(carpeta_destino, archivo, perfil_.separador),
                                        carpeta_destino, perfil_.separador};
            // El de detrás en la misma carpeta: el comprobador lo lee mientras un hijo escribe este.
            siguiente_ = n + 1 < carpeta.archivos.size()
                             ? unir_ruta(carpeta.nombre_dir, carpeta.archivos[n + 1], perfil_.separador)
                             : QString();
            ArchivoEmpezado empezado =
                empezar_archivo(datos, {ghostscript_, imagenes_}, comprobador_, cancelacion_, limite_, *this);
            if (empezado.final) {
                if (!anotar(ruta_entrada, *empezado.final))
                    return false;
                continue;
            }
            pendiente_.emplace(std::move(empezado.a_juzgar), comprobador_, cancelacion_);
            if (!perfil_.solapar_comparacion && !acabar())
                return false;
        }
        return true;
    }

    void solapar() override
    {
        // Antes que la comparación: el comprobador lee el aviso ya, y la comparación, después.
        if (!siguiente_.isEmpty() && es_texto_exacto(siguiente_))
            comprobador_.anunciar_siguiente(siguiente_);
        siguiente_.clear();
        if (pendiente_)
            pendiente_->enviar();
    }

    bool acabar() override
    {
        if (!pendiente_)
            return true;
        // Fuera antes de acabar: lo que haga el anterior en su otro camino no vuelve aquí.
        ComparacionPendiente anterior = std::move(*pendiente_);
        pendiente_.reset();
        return anotar(anterior.original(), anterior.acabar());
    }

    bool anotar_no_escrito(const QString& ruta, const QString& motivo)
    {
        return anotar(ruta, {Desenlace::sin_escribir, motivo});
    }

    // Cada archivo, en el orden del recorrido: el que espera veredicto va antes.
    bool anotar(const QString& ruta_entrada, const ResultadoArchivo& archivo)
    {
        if (!acabar())
            return false;
        if (archivo.parada == ResultadoArchivo::Parada::cancelado)
            return false;
        resultado_.bytes_leidos += archivo.bytes_leidos;
        resultado_.bytes_escritos += archivo.bytes_escritos;
        resultado_.archivos.append({ruta_entrada, archivo.desenlace, archivo.motivo, archivo.camino});
        if (archivo.parada == ResultadoArchivo::Parada::sin_espacio) {
            resultado_.sin_espacio = true;
            return false;
        }
        return true;
    }

    const QString dir_destino_;
    const QString dir_origen_;
    const int contador_;
    const PerfilPlataforma& perfil_;
    OperacionesTrabajo& operaciones_;
    Cancelacion& cancelacion_;
    const LimiteProceso limite_;
    CarpetasDestino carpetas_;
    ComprobadorVivo comprobador_;
    ReductorGhostscript ghostscript_;
    ReductorImagenes imagenes_;
    int i_ = 0;
    ResultadoReduccion resultado_;
    std::optional<ComparacionPendiente> pendiente_;  // tras el comprobador, que usa
    bool detenido_ = false;                          // una carpeta ilegible acabó al anterior con una parada
    QString siguiente_;                              // el que se anuncia al comprobador, si aún no se anunció
};
}

std::optional<ResultadoReduccion> reducir_archivos_pdf(const QString& dir_destino, const QString& dir_origen,
                                                       int contador, const PerfilPlataforma& perfil,
                                                       OperacionesTrabajo& operaciones, Cancelacion& cancelacion,
                                                       const LimiteProceso& limite)
{
    if (!programa_disponible(perfil.nombre_gs)) {
        operaciones.mostrar_error(QStringLiteral("Error: no se pudo ejecutar Ghostscript (") + perfil.nombre_gs
                                  + QStringLiteral(")."));
        return std::nullopt;
    }
    if (!programa_disponible(perfil.ruta_comprobador)) {
        operaciones.mostrar_error(QStringLiteral("Error: no se pudo ejecutar el comprobador de PDF (")
                                  + perfil.ruta_comprobador + QStringLiteral(")."));
        return std::nullopt;
    }
    if (!programa_disponible(perfil.ruta_reductor)) {
        operaciones.mostrar_error(QStringLiteral("Error: no se pudo ejecutar el reductor de imágenes (")
                                  + perfil.ruta_reductor + QStringLiteral(")."));
        return std::nullopt;
    }
    if (se_solapan(dir_origen, dir_destino)) {
        operaciones.mostrar_error(QStringLiteral("Error: la carpeta de destino se solapa con la de origen."));
        return std::nullopt;
    }
    if (!crear_carpeta(dir_destino)) {
        operaciones.mostrar_error(QStringLiteral("Error: no se pudo crear la carpeta ") + dir_destino
                                  + QLatin1Char('.'));
        return std::nullopt;
    }
    auto resultado =
        ReduccionArbol(dir_destino, dir_origen, contador, perfil, operaciones, cancelacion, limite).ejecutar();
    if (resultado.sin_espacio)
        operaciones.mostrar_error(QStringLiteral("Error: no queda espacio en el disco de la carpeta ") + dir_destino
                                  + QLatin1Char('.'));
    return resultado;
}
