#pragma once

#include "engine/serialize/FieldCodec.h"

namespace game {

// The attributes a padlock compares with the item placed on it. Values are stored in scenes and
// saved games, so they never change.
class InfosItem {
  public:
    enum class TypeObj : int {
        Objeto = 0,
        Comida = 1,
        Caminho = 2,
        Cam_Cima = 3,
        Madeira = 4,
        Fogo = 5,
        Cortante = 6,
        Recipiente = 7,
        Especial = 8,
    };
    enum class Peso : int { Peso1 = 0, Peso2 = 1, Peso3 = 2 };
    enum class Cor : int { Default = 0, Marrom = 1, Verde = 2, Brilho = 3 };
    enum class Formato : int { Longo = 0, Cilindro = 1, Especial = 2 };
};

}  // namespace game

ORVIK_ENUM_NAMES(game::InfosItem::TypeObj, {"Objeto", 0}, {"Comida", 1}, {"Caminho", 2},
                 {"Cam_Cima", 3}, {"Madeira", 4}, {"Fogo", 5}, {"Cortante", 6}, {"Recipiente", 7},
                 {"Especial", 8});
ORVIK_ENUM_NAMES(game::InfosItem::Peso, {"Peso1", 0}, {"Peso2", 1}, {"Peso3", 2});
ORVIK_ENUM_NAMES(game::InfosItem::Cor, {"Default", 0}, {"Marrom", 1}, {"Verde", 2}, {"Brilho", 3});
ORVIK_ENUM_NAMES(game::InfosItem::Formato, {"Longo", 0}, {"Cilindro", 1}, {"Especial", 2});
