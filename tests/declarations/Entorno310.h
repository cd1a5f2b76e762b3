// A model-310 return in the installed object store, with the installed
// message texts and a parameter file of paper or internet mode, validated
// through the declaration contract as the pipeline does it. Each test starts
// from a return that passes every rule (Valida) and changes what it tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/clsDeclaracion310.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"
#include "tests/declarations/EntornoDeclaracion.h"
#include "tests/support/TestSupport.h"

namespace modelo310_test {

inline rt::Currency C(const char* texto) { return rt::Currency::parse(texto); }

// One entry of the error collection.
struct Entrada {
  std::string codigo, tipo, texto, referencia;
  std::int32_t numero = 0;
};

class Entorno310 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(decl_test::CargarDefinicionesInstaladas(*objetos));
    mensajes->strFichero(quarnel::test::prnPath("MENSAJES.TXT"));
    ASSERT_TRUE(mensajes->booCargar());
    ASSERT_TRUE(parametros->booCargarConfiguracion(quarnel::test::prnPath("PAR_ENTRADA.TXT")));
    Modo(false);
    Reiniciar();
  }

  // A fresh declaration holding the valid return, and no entries.
  void Reiniciar() {
    declaracion = rt::Collection::create();
    clsDeclaracion310 nuevo;
    ASSERT_TRUE(nuevo.booNuevo(*objetos, declaracion));
    Valida();
    colErrores->Clear();
  }

  // Paper mode, or internet mode with a filing file named.
  void Modo(bool internet) {
    const std::string ini = dir.write(
        "P.INI", "[PARAMETROS]\r\nF_DATOS=" + dir.file("D.TXT") + "\r\nF_ERRORES=" + dir.file("E.TXT") +
                     "\r\nF_INTERNET=" + (internet ? dir.file("I.ZIP") : std::string()) + "\r\nIDIOMA=C\r\n");
    bool hay = false;
    ASSERT_TRUE(parametros->booCargarParametros(ini, hay));
    ASSERT_TRUE(hay);
  }

  void Poner(const char* objeto, const std::string& propiedad, const rt::Variant& valor) {
    ASSERT_TRUE(objetos->booAsignarValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection()))
        << objeto << "." << propiedad;
  }
  // A value of DEC_310.
  void Poner(const std::string& propiedad, const rt::Variant& valor) { Poner("DEC_310", propiedad, valor); }
  // An amount of DEC_310, given as plain number text ("1.25").
  void Poner(const std::string& propiedad, const char* importe) { Poner("DEC_310", propiedad, C(importe)); }
  void PonerTexto(const std::string& propiedad, const std::string& texto) { Poner("DEC_310", propiedad, texto); }
  std::string Texto(const char* objeto, const std::string& propiedad) {
    rt::Variant valor{std::string()};
    objetos->booObtenerValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection());
    return valor.toString();
  }

  // Simplified-regime row n: epigraph, module 1, correction index,
  // percentage and payment on account.
  void Fila(int n, const std::string& epigrafe, const char* modulo1 = "2", const char* indice = "1",
            const char* porcentaje = "4", const char* ingreso = "100") {
    const std::string f = std::to_string(n);
    PonerTexto("EPIGRAFE_" + f, epigrafe);
    Poner("MODULO_1_" + f, modulo1);
    Poner("IND_CORR_" + f, indice);
    Poner("PORCEN_EPI_" + f, porcentaje);
    Poner("INGR_EPI_" + f, ingreso);
  }

  // A natural person of Tolmera with one activity row and a result to pay:
  // it passes every rule.
  void Valida() {
    Poner("DECLARACION", "MODELO", "310");
    Poner("DECLARACION", "EJERCICIO", std::int32_t{2003});
    Poner("DECLARACION", "PERIODO", "1");
    Poner("DECLARACION", "REF_DECL", "REF-310");
    Poner("DECLARANTE", "NIF", "12345678Z");
    Poner("DECLARANTE", "NOMBRE", "GARCIA LOPEZ MARIA");
    Poner("DECLARANTE", "PROVINCIA", "TOLMERA");
    Poner("DECLARANTE", "ACT_EPI", "165900");
    Fila(1, "165900", "2", "1", "4", "300");
    Poner("TOT_INGR_CTA", "300");
    Poner("TOT_IVA_DEV_SIMP", "300");
    Poner("IVA_DEDUCIBLE", "100");
    Poner("RES_REG_SIMPL", "200");
    Poner("RES_INGRESAR", "200");
    Poner("TOTAL_DEUDA", "200");
  }

  // A model object as the pipeline prepares it for validation.
  std::unique_ptr<clsDeclaracion310> Modelo() {
    auto modelo = std::make_unique<clsDeclaracion310>();
    modelo->intNumeroDeclaracionProceso(7);
    modelo->clsGestorErrores = errores;
    modelo->clsGestorObjetos = objetos;
    modelo->clsGestorMensajes = mensajes;
    modelo->clsGestorParametros = parametros;
    return modelo;
  }
  bool Validar() { return Modelo()->booValidar(*objetos, declaracion, colErrores); }
  bool ValidarDeclaracion() { return Modelo()->booValidarDeclaracion(*objetos, declaracion, colErrores); }

  std::vector<Entrada> Entradas() const {
    std::vector<Entrada> lista;
    for (const rt::Variant& item : *colErrores) {
      const rt::CollectionRef e = item.toCollection();
      lista.push_back({e->Item(2).toString(), e->Item(3).toString(), e->Item(4).toString(), e->Item(5).toString(),
                       e->Item(1).toLong()});
    }
    return lista;
  }
  // "CODE TYPE" of every entry, in order.
  std::vector<std::string> Codigos() const {
    std::vector<std::string> lista;
    for (const Entrada& e : Entradas()) lista.push_back(e.codigo + " " + e.tipo);
    return lista;
  }
  // The same, only the entries whose code is one of `codigos`.
  std::vector<std::string> Codigos(const std::vector<std::string>& codigos) const {
    std::vector<std::string> lista;
    for (const Entrada& e : Entradas())
      for (const std::string& c : codigos)
        if (e.codigo == c) lista.push_back(e.codigo + " " + e.tipo);
    return lista;
  }
  // The detail of every entry: its text after the installed message text.
  std::vector<std::string> Detalles() const {
    std::vector<std::string> lista;
    for (const Entrada& e : Entradas()) {
      const std::string base = mensajes->strMensaje(e.codigo, e.tipo, "C");
      lista.push_back(e.texto.rfind(base, 0) == 0 ? e.texto.substr(base.size()) : "<" + e.texto + ">");
    }
    return lista;
  }

  quarnel::test::TempDir dir;
  quarnel::test::BoxRecorder cajas;
  std::shared_ptr<clsGestorObjetos> objetos = std::make_shared<clsGestorObjetos>();
  std::shared_ptr<clsGestorMensajes> mensajes = std::make_shared<clsGestorMensajes>();
  std::shared_ptr<clsGestorParametros> parametros = std::make_shared<clsGestorParametros>();
  std::shared_ptr<clsGestorErrores> errores = std::make_shared<clsGestorErrores>();
  rt::CollectionRef declaracion = rt::Collection::create();
  rt::CollectionRef colErrores = rt::Collection::create();
};

}  // namespace modelo310_test
