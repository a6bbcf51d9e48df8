// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cancelacion.h"
#include "operaciones.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Escribe un archivo y crea las carpetas que falten.
void escribir_archivo(const QString& ruta, const QByteArray& contenido);

// Un PDF con los objetos dados, numerados desde 1, su tabla xref y el 1 como raíz.
QByteArray montar_pdf(const QList<QByteArray>& objetos);

// Un PDF válido sin comprimir, con dibujos y sin letras: Ghostscript lo deja mucho más pequeño.
QByteArray crear_pdf_sin_comprimir(int figuras = 2000);

// Un PDF cuya cabecera es buena pero cuyo cuerpo está roto.
QByteArray crear_pdf_danado();

// Ruta relativa → contenido de cada archivo; las carpetas figuran con "/" final y sin contenido.
QMap<QString, QByteArray> leer_arbol(const QString& raiz);

// Crea un programa de sustitución de cualquier hijo (Ghostscript, el comprobador, el
// reductor) con el cuerpo de shell dado. "$ENTRADA" queda definida con el último
// argumento y "$SALIDA" con lo que sigue a -sOutputFile=, como lo recibe Ghostscript.
QString crear_hijo_simulado(const QString& carpeta, const QString& nombre, const QString& cuerpo);

// Guarda todo lo que un trabajo comunica.
class RegistroOperaciones : public OperacionesTrabajo {
public:
    QStringList estados;
    QList<double> progresos;
    QStringList errores;
    QStringList consola;
    QStringList consola_error;
    // Se llama tras cada operación de estado, por ejemplo para cancelar.
    std::function<void()> al_informar;

    void establecer_estado_label(const QString& texto) override;
    void establecer_estado_progressbar(double porcentaje) override;
    void mostrar_error(const QString& mensaje) override { errores.append(mensaje); }
    void escribir_consola(const QString& linea) override { consola.append(linea); }
    void escribir_consola_error(const QString& linea) override { consola_error.append(linea); }
    // La cancelación que se da al trabajo junto a este registro.
    Cancelacion& cancelacion() { return *cancelacion_; }

    // Vacía lo guardado y pone una cancelación nueva, para la prueba siguiente.
    void limpiar();

private:
    std::unique_ptr<Cancelacion> cancelacion_ = std::make_unique<Cancelacion>();
};
