// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paginas_iguales.h"

#include <optional>
#include <vector>

class QPDF;

// La huella de cada página (ver paginas_iguales.h), del contenido y no de los números de
// objeto, que cambian de un archivo a otro: el diccionario de la página con lo heredado,
// sus flujos de contenido y cuanto alcanza (fuentes, formularios, patrones, anotaciones
// y sus apariencias…), más lo del catálogo que cambia cómo se dibuja. nullopt si un
// objeto no se lee, si libqpdf avisó de algo al leer el archivo (entonces Poppler puede
// verlo de otro modo) o si pasa del presupuesto de topes_huellas: se dibuja todo.
std::optional<std::vector<HuellaPagina>> leer_huellas_paginas(QPDF& pdf);
