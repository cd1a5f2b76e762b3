/*
 * Finds objects and properties by name through the hashed indexes and hands them out in place,
 * without copying. The buscar methods answer nullptr for an unknown name; objeto and propiedad use
 * them and raise a fault instead. Results point into the vectors, so they must not be kept once
 * the definitions are replaced or extended.
 */
#include "outside/hastrum/Definiciones.h"

#include "runtime/Fault.h"
#include "runtime/Text.h"

namespace hastrum {

namespace {

// Names are kept in upper case; callers mostly ask in upper case already, so
// the exact look-up comes first and only a miss folds the name.
template <class Indice>
const std::size_t* buscarEn(const Indice& indice, std::string_view nombre) {
  auto encontrado = indice.find(nombre);
  if (encontrado == indice.end()) {
    const std::string plegado = rt::UCase(nombre);
    // Folding changed nothing, so a second search would only repeat the miss.
    if (plegado == nombre) return nullptr;
    encontrado = indice.find(std::string_view(plegado));
    if (encontrado == indice.end()) return nullptr;
  }
  // A pointer to the stored position lets nullptr mean "not found" while 0 remains a valid
  // position.
  return &encontrado->second;
}

}  // namespace

const char* CodigoTipo(Tipo tipo) {
  switch (tipo) {
    case Tipo::CUR: return "CUR";
    case Tipo::STR: return "STR";
    case Tipo::LNG: return "LNG";
    case Tipo::BOO: return "BOO";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

const Propiedad* Objeto::buscar(std::string_view nombrePropiedad) const {
  const std::size_t* posicion = buscarEn(indice, nombrePropiedad);
  return posicion ? &propiedades[*posicion] : nullptr;
}

const Objeto* Definiciones::buscar(std::string_view nombre) const {
  const std::size_t* posicion = buscarEn(indice, nombre);
  return posicion ? &objetos[*posicion] : nullptr;
}

const Objeto& Definiciones::objeto(std::string_view nombre) const {
  if (const Objeto* encontrado = buscar(nombre)) return *encontrado;
  rt::raise(rt::kInvalidCall, "El objeto '" + std::string(nombre) + "' no está definido.");
}

const Propiedad& Definiciones::propiedad(std::string_view nombreObjeto, std::string_view nombrePropiedad) const {
  return propiedad(objeto(nombreObjeto), nombrePropiedad);
}

const Propiedad& Definiciones::propiedad(const Objeto& definicion, std::string_view nombrePropiedad) {
  if (const Propiedad* encontrada = definicion.buscar(nombrePropiedad)) return *encontrada;
  rt::raise(rt::kInvalidCall, "La propiedad '" + std::string(nombrePropiedad) + "' del objeto '" + definicion.nombre +
                                  "' no está definida.");
}

}  // namespace hastrum
