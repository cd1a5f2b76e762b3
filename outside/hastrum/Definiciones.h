// The object and property definitions held by the object manager, with the
// hashed look-ups every value operation goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Collection.h"

namespace hastrum {

enum class Tipo { CUR, STR, LNG, BOO };

// The type code as the definitions write it ("CUR", "STR", "LNG", "BOO").
const char* CodigoTipo(Tipo tipo);

struct Propiedad {
  std::string nombre;  // upper case
  Tipo tipo = Tipo::STR;
  std::int32_t decimales = 0;
  std::string formato;
  bool obligatorio = false;
  bool admiteNegativos = false;
  std::int32_t partida = 0;  // 0: no box
  std::int32_t codigo = 0;
  std::int32_t longitud = 0;
  std::string descripcion;                                        // language "C"
  std::vector<std::pair<std::string, std::string>> traducciones;  // upper-case language, text
  std::string claveFichero;                                       // key of the file-form value: object & "." & property
  std::string claveImpresion;                                     // key of the print-form value: "K_" & code
  int linea = 0;                                                  // line of the property definitions file
};

// Hash and equality that let a std::string_view look up a std::string key
// without building a string.
struct HashTexto {
  using is_transparent = void;
  std::size_t operator()(std::string_view texto) const noexcept { return std::hash<std::string_view>{}(texto); }
};
using IndiceNombres = std::unordered_map<std::string, std::size_t, HashTexto, std::equal_to<>>;

struct Objeto {
  std::string nombre;  // upper case
  std::string descripcion;
  std::vector<Propiedad> propiedades;
  IndiceNombres indice;  // property name -> position in `propiedades`
  int linea = 0;         // line of the object definitions file
  // The value collection of a new object (its mark, then every property
  // with its initial value, in definition order), copied for each one made.
  std::shared_ptr<const rt::Collection> nuevo;

  // The property of that name (any letter case); nullptr when not defined.
  const Propiedad* buscar(std::string_view nombrePropiedad) const;
};

struct Definiciones {
  std::vector<Objeto> objetos;
  IndiceNombres indice;  // object name -> position in `objetos`
  std::unordered_map<std::int32_t, std::pair<std::size_t, std::size_t>> partidas;  // box -> object, property

  // The object of that name (any letter case); nullptr when not defined.
  const Objeto* buscar(std::string_view nombre) const;
  // The same, or fault 5 naming the object.
  const Objeto& objeto(std::string_view nombre) const;
  // The property, or fault 5 naming the object or the property.
  const Propiedad& propiedad(std::string_view objeto, std::string_view propiedad) const;
  static const Propiedad& propiedad(const Objeto& objeto, std::string_view propiedad);
};

}  // namespace hastrum
