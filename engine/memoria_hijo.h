// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Lo más que puede ocupar un hijo (Ghostscript, el comprobador, el reductor) con un
// archivo: 1,5 GB o la cuarta parte de la memoria física, lo que sea menor, para que
// un PDF hostil no deje sin memoria al equipo antes de que llegue el límite de tiempo.
// Sin saber la memoria física, 1,5 GB.
qint64 obtener_memoria_maxima_hijo(qint64 memoria_fisica);
