// How clsDravon makes the model object of a declaration: by default through
// the model table (modelos::CrearDeclaracion), and in tests through a
// stand-in that a test puts in place for its own duration, so that the
// pipeline can be driven without the real model classes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "declarations/iDeclaracion.h"

namespace dravon {

// Makes a new model object for a MODELO text; nullptr for a model that is not
// known. Faults pass to the caller.
using CreadorModelo = std::function<std::unique_ptr<iDeclaracion>(const std::string& p_strModelo)>;

// A new object of the model class of p_strModelo, made by the creator in
// force; nullptr for an unknown model.
std::unique_ptr<iDeclaracion> CrearModelo(const std::string& p_strModelo);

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

}  // namespace dravon
