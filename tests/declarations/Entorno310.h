// A model-310 return on the shared declaration fixture (installed store,
// messages and a parameter file of paper or internet mode), validated through
// the contract as the pipeline does it. Each test starts from a return that
// passes every rule (Valida) and changes what it tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/clsDeclaracion310.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"
#include "tests/declarations/EntornoDeclaracion.h"

namespace modelo310_test {

inline rt::Currency C(const char* texto) { return rt::Currency::parse(texto); }

using decl_test::Entrada;

class Entorno310 : public decl_test::EntornoDeclaracion {
 protected:
  void SetUp() override {
    Preparar("310");
    Reiniciar();
  }

  // A fresh declaration holding the valid return, and no entries.
  void Reiniciar() {
    declaracion = rt::Collection::create();
    ASSERT_TRUE(modelo->booNuevo(*almacen, declaracion));
    Valida();
    errores->Clear();
  }

  // Paper mode, or internet mode with a filing file named.
  void Modo(bool internet) { Parametros(internet ? carpeta.file("ENVIO.ZIP") : std::string()); }

  using decl_test::EntornoDeclaracion::Poner;
  // A value of DEC_310 (an amount as plain number text: "1.25").
  void Poner(const std::string& propiedad, const rt::Variant& valor) { Poner("DEC_310", propiedad, valor); }
  void Poner(const std::string& propiedad, const char* importe) { Poner("DEC_310", propiedad, C(importe)); }
  void PonerTexto(const std::string& propiedad, const std::string& texto) { Poner("DEC_310", propiedad, texto); }
  std::string Valor(const std::string& objeto, const std::string& propiedad) {
    return Leer(objeto, propiedad).toString();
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

  bool ValidarDeclaracion() { return modelo->booValidarDeclaracion(*almacen, declaracion, errores); }
  bool ValidarDeclarante() { return modelo->booValidarDeclarante(*almacen, declaracion, errores); }

  using decl_test::EntornoDeclaracion::Codigos;
  // "CODE TYPE" of the entries whose code is one of `codigos`, in order.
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
      const std::string base = Texto(e.codigo, e.tipo);
      lista.push_back(e.texto.rfind(base, 0) == 0 ? e.texto.substr(base.size()) : "<" + e.texto + ">");
    }
    return lista;
  }
};

}  // namespace modelo310_test
