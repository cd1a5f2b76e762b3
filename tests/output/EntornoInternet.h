// The output steps (clsDravonSalida) with the real managers of the default installation for the
// internet filing: the object store, a parameter file written for the test
// (internet mode, its filing file in the test's folder), the message and
// error managers, a filing-file writer loaded with the installed layout and
// a print processor that records its calls. Declarations are made by the
// real model classes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filing/clsGestor_XML.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace internet_test {

// One call made to the print processor.
struct Llamada {
  std::string operacion;  // "Imprimir", "ImprimirListado", "FinImpresion"
  std::string formulario;
  std::string titulo;
  std::int16_t filas = 0;
  rt::CollectionRef valores;
  rt::CollectionRef listado;
};

class ImpresoraQueAnota : public ClsProcesadorImpresion {
 public:
  std::vector<Llamada> llamadas;
  void Imprimir(const rt::CollectionRef& v, const std::string& f, const std::string& t) override {
    llamadas.push_back({"Imprimir", f, t, 0, v, nullptr});
  }
  void ImprimirListado(const rt::CollectionRef& v, const rt::CollectionRef& l, const std::string& f, std::int16_t n,
                       const std::string& t) override {
    llamadas.push_back({"ImprimirListado", f, t, n, v, l});
  }
  void FinImpresion() override { llamadas.push_back({"FinImpresion", "", "", 0, nullptr, nullptr}); }
};

class EntornoInternet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*objetos));

    dir.write("datos.txt", "");
    escribirParametros(fichero());
    ASSERT_TRUE(quarnel::test::CargarParametrosInstalados(*parametros, dir.file("param.ini")));
    ASSERT_TRUE(quarnel::test::CargarMensajesInstalados(*mensajes));
    ASSERT_TRUE(quarnel::test::CargarErroresInstalados(*errores, dir.file("errores.txt")));
    ASSERT_TRUE(quarnel::test::CargarPresentacionInstalada(*xml, qelnet()));

    dravon.clsGestorObjetos = objetos;
    dravon.ClsProcesadorImpresion = impresora;
    dravon.clsGestorParametros = parametros;
    dravon.clsGestorXML = xml;
    dravon.clsGestorErrores = errores;
    dravon.clsGestorMensajes = mensajes;
  }

  // The parameter file: internet mode with the given filing file.
  void escribirParametros(const std::string& filing) {
    dir.write("param.ini", "[PARAMETROS]\r\nF_DATOS=" + dir.file("datos.txt") +
                               "\r\nF_ERRORES=" + dir.file("errores.txt") + "\r\nF_INTERNET=" + filing +
                               "\r\nIDIOMA=C\r\nIMPRESORA=PDF\r\n");
  }

  std::string fichero() const { return dir.file("ENVIO.ZIP"); }
  std::string qelnet() const { return dir.file("QELNET.TXT"); }

  // A new declaration value collection (or internet data) with a value
  // collection of every object the installation defines, as the model
  // classes make them, and the model set.
  rt::CollectionRef nueva(const std::string& modelo) {
    auto valores = rt::Collection::create();
    for (const char* objeto : {"DECLARACION", "DECLARANTE", "DEC_300", "DEC_310", "DEC_331", "DEC_390", "DEC_391",
                               "INTERNET", "OTROS", "FACTURAS"}) {
      auto col = rt::Collection::create();
      EXPECT_TRUE(objetos->booNuevoObjeto(objeto, col)) << objeto;
      valores->Add(col, objeto);
    }
    asignar(valores, "DECLARACION", "MODELO", modelo);
    return valores;
  }

  void asignar(const rt::CollectionRef& col, const std::string& objeto, const std::string& propiedad,
               const rt::Variant& valor) {
    objetos->booAsignarValor(objeto, propiedad, valor, col->Item(objeto).toCollection());
  }
  std::string texto(const rt::CollectionRef& col, const std::string& objeto, const std::string& propiedad) {
    rt::Variant v{std::string()};
    objetos->booObtenerValor(objeto, propiedad, v, col->Item(objeto).toCollection());
    return v.toString();
  }
  std::int32_t entero(const rt::CollectionRef& col, const std::string& objeto, const std::string& propiedad) {
    rt::Variant v{std::int32_t{0}};
    objetos->booObtenerValor(objeto, propiedad, v, col->Item(objeto).toCollection());
    return v.toLong();
  }
  std::string clave(const std::string& propiedad) {
    return "K_" + std::to_string(objetos->lngCodigo("INTERNET", propiedad));
  }

  // The text of an entry of the error collection (its items as the error
  // manager makes them).
  struct Entrada {
    std::int32_t numero;
    std::string codigo, tipo, texto, referencia;
  };
  std::vector<Entrada> entradas() const {
    std::vector<Entrada> lista;
    for (const rt::Variant& e : *colErrores) {
      const rt::CollectionRef c = e.toCollection();
      lista.push_back({c->Item(1).toLong(), c->Item(2).toString(), c->Item(3).toString(), c->Item(4).toString(),
                       c->Item(5).toString()});
    }
    return lista;
  }
  std::string mensaje(const std::string& codigo) const { return mensajes->strMensaje(codigo, "GRV", "C"); }

  quarnel::test::TempDir dir{quarnel::test::TempDir::Tmpdir::Set};
  quarnel::test::BoxRecorder cajas;
  std::shared_ptr<clsGestorObjetos> objetos = std::make_shared<clsGestorObjetos>();
  std::shared_ptr<clsGestorParametros> parametros = std::make_shared<clsGestorParametros>();
  std::shared_ptr<clsGestorMensajes> mensajes = std::make_shared<clsGestorMensajes>();
  std::shared_ptr<clsGestorErrores> errores = std::make_shared<clsGestorErrores>();
  std::shared_ptr<clsGestor_XML> xml = std::make_shared<clsGestor_XML>();
  std::shared_ptr<ImpresoraQueAnota> impresora = std::make_shared<ImpresoraQueAnota>();
  clsDravonSalida dravon;
  rt::CollectionRef colErrores = rt::Collection::create();
};

}  // namespace internet_test
