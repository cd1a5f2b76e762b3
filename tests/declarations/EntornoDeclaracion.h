// A declaration of one model on the real managers with the installed
// definitions: the object store loaded from install/_OBJ (a variant whose
// reads and writes of one property can be made to fault), the message texts
// of install/_PRN, a parameter file of this test (IDIOMA, F_INTERNET), the
// error manager and the run's error collection. The box recorder catches
// every box the rules show.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/clsDeclaracionBase.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace decl_test {

// The installed store; falla(objeto, propiedad) makes every read and write
// of that property fault (fault 5), as a broken store would.
class AlmacenConFallos : public clsGestorObjetos {
 public:
  void falla(std::string objeto, std::string propiedad) {
    objetoFallo_ = std::move(objeto);
    propiedadFallo_ = std::move(propiedad);
  }
  bool booObtenerValor(const std::string& o, const std::string& p, rt::Variant& v, const rt::CollectionRef& c) override;
  bool booAsignarValor(const std::string& o, const std::string& p, const rt::Variant& v,
                       const rt::CollectionRef& c) override;

 private:
  void comprobar(const std::string& o, const std::string& p) const;
  std::string objetoFallo_, propiedadFallo_;
};

// Enters the validator classes under their class identities in the
// runtime's class table, for tests that create them by identity (the model
// classes make their validators themselves).
void RegistrarValidadores();

// One value to write to a declaration.
struct Ajuste {
  std::string objeto, propiedad;
  rt::Variant valor;
};

// One entry of the error collection.
struct Entrada {
  std::int32_t numero;
  std::string codigo, tipo, texto, referencia;
};

class EntornoDeclaracion : public testing::Test {
 protected:
  // Managers loaded, then a declaration of the model (its MODELO written)
  // made by the model's own class, and the model object given the number 7
  // and the four managers.
  void Preparar(const std::string& p_strModelo);
  // Writes a value to the declaration (fails the test when the store refuses).
  void Poner(const std::string& objeto, const std::string& propiedad, const rt::Variant& valor);
  void Poner(const std::vector<Ajuste>& p_Ajustes) {
    for (const Ajuste& a : p_Ajustes) Poner(a.objeto, a.propiedad, a.valor);
  }
  // Writes values given as "OBJETO.PROPIEDAD" and a text: "S" sets a flag,
  // every other text is converted by the store to the property's type.
  void PonerTodos(const std::vector<std::pair<std::string, std::string>>& p_Valores);
  rt::Variant Leer(const std::string& objeto, const std::string& propiedad, rt::Variant tipo = std::string());
  // Rewrites the parameter file; F_INTERNET empty for paper mode.
  void Parametros(const std::string& p_strInternet, const std::string& p_strIdioma = "C");

  // A valid return of model 300, 320 or 330 (period given) / of model 331.
  void Valida300(const std::string& p_strPeriodo = "1");
  void Valida331();

  bool Validar() { return modelo->booValidar(*almacen, declaracion, errores); }
  std::vector<Entrada> Entradas() const;
  // The entries as "code type" ("095 GRV"), in order.
  std::vector<std::string> Codigos() const;
  // The message text of a code and type, language "C".
  std::string Texto(const std::string& codigo, const std::string& tipo) const {
    return mensajes->strMensaje(codigo, tipo, "C");
  }

  quarnel::test::TempDir carpeta;
  quarnel::test::BoxRecorder cajas;
  std::shared_ptr<AlmacenConFallos> almacen = std::make_shared<AlmacenConFallos>();
  std::shared_ptr<clsGestorMensajes> mensajes = std::make_shared<clsGestorMensajes>();
  std::shared_ptr<clsGestorParametros> parametros = std::make_shared<clsGestorParametros>();
  std::shared_ptr<clsGestorErrores> gestorErrores = std::make_shared<clsGestorErrores>();
  rt::CollectionRef declaracion = rt::Collection::create();
  rt::CollectionRef errores = rt::Collection::create();
  std::unique_ptr<iDeclaracion> modelo;
};

}  // namespace decl_test
