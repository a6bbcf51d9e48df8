// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

// Verdadero si, resueltos los enlaces, el destino es el origen, está dentro de él o lo contiene.
bool se_solapan(const QString& dir_origen, const QString& dir_destino);

// Las carpetas espejo de una reducción. Se crean de una en una desde el destino,
// y una carpeta cuya ruta real sale del destino (un enlace) no recibe nada: así la
// copia nunca escribe en el origen ni en ningún otro sitio.
class CarpetasDestino {
public:
    CarpetasDestino(const QString& dir_destino, const QString& separador);

    // Deja lista la carpeta dir_destino + relativa; da el motivo si no se pudo.
    std::optional<QString> preparar(const QString& relativa);

    // Borra, de la más honda a la menos, las carpetas que creó esta reducción y siguen vacías.
    void borrar_creadas_vacias();

private:
    bool esta_dentro(const std::filesystem::path& ruta) const;

    QString dir_destino_;
    QString separador_;
    std::filesystem::path destino_real_;
    std::vector<std::filesystem::path> creadas_;
};
