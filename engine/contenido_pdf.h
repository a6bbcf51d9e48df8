// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Verdadero si "%PDF-" aparece en los primeros 1024 bytes: es lo que hace de un
// archivo un PDF, diga lo que diga su extensión. Nada si no se pudo leer.
std::optional<bool> es_contenido_pdf(const QString& ruta);
