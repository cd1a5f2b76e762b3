// The table of the models: for every MODELO text of a return, its model
// class, its own object, the offset of its box numbers and its regime. Every
// part of the program that needs one of these facts reads it here, and model
// objects are made only through CrearDeclaracion, which a test may stand in
// for while a CreadorModeloDePrueba lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "declarations/iDeclaracion.h"

namespace modelos {

// The regime a model belongs to; it chooses the barcode record's layout.
enum class Regimen { General, Simplificado };

struct Modelo {
  std::string_view codigo;                   // MODELO exactly as the data file gives it
  std::unique_ptr<iDeclaracion> (*crear)();  // a new object of its class
  std::string_view objeto;                   // its own object ("DEC_300")
  std::int32_t desplazamiento;               // added to the box numbers of its own object
  Regimen regimen;
};

// Every model, "300" first.
std::span<const Modelo> Modelos();

// The model of p_strModelo (compared exactly: case-sensitive, no trimming);
// nullptr for a text that is none of "300", "310", "320", "330", "331",
// "390", "391".
const Modelo* BuscarModelo(const std::string& p_strModelo);
bool booModeloConocido(const std::string& p_strModelo);

// A new object of the model class of p_strModelo, made by the creator in
// force (the table's own unless a test stands in); nullptr for a model that
// is not known. Faults pass to the caller.
std::unique_ptr<iDeclaracion> CrearDeclaracion(const std::string& p_strModelo);
// A new object of the table's own class of p_strModelo, whatever stands in.
std::unique_ptr<iDeclaracion> CrearDeclaracionDeLaTabla(const std::string& p_strModelo);

// What makes model objects in place of the table.
using CreadorModelo = std::function<std::unique_ptr<iDeclaracion>(const std::string& p_strModelo)>;

// Puts a creator in place while it lives and the previous one back after.
class CreadorModeloDePrueba {
 public:
  explicit CreadorModeloDePrueba(CreadorModelo p_creador);
  ~CreadorModeloDePrueba();
  CreadorModeloDePrueba(const CreadorModeloDePrueba&) = delete;
  CreadorModeloDePrueba& operator=(const CreadorModeloDePrueba&) = delete;

 private:
  CreadorModelo anterior_;
};

}  // namespace modelos
