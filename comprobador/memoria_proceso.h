// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Cada página dibujada pide y suelta varios bloques de cientos de kB. La biblioteca de C
// de Linux se los devuelve al sistema al soltarlos y los pide de nuevo en la página
// siguiente, que paga otra vez estrenar cada página de memoria: con esto se quedan en el
// proceso. Se llama una vez, al empezar.
void conservar_memoria_liberada();
