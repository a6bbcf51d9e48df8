// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Lo que un trabajo necesita de quien lo lanza: las dos operaciones de estado,
// la caja de error y las dos salidas de consola. Todo es obligatorio: a quien
// olvide una parte no le compila. La petición de cancelar no es de aquí: quien
// lanza el trabajo le da una nueva cada vez, junto a estas operaciones.
//
// Reentrada. Mientras corre un trabajo el bucle de eventos sigue vivo: las dos
// operaciones de estado procesan eventos (para repintar y para que llegue
// "Cancelar"), cada espera de un hijo (Ghostscript, el comprobador, el reductor) corre
// un bucle anidado y la caja de error es modal. Así cualquier ranura de quien lanza puede
// correr en medio de un archivo. Las reglas:
// - quien lanza anota que hay un trabajo en curso antes de empezarlo y lo quita al
//   acabar; mientras tanto no lanza otro, ni cambia la ruta ni la página;
// - lo único que una ranura puede hacer con el trabajo es pedir la cancelación (un
//   cierre la pide y deja el cierre para cuando acabe); nunca destruye algo que el
//   trabajo usa (estas operaciones, el perfil, la cancelación);
// - el trabajo mira la cancelación antes de cada archivo y otra vez tras anunciar
//   su estado, porque ese anuncio procesa eventos y pudo traer la petición; las
//   esperas de los hijos la escuchan y los matan al instante.
class OperacionesTrabajo {
public:
    virtual ~OperacionesTrabajo() = default;

    virtual void establecer_estado_label(const QString& texto) = 0;
    virtual void establecer_estado_progressbar(double porcentaje) = 0;
    virtual void mostrar_error(const QString& mensaje) = 0;
    virtual void escribir_consola(const QString& linea) = 0;
    virtual void escribir_consola_error(const QString& linea) = 0;
};

// Las dos salidas de consola hacia la salida estándar y la de errores, para quien
// no las recoge (la ventana, el bench, el ayudante de las pruebas).
class OperacionesConConsolaEstandar : public OperacionesTrabajo {
public:
    void escribir_consola(const QString& linea) override;
    void escribir_consola_error(const QString& linea) override;
};
