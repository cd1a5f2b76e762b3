// Object manager of the object manager library (Quarnel_Hastrum): holds the
// object and property definitions of the installation (OBJ_OBJ.TXT and
// OBJ_PRO.TXT) and keeps every value of a declaration in one value collection
// per object.
//
// A value collection is an rt::Collection made by booNuevoObjeto: one item per
// property, keyed by the property name, holding the typed value (rt::Currency
// for "CUR", text for "STR", 32-bit integer for "LNG", Boolean for "BOO"),
// plus one item that records which object the collection belongs to. Callers
// read and write it only through this class, by object and property name.
//
// Faults. booCargar traps its own faults. The other operations raise an
// rt::Fault, which the caller's trap reports, when they are asked about an
// object or property that the definitions do not hold (fault 5, naming it),
// when a value collection is missing (424) or belongs to another object (5),
// or when a value cannot take the property's type (13, or 6 out of range).
// booNuevoObjeto, booExistePartida and booObtenerObjetoPropiedad instead
// answer false for a name or box number that is not defined.
//
// The operations are virtual so that a test can stand a variant of the
// store in for the real one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"

class QUARNEL_API clsGestorObjetos : public rt::Object {
 public:
  clsGestorObjetos();
  ~clsGestorObjetos() override;

  // Loads the definitions from the files named by the storage interface
  // (a clsInterfazAlmacenamiento). True when both files were read and every
  // line is valid. Otherwise a box titled "Cargar Gestor de Objetos" names the
  // file, the line and the fault, strErrorCarga() holds the same text, the
  // result is false and the definitions loaded before (if any) stay in use.
  // The reference is left as it is.
  virtual bool booCargar(rt::ObjectRef& p_objAlmacenamiento);
  // The text of the last failed load ("" after a successful one).
  virtual std::string strErrorCarga() const;

  // Makes p_colValores the value collection of the object: it is emptied and
  // receives every property of the object with its initial value (empty text,
  // 0 or False), in definition order. False when the object is not defined.
  virtual bool booNuevoObjeto(const std::string& p_strObjeto, const rt::CollectionRef& p_colValores);

  // True when some property has this box number.
  virtual bool booExistePartida(std::int32_t p_lngPartida);
  // The object and property of a box number; false (both left as they are)
  // when the number is not defined.
  virtual bool booObtenerObjetoPropiedad(std::int32_t p_lngPartida, std::string& p_strObjeto,
                                         std::string& p_strPropiedad);

  // "CUR", "STR", "LNG" or "BOO".
  virtual std::string strTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  // Decimals of a "CUR" property (0 for the other types).
  virtual std::int32_t lngDecimales(const std::string& p_strObjeto, const std::string& p_strPropiedad);

  // Replaces the stored value with p_varValor converted to the property's
  // type. An empty text (or an empty variant) clears it to the initial value.
  // True once stored.
  virtual bool booAsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const rt::Variant& p_varValor, const rt::CollectionRef& p_colValores);
  // Puts the stored value into p_varValor, converted to the variable's own
  // type (text, currency, 16- or 32-bit integer, double or Boolean); an empty
  // variable receives the value in the property's type. True once read.
  virtual bool booObtenerValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               rt::Variant& p_varValor, const rt::CollectionRef& p_colValores);

  // Appends the object's property names, in definition order, to the list.
  virtual void ObtenerPropiedades(const std::string& p_strObjeto, const rt::CollectionRef& p_colPropiedades);

  // True when the property is mandatory and its value is empty: blank text,
  // an amount or integer of 0, or False.
  virtual bool booFaltaDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       const rt::CollectionRef& p_colValores);
  // True when the property is exempt from the sign check.
  virtual bool booAdmiteNegativos(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  // The description in the given language; a language without a text of its
  // own (an empty one included) gives the description of language "C".
  virtual std::string strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                     const std::string& p_strIdioma);
  // "IMPORTE" for a money amount, else another text (mostly empty).
  virtual std::string strFormato(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  // The box number including the model's offset; 0 for a property without a box.
  virtual std::int32_t lngPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  // The property's code, unique across all objects; keys print values as "K_" & code.
  virtual std::int32_t lngCodigo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  // The property's declared field width.
  virtual std::int32_t lngLongitud(const std::string& p_strObjeto, const std::string& p_strPropiedad);

  // Appends the object's values in file form to p_colDestino, one text per
  // property keyed object & "." & property ("DECLARANTE.NIF"). With
  // p_booReemplazar false a key already in the target is fault 457 and nothing
  // is appended; with true the item already there is replaced. True once done.
  virtual bool booAgregarMAC_FIC(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto,
                                 const rt::CollectionRef& p_colDestino, bool p_booReemplazar = false);
  // Appends one row per property that has a box number, in definition order:
  // a collection with "PARTIDA" (the box number, 32-bit integer) and "VALOR"
  // (the value in file form). True once done.
  virtual bool booAgregarPartidas(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto,
                                  const rt::CollectionRef& p_colPartidas);
  // Appends the object's values in print form to p_colDestino, one text per
  // property keyed "K_" & code; p_booReemplazar as in booAgregarMAC_FIC.
  virtual bool booAgregarMAC_IMP(const rt::CollectionRef& p_colValores, const std::string& p_strObjeto,
                                 const rt::CollectionRef& p_colDestino, bool p_booReemplazar = false);

  // Writes the object's values, one property a line, to the file
  // <folder>/<object>.TXT (replacing it). Faults of the writing are raised.
  virtual void DebugObjeto(const std::string& p_strRuta, const rt::CollectionRef& p_colValores,
                           const std::string& p_strObjeto);

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
