// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "avance_escritorio.h"

#include <shobjidl.h>

#include <memory>

class QWidget;

// Las dos llamadas de ITaskbarList3 sobre el botón de la ventana, detrás de esta
// costura: las pruebas ponen la suya, porque wine no tiene barra de tareas.
class BotonBarraTareas {
public:
    virtual ~BotonBarraTareas() = default;
    virtual void poner_estado(TBPFLAG estado) = 0;                    // SetProgressState
    virtual void poner_valor(ULONGLONG hecho, ULONGLONG total) = 0;  // SetProgressValue
};

// El avance en el botón: en curso, su valor; con error, lleno y en rojo; oculto, nada.
void mostrar_en_boton(const AvanceEscritorio& avance, BotonBarraTareas& boton);

// El botón de verdad, por COM; nada si el sistema no da ITaskbarList3.
std::unique_ptr<BotonBarraTareas> crear_boton_barra_tareas(QWidget& ventana);
