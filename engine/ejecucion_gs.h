#pragma once

#include <QString>
#include <QStringList>

class Cancelacion;

// Los argumentos que siguen al programa: salida y entrada ya preparadas.
QStringList obtener_argumentos_gs(const QString& ruta_salida, const QString& ruta_entrada);

// Verdadero si nombre_gs se puede lanzar: un archivo existente cuando trae carpeta,
// si no, un programa que se encuentra en la ruta de búsqueda.
bool ghostscript_disponible(const QString& nombre_gs);

struct ResultadoProceso {
    enum class Estado { terminado, no_iniciado, cancelado };
    Estado estado = Estado::no_iniciado;
    int codigo_salida = -1;  // solo con terminado; -1 si el hijo cayó
};

// Lanza Ghostscript sin shell y espera a que termine dejando correr el bucle de
// eventos de quien llama. Una cancelación mata al hijo en ese momento.
ResultadoProceso ejecutar_ghostscript(const QString& nombre_gs, const QStringList& argumentos,
                                      Cancelacion& cancelacion);
