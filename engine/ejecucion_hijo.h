// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class Cancelacion;
class QProcess;

// Lo más que puede durar el trabajo de un proceso hijo (Ghostscript, el reductor, o el
// comprobador con una petición) sobre un archivo: 60 s más 10 s por MB del original.
struct LimiteProceso {
    qint64 base_ms = 60'000;
    qint64 por_mb_ms = 10'000;

    qint64 para_tamano(qint64 bytes) const { return base_ms + por_mb_ms * bytes / (1024 * 1024); }
};

// Un límite como se dice a una persona: en segundos enteros, redondeando hacia arriba.
constexpr qint64 en_segundos(qint64 limite_ms)
{
    return (limite_ms + 999) / 1000;
}

struct ResultadoProceso {
    enum class Estado { terminado, no_iniciado, cancelado, agotado };
    Estado estado = Estado::no_iniciado;
    int codigo_salida = -1;  // solo con terminado; -1 si el hijo cayó
};

// Cómo acabó la espera de un hijo en marcha.
enum class FinEspera { listo, acabado, cancelado, agotado };

// La única espera de un hijo: deja correr el bucle de eventos de quien llama hasta
// lo primero que pase de esto: listo() se cumple (se mira antes y cada vez que el
// hijo escribe), el hijo acaba, se pide cancelar o pasan limite_ms. No mata a nadie:
// eso lo decide quien espera.
FinEspera esperar_hijo(QProcess& proceso, Cancelacion& cancelacion, qint64 limite_ms,
                       const std::function<bool()>& listo = {});

// Verdadero si el programa se puede lanzar: un archivo ejecutable cuando trae
// carpeta; si no, uno que se encuentra en la ruta de búsqueda.
bool programa_disponible(const QString& programa);

// Lanza el programa sin shell y espera a que termine dejando correr el bucle de
// eventos de quien llama. Una cancelación, o pasar de limite_ms, mata al hijo en
// ese momento. El hijo nunca sobrevive a este proceso, y tiene su propia carpeta
// temporal, vacía, que se borra cuando acaba, acabe como acabe. Su salida estándar
// se tira.
ResultadoProceso ejecutar_hijo(const QString& programa, const QStringList& argumentos, Cancelacion& cancelacion,
                               qint64 limite_ms);
