// Test helper of the barcode tests: one declaration of any model on the
// installed object definitions, its file-form values gathered as the model
// classes gather them (every object of the model's list, then the box table),
// the two barcode record layouts of the installation, and the output steps
// with these managers and a parameter FACTURAS of the test's choice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace quarnel::test {

// A parameter manager whose only parameter is FACTURAS.
class ParametrosPDF : public clsGestorParametros {
 public:
  std::string facturas;
  std::string strValor(const std::string& p_strClave) const override {
    return p_strClave == "FACTURAS" ? facturas : std::string();
  }
};

class DeclaracionPDF {
 public:
  // The objects of a model's declaration, in the order of its object list.
  static std::vector<std::string> Objetos(const std::string& modelo) {
    if (modelo == "391") {
      return {"DEC_300",     "DEC_310",    "DEC_331",  "DEC_390", "DEC_391",
              "DECLARACION", "DECLARANTE", "INTERNET", "OTROS",   "FACTURAS"};
    }
    return {"DEC_300", "DEC_310", "DEC_331", "DEC_390", "DECLARACION", "DECLARANTE", "INTERNET", "OTROS", "FACTURAS"};
  }

  // Loads the installed definitions and makes a declaration of `modelo`.
  void crear(const std::string& modelo) {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*gestor));
    salida.clsGestorObjetos = gestor;
    salida.clsProcesadorPDF = general;
    salida.clsProcesadorPDF_Simp = simplificado;
    salida.clsGestorParametros = parametros;
    declaracion = rt::Collection::create();
    for (const std::string& objeto : Objetos(modelo)) {
      auto valores = rt::Collection::create();
      ASSERT_TRUE(gestor->booNuevoObjeto(objeto, valores));
      declaracion->Add(rt::Variant(valores), objeto);
    }
    poner("DECLARACION", "MODELO", modelo);
  }

  void poner(const std::string& objeto, const std::string& propiedad, const rt::Variant& valor) {
    ASSERT_TRUE(gestor->booAsignarValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection()));
  }
  std::string texto(const std::string& objeto, const std::string& propiedad) const {
    rt::Variant valor{std::string()};
    gestor->booObtenerValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection());
    return valor.toString();
  }

  // The file-form values and the box table, gathered the way booObtenerMAC_FIC
  // gathers them.
  rt::CollectionRef macFic() const {
    auto mac = rt::Collection::create();
    const std::string modelo = texto("DECLARACION", "MODELO");
    for (const std::string& objeto : Objetos(modelo)) {
      EXPECT_TRUE(gestor->booAgregarMAC_FIC(declaracion->Item(objeto).toCollection(), objeto, mac));
    }
    auto partidas = rt::Collection::create();
    std::vector<std::string> orden = {"DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390"};
    if (modelo == "391") orden.push_back("DEC_391");
    for (const char* objeto : {"DECLARANTE", "INTERNET", "OTROS", "FACTURAS"}) orden.push_back(objeto);
    for (const std::string& objeto : orden) {
      EXPECT_TRUE(gestor->booAgregarPartidas(declaracion->Item(objeto).toCollection(), objeto, partidas));
    }
    mac->Add(rt::Variant(partidas), "TABLA_PARTIDAS");
    return mac;
  }

  // The barcode record layouts of the installation.
  void cargarFormatos() {
    ASSERT_TRUE(quarnel::test::CargarFormatoInstalado(*general, "F_PDF.TXT"));
    ASSERT_TRUE(quarnel::test::CargarFormatoInstalado(*simplificado, "F_PDF_S.TXT"));
  }

  std::shared_ptr<clsGestorObjetos> gestor = std::make_shared<clsGestorObjetos>();
  std::shared_ptr<clsProcesadorFicheros> general = std::make_shared<clsProcesadorFicheros>();
  std::shared_ptr<clsProcesadorFicheros> simplificado = std::make_shared<clsProcesadorFicheros>();
  std::shared_ptr<ParametrosPDF> parametros = std::make_shared<ParametrosPDF>();
  rt::CollectionRef declaracion;
  clsDravonSalida salida;
};

}  // namespace quarnel::test
