#include "validation/clsColeccion.h"

#include "runtime/Trap.h"
#include "validation/FuncionesBasicas.h"
#include "validation/clsColeccionElemento.h"

namespace {

// The begin and end of an enumerator without a list must come from the same vector to compare
// equal, hence one shared empty vector.
const std::vector<rt::Variant> kSinElementos;

rt::CollectionRef& crearSiFalta(rt::CollectionRef& lista) {
  if (!lista) lista = rt::Collection::create();
  return lista;
}

}  // namespace

// The enumerator shares the list instead of copying it: the list object outlives a Clear, but is
// empty from then on.
clsColeccion::Enumerador::Enumerador(rt::CollectionRef lista) : lista_(std::move(lista)) {}

std::vector<rt::Variant>::const_iterator clsColeccion::Enumerador::begin() const {
  return lista_ ? lista_->begin() : kSinElementos.begin();
}

std::vector<rt::Variant>::const_iterator clsColeccion::Enumerador::end() const {
  return lista_ ? lista_->end() : kSinElementos.end();
}

clsColeccion::~clsColeccion() { Clear(); }

rt::CollectionRef& clsColeccion::colClaves() { return crearSiFalta(colClaves_); }
rt::CollectionRef& clsColeccion::colIndices() { return crearSiFalta(colIndices_); }
rt::CollectionRef& clsColeccion::colElementos() { return crearSiFalta(colElementos_); }

// A refused item is not added and not reported.
void clsColeccion::Add(const rt::Variant& p_varItem, const std::string& p_strClave) {
  rt::Trap("Add", rt::Trap::Box::Silent)([&] {
    if (FuncionesBasicas::booStrVacio(p_strClave)) {
      colElementos()->Add(p_varItem);
      colClaves()->Add(rt::Variant(std::string()));
      // The empty key and the index 0 keep the three lists aligned; 0 marks an item without a key.
      colIndices()->Add(rt::Variant(std::int32_t{0}));
      return;
    }
    // A key already in use faults here, before any list has changed.
    colElementos()->Add(p_varItem, p_strClave);
    colClaves()->Add(rt::Variant(p_strClave));
    // Count already includes the new item, so the third item added stores 3.
    colIndices()->Add(rt::Variant(colElementos()->Count()), p_strClave);
  });
}

clsColeccion::Enumerador clsColeccion::NewEnum() { return Enumerador(colElementos()); }

std::vector<rt::Variant>::const_iterator clsColeccion::begin() { return colElementos()->begin(); }

std::vector<rt::Variant>::const_iterator clsColeccion::end() { return colElementos()->end(); }

std::int32_t clsColeccion::posicionDe(const rt::Variant& p_varClave) {
  if (!colElementos_) return 0;
  // Text is taken as a key and never as a position: "2" looks for that key, while the number 2
  // means the second item.
  if (const auto* clave = p_varClave.get<std::string>()) return colElementos_->IndexOf(*clave);
  if (!p_varClave.isNumeric()) return 0;
  const std::int32_t posicion = p_varClave.toLong();
  return (posicion >= 1 && posicion <= colElementos_->Count()) ? posicion : 0;
}

// A position or key that cannot be read changes nothing and is not reported.
void clsColeccion::Remove(const rt::Variant& p_varClave) {
  rt::Trap("Remove", rt::Trap::Box::Silent)([&] {
    const std::int32_t posicion = posicionDe(p_varClave);
    if (posicion == 0) return;
    colElementos()->Remove(posicion);
    colClaves()->Remove(posicion);
    colIndices()->Remove(posicion);
    // Every keyed item after the removed one moved up one place.
    for (std::int32_t i = posicion; i <= colIndices_->Count(); ++i) {
      const std::int32_t anterior = colIndices_->Item(i).toLong();
      if (anterior != 0) colIndices_->Set(i, rt::Variant(anterior - 1));
    }
  });
}

rt::Variant clsColeccion::Item(const rt::Variant& p_varClave) {
  return rt::Trap("Item", rt::Trap::Box::Silent)
      .value(
          [&]() -> rt::Variant {
            const std::int32_t posicion = posicionDe(p_varClave);
            if (posicion == 0) return rt::Variant();
            const rt::Variant& elemento = colElementos_->Item(posicion);
            rt::Variant valor;
            // An object without a value of its own is returned as it is, where
            // clsColPropiedades::Propiedad would fault.
            if (clsColeccionElemento::booLeerValor(elemento, valor)) return valor;
            return elemento;
          },
          rt::Variant());
}

std::string clsColeccion::strClave(std::int32_t p_lngIndice) {
  return rt::Trap("strClave", rt::Trap::Box::Silent)
      .value(
          [&] {
            if (!colClaves_ || p_lngIndice < 1 || p_lngIndice > colClaves_->Count()) return std::string();
            return colClaves_->Item(p_lngIndice).toString();
          },
          std::string());
}

std::int32_t clsColeccion::lngIndice(const std::string& p_strClave) {
  return rt::Trap("lngIndice", rt::Trap::Box::Silent)
      .value(
          [&]() -> std::int32_t {
            if (!colIndices_ || !colIndices_->Exists(p_strClave)) return 0;
            return colIndices_->Item(p_strClave).toLong();
          },
          std::int32_t{0});
}

// Reads the field directly, so counting does not create the list.
std::int32_t clsColeccion::lngCount() const { return colElementos_ ? colElementos_->Count() : 0; }

// Each reference is left empty, so the accessors make new lists on the next Add and the object can
// be filled again.
void clsColeccion::Clear() {
  FuncionesBasicas::lngBorrarColeccion(colClaves_);
  FuncionesBasicas::lngBorrarColeccion(colIndices_);
  FuncionesBasicas::lngBorrarColeccion(colElementos_);
}
