// A loaded object manager over definition files written for one test.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

namespace hastrum_test {

// Two small objects: DECL with one property of each type, and OTRO, which
// shares a property name with DECL.
inline const char kObjetos[] =
    "; objetos de prueba\n"
    "DECL|Declaración de prueba\n"
    "OTRO|Otro objeto\n";
inline const char kPropiedades[] =
    "; OBJETO|PROPIEDAD|TIPO|DECIMALES|FORMATO|OBLIGATORIO|NEGATIVOS|PARTIDA|CODIGO|LONGITUD|DESCRIPCION\n"
    "DECL|IMPORTE|CUR|2|IMPORTE|N|N|1001|11|18|Importe\n"
    "DECL|TASA|CUR|2||N|S|1002|12|8|Tasa\n"
    "DECL|TEXTO|STR|||S|N|1003|13|20|Texto obligatorio|V=Testu derrigorrezkoa\n"
    "DECL|NUMERO|LNG|||S|N||14|9|Número\n"
    "DECL|MARCA|BOO|||S|N|6001|15|1|Marca\n"
    "OTRO|TEXTO|STR|||N|N||21|10|Texto del otro\n";

class Almacen {
 public:
  std::shared_ptr<clsGestorObjetos> gestor = std::make_shared<clsGestorObjetos>();

  std::string ficheroObjetos() const { return dir_.file("OBJ_OBJ.TXT"); }
  std::string ficheroPropiedades() const { return dir_.file("OBJ_PRO.TXT"); }

  // Writes both files and loads them.
  bool cargar(const std::string& objetos, const std::string& propiedades) {
    rt::WriteAllBytes(ficheroObjetos(), objetos);
    rt::WriteAllBytes(ficheroPropiedades(), propiedades);
    return cargarDe(ficheroObjetos(), ficheroPropiedades());
  }
  bool cargarDe(const std::string& objetos, const std::string& propiedades) {
    auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
    almacen->strFicheroObjetos(objetos);
    almacen->strFicheroPropiedades(propiedades);
    rt::ObjectRef referencia = almacen;
    return gestor->booCargar(referencia);
  }

  // A new value collection of the object.
  rt::CollectionRef nuevo(const std::string& objeto) {
    auto valores = rt::Collection::create();
    EXPECT_TRUE(gestor->booNuevoObjeto(objeto, valores)) << objeto;
    return valores;
  }

 private:
  quarnel::test::TempDir dir_;
};

// A test over the two small objects loaded: DECL's and OTRO's value
// collections ready, and asignar() to store one of DECL's values.
class ConObjetosDePrueba : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(almacen.cargar(kObjetos, kPropiedades));
    decl = almacen.nuevo("DECL");
    otro = almacen.nuevo("OTRO");
  }
  void asignar(const char* propiedad, const rt::Variant& valor) { g().booAsignarValor("DECL", propiedad, valor, decl); }
  clsGestorObjetos& g() { return *almacen.gestor; }

  Almacen almacen;
  rt::CollectionRef decl, otro;
};

// The fault an action raises; number 0 when it raises none.
template <class F>
rt::Fault faultOf(F&& action) {
  return quarnel::test::thrownFault(std::forward<F>(action)).value_or(rt::Fault(0, ""));
}

}  // namespace hastrum_test
