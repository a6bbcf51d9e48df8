// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Cada página dibujada (en el comprobador) o cada JPEG recifrado (en el reductor) pide y
// suelta bloques de cientos de kB a unos MB. La biblioteca de C de Linux se los devuelve
// al sistema al soltarlos y los pide de nuevo para la página o la imagen siguiente, que
// paga otra vez estrenar cada página de memoria: con esto se quedan en el proceso. Se
// llama una vez, al empezar.
void conservar_memoria_liberada();
