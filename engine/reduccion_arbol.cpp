#include "reduccion_arbol.h"

#include "cancelacion.h"
#include "ejecucion_gs.h"
#include "recorrido.h"
#include "reduccion_archivo.h"
#include "rutas.h"
#include "rutas_fs.h"

#include <algorithm>

namespace {
// Con un recuento menor que los archivos, o nulo, la barra se queda llena.
double obtener_porcentaje(int i, int contador)
{
    if (contador <= 0)
        return 1.0;
    return std::min(1.0, static_cast<double>(i) / contador);
}

class ReduccionArbol {
public:
    ReduccionArbol(const QString& dir_destino, const QString& dir_origen, int contador,
                   const PerfilPlataforma& perfil, const OperacionesTrabajo& operaciones,
                   Cancelacion& cancelacion)
        : dir_destino_(dir_destino), dir_origen_(dir_origen), contador_(contador), perfil_(perfil),
          operaciones_(operaciones), cancelacion_(cancelacion)
    {
    }

    ResultadoReduccion ejecutar()
    {
        operaciones_.consola(QStringLiteral("Reduciendo archivos..."));
        const bool completo = recorrer_arbol(
            dir_origen_, perfil_.separador,
            {[this](const CarpetaRecorrida& carpeta) { return reducir_carpeta(carpeta); },
             [this](const QString& nombre_dir) {
                 resultado_.sin_escribir.append({nombre_dir, QStringLiteral("no se pudo leer la carpeta")});
             }});
        resultado_.cancelado = !completo;
        if (completo)
            operaciones_.consola(QStringLiteral("Reducción terminada."));
        return resultado_;
    }

private:
    bool reducir_carpeta(const CarpetaRecorrida& carpeta)
    {
        const QString carpeta_destino = obtener_carpeta_espejo(carpeta.nombre_dir, dir_origen_, dir_destino_);
        // La carpeta espejo se crea al llegar al primer archivo, y una sola vez.
        std::optional<bool> carpeta_creada;
        for (const QString& archivo : carpeta.archivos) {
            if (cancelacion_.esta_solicitada())
                return false;
            ++i_;
            const QString ruta_entrada = unir_ruta(carpeta.nombre_dir, archivo, perfil_.separador);
            operaciones_.establecer_estado_label(QStringLiteral("Reduciendo archivo: ") + ruta_entrada
                                                 + QLatin1Char('.'));
            operaciones_.establecer_estado_progressbar(obtener_porcentaje(i_, contador_));
            if (cancelacion_.esta_solicitada())
                return false;
            if (!carpeta_creada)
                carpeta_creada = crear_carpeta(carpeta_destino);
            if (!*carpeta_creada) {
                resultado_.sin_escribir.append({ruta_entrada, QStringLiteral("no se pudo crear la carpeta")});
                continue;
            }
            const ArchivoAReducir datos{ruta_entrada, unir_ruta(carpeta_destino, archivo, perfil_.separador),
                                        carpeta_destino, perfil_.separador};
            if (!anotar(ruta_entrada, reducir_archivo(datos, perfil_.nombre_gs, cancelacion_)))
                return false;
        }
        return true;
    }

    bool anotar(const QString& ruta_entrada, const ResultadoArchivo& archivo)
    {
        resultado_.bytes_leidos += archivo.bytes_leidos;
        resultado_.bytes_escritos += archivo.bytes_escritos;
        switch (archivo.desenlace) {
        case DesenlaceArchivo::cancelado:
            return false;
        case DesenlaceArchivo::sin_reducir:
            resultado_.sin_reducir.append(ruta_entrada);
            break;
        case DesenlaceArchivo::sin_escribir:
            resultado_.sin_escribir.append({ruta_entrada, archivo.motivo});
            break;
        case DesenlaceArchivo::reducido:
        case DesenlaceArchivo::conservado:
            break;
        }
        return true;
    }

    const QString dir_destino_;
    const QString dir_origen_;
    const int contador_;
    const PerfilPlataforma& perfil_;
    const OperacionesTrabajo& operaciones_;
    Cancelacion& cancelacion_;
    int i_ = 0;
    ResultadoReduccion resultado_;
};
}

std::optional<ResultadoReduccion> reducir_archivos_pdf(const QString& dir_destino, const QString& dir_origen,
                                                       int contador, const PerfilPlataforma& perfil,
                                                       const OperacionesTrabajo& operaciones,
                                                       Cancelacion& cancelacion)
{
    if (!ghostscript_disponible(perfil.nombre_gs)) {
        operaciones.mostrar_error(QStringLiteral("Error: no se pudo ejecutar Ghostscript (") + perfil.nombre_gs
                                  + QStringLiteral(")."));
        return std::nullopt;
    }
    if (!crear_carpeta(dir_destino)) {
        operaciones.mostrar_error(QStringLiteral("Error: no se pudo crear la carpeta ") + dir_destino
                                  + QLatin1Char('.'));
        return std::nullopt;
    }
    return ReduccionArbol(dir_destino, dir_origen, contador, perfil, operaciones, cancelacion).ejecutar();
}
