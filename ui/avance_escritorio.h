// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lo que el escritorio enseña de la reducción fuera de la ventana: el botón de la
// barra de tareas en Windows, la entrada del lanzador o del gestor de tareas en Linux.
// Sale siempre de la barra de progreso de la ventana, con su valor y su máximo.
struct AvanceEscritorio {
    enum class Estado {
        oculto,    // sin reducción en marcha
        en_curso,  // reduciendo: valor de maximo
        error,     // terminó con archivos sin escribir; dura hasta volver a empezar
    };

    Estado estado = Estado::oculto;
    int valor = 0;
    int maximo = 0;

    bool operator==(const AvanceEscritorio&) const = default;
};
