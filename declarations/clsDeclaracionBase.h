// The declaration contract written once. A model class is a
// clsDeclaracionBase given its description: its object lists, its own object,
// its rules and the few points where the flow of its model differs. Model
// classes that add members of their own (models 390 and 391) derive from it
// and add them; none overrides the contract except where its model's flow
// really differs.
//
//   booNuevo, booAgregarObjeto    one value collection per object of the list
//   booObtenerMAC_FIC / _IMP      every object's values in file / print form
//   DebugValores                  every object dumped into <path>/_TMP
//   booValidar                    the flow: [internet rule], declarant group,
//                                 declaration group (see Flujo)
//   booValidarDeclarante          mandatory data of DECLARANTE, then the
//                                 identification rule and the main activity
//   booValidarDeclaracion         mandatory data and signs of the model's own
//                                 object (each stops the group), then every
//                                 rule of the list, whatever the others gave
//   booValidarDatosObligatorios   "095" for each mandatory property missing
//   booValidarCantidadesNoNegativas "136" for each negative amount or number
//
// Every member traps its own faults under its own box title (decl::titulos).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "declarations/Regla.h"
#include "declarations/iDeclaracion.h"
#include "runtime/Collection.h"

namespace decl {

// How booValidar chains the groups.
enum class Flujo {
  // In internet mode the internet rule first (when the model has one); then
  // the declarant group; then the declaration group. The first step that
  // fails ends the validation.
  Encadenado,
  // The declarant group and the declaration group both run, whatever the
  // first gave; no internet rule (model 331).
  Independiente,
};

// The object lists that most models share.
inline const std::vector<std::string> kObjetos{"DEC_300",    "DEC_310",  "DEC_331", "DEC_390", "DECLARACION",
                                               "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
// DECLARACION first: the box-row order of every model, the file-form order
// of model 331.
inline const std::vector<std::string> kObjetosDeclaracionPrimero{
    "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390", "DECLARANTE", "INTERNET", "OTROS", "FACTURAS"};

// A model class as data. A model's description names what it has of its
// own (designated initializers, in this order); the rest is what most models
// share.
struct DescripcionModelo {
  // The model's own object, the one whose mandatory data and signs open the
  // declaration group ("DEC_300").
  std::string objetoPropio;
  // The object list: creation (booNuevo), print form, dump.
  std::vector<std::string> objetos = kObjetos;
  // The file-form order of booObtenerMAC_FIC.
  std::vector<std::string> ordenFIC = kObjetos;
  // The box-row order of booObtenerMAC_FIC ("TABLA_PARTIDAS").
  std::vector<std::string> ordenPartidas = kObjetosDeclaracionPrimero;
  // The rule of internet filing, run first when internet mode is on;
  // nullptr for a model without one.
  ReglaFn internet = nullptr;
  // The declarant's identification rule of the declarant group: a model's
  // own that adds to the shared one, or nullptr for the shared one.
  ReglaFn identificacion = nullptr;
  // The rules of the declaration group, in order, after the generic checks.
  std::vector<ReglaFn> reglas;
  Flujo flujo = Flujo::Encadenado;
};

// Internet mode: the parameter F_INTERNET, blanks and tabs around removed,
// is not empty; the same test as the run driver's.
bool booModoInternet(const std::string& p_strFicheroInternet);

}  // namespace decl

class clsDeclaracionBase : public iDeclaracion {
 public:
  explicit clsDeclaracionBase(const decl::DescripcionModelo& p_Modelo);
  ~clsDeclaracionBase() override;

  void intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion) override;
  // The number given (0 until set).
  std::int32_t intNumeroDeclaracionProceso() const noexcept { return numero_; }

  bool booNuevo(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion) override;
  bool booObtenerMAC_FIC(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_ValoresDeclaracion,
                         const rt::CollectionRef& p_MAC_FIC) override;
  void DebugValores(const std::string& p_strRuta, ::clsGestorObjetos& p_GestorObjetos,
                    const rt::CollectionRef& p_valores) override;
  bool booValidar(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                  const rt::CollectionRef& p_Errores) override;
  bool booObtenerMAC_IMP(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_ValoresDeclaracion,
                         const rt::CollectionRef& p_MAC_IMP) override;
  bool booValidarDatosObligatorios(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Objeto,
                                   const rt::CollectionRef& p_Errores, const std::string& p_strObjeto,
                                   const std::string& p_strReferenciaDeclaracion) override;
  bool booValidarCantidadesNoNegativas(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Objeto,
                                       const rt::CollectionRef& p_Errores, const std::string& p_strObjeto,
                                       const std::string& p_strReferenciaDeclaracion) override;
  bool booValidarDeclarante(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                            const rt::CollectionRef& p_Errores) override;
  bool booValidarDeclaracion(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                             const rt::CollectionRef& p_Errores) override;

  // The description the class was made with.
  const decl::DescripcionModelo& descripcion() const noexcept { return modelo_; }

 protected:
  // Adds a new value collection of the object to the declaration, keyed by
  // its name trimmed and upper-cased; false when the store refuses it.
  bool booAgregarObjeto(::clsGestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                        const rt::CollectionRef& p_Declaracion);
  // The scope the rules of one validation call work on.
  decl::Ambito ambito(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_Declaracion,
                      const rt::CollectionRef& p_Errores) const;

 private:
  const decl::DescripcionModelo& modelo_;
  std::int32_t numero_ = 0;
};
