// The output steps (clsDravonSalida) with the real managers of the default installation for paper
// mode: the object store, a parameter file written for each test, the
// message manager, and the real print processor (installed forms and
// pictures, jobs in the test's program folder) behind a thin layer that
// notes every call before passing it on. Declarations are made by the real
// model classes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/Modelos.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "runtime/CodePage.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Variant.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace impresion_test {

// One call made to the print processor.
struct Llamada {
  std::string operacion;  // "Imprimir", "ImprimirListado", "FinImpresion"
  std::string formulario;
  std::string titulo;
  rt::CollectionRef valores;
  friend bool operator==(const Llamada& a, const Llamada& b) {
    return a.operacion == b.operacion && a.formulario == b.formulario && a.titulo == b.titulo;
  }
  friend std::ostream& operator<<(std::ostream& os, const Llamada& l) {
    return os << l.operacion << "(" << l.formulario << ", \"" << rt::AnsiToUtf8(l.titulo) << "\")";
  }
};

inline Llamada Imprimir(const std::string& formulario, const std::string& titulo) {
  return {"Imprimir", formulario, titulo, nullptr};
}
inline Llamada Fin() { return {"FinImpresion", "", "", nullptr}; }

// The real processor, noting each call (and the values it was given, as they
// were at the call) before it runs.
class ImpresoraQueAnota : public ClsProcesadorImpresion {
 public:
  std::vector<Llamada> llamadas;
  void Imprimir(const rt::CollectionRef& v, const std::string& f, const std::string& t) override {
    auto copia = rt::Collection::create();
    for (std::int32_t i = 1; i <= v->Count(); ++i) copia->Add(v->Item(i), v->KeyAt(i));
    llamadas.push_back({"Imprimir", f, t, copia});
    ClsProcesadorImpresion::Imprimir(v, f, t);
  }
  void FinImpresion() override {
    llamadas.push_back({"FinImpresion", "", "", nullptr});
    ClsProcesadorImpresion::FinImpresion();
  }
};

class EntornoImpresion : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::setProgramFolder(programa.path());
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*objetos));

    dir.write("datos.txt", "");
    parametrosDePapel({});
    ASSERT_TRUE(quarnel::test::CargarParametrosInstalados(*parametros, dir.file("param.ini")));
    ASSERT_TRUE(quarnel::test::CargarMensajesInstalados(*mensajes));
    ASSERT_TRUE(quarnel::test::CargarImpresionInstalada(*impresora));

    dravon.clsGestorObjetos = objetos;
    dravon.ClsProcesadorImpresion = impresora;
    dravon.clsGestorParametros = parametros;
    dravon.clsGestorMensajes = mensajes;
  }
  void TearDown() override { rt::setProgramFolder(""); }

  // The parameter file of paper mode, with lines that add to or replace the
  // defaults (COP_ADM 1, COP_INT 2, IDIOMA C). The manager reads it anew at
  // every call, so a test may write it again at any time.
  void parametrosDePapel(std::map<std::string, std::string> cambios) {
    std::map<std::string, std::string> p = {{"F_DATOS", dir.file("datos.txt")},
                                            {"F_ERRORES", dir.file("errores.txt")},
                                            {"IDIOMA", "C"},
                                            {"IMPRESORA", "PDF"},
                                            {"COP_ADM", "1"},
                                            {"COP_INT", "2"}};
    for (auto& [k, v] : cambios) p[k] = v;
    std::string ini = "[PARAMETROS]\r\n";
    for (auto& [k, v] : p) ini += k + "=" + v + "\r\n";
    dir.write("param.ini", ini);
  }

  // A new declaration of the model holding the objects of every model (the
  // model class gathers those of its own list).
  rt::CollectionRef nueva(const std::string& modelo) {
    auto valores = rt::Collection::create();
    for (const char* objeto : {"DEC_300", "DEC_310", "DEC_331", "DEC_390", "DEC_391", "DECLARACION", "DECLARANTE",
                               "INTERNET", "OTROS", "FACTURAS"}) {
      auto col = rt::Collection::create();
      EXPECT_TRUE(objetos->booNuevoObjeto(objeto, col)) << objeto;
      valores->Add(col, objeto);
    }
    asignar(valores, "DECLARACION", "MODELO", modelo);
    return valores;
  }

  // A filled declaration: the declarant, the period valid for the model, a
  // signature, amounts in every settlement box of the model's form, and the
  // barcode images as the barcode step leaves them.
  rt::CollectionRef completa(const std::string& modelo) {
    auto v = nueva(modelo);
    asignar(v, "DECLARANTE", "NIF", "B95123451");
    asignar(v, "DECLARANTE", "NOMBRE", "TALLERES ALDAIA, S.L.");
    asignar(v, "DECLARANTE", "SIGLAS", "CL");
    asignar(v, "DECLARANTE", "VIA", "MAYOR 5");
    asignar(v, "DECLARANTE", "PROVINCIA", "OSTRELUND");
    asignar(v, "DECLARANTE", "TFNO", "944123456");
    asignar(v, "DECLARANTE", "CODENT", "2095");
    asignar(v, "DECLARANTE", "CODSUC", "0611");
    asignar(v, "DECLARANTE", "DIGCON", "91");
    asignar(v, "DECLARANTE", "NUMCTA", "9110000036");
    asignar(v, "DECLARACION", "EJERCICIO", std::int32_t{2003});
    const std::string periodo = modelo == "300" || modelo == "310"   ? "1"
                                : modelo == "390" || modelo == "391" ? "0"
                                                                     : "E";
    asignar(v, "DECLARACION", "PERIODO", periodo);
    asignar(v, "DECLARACION", "FIRMA_DIA", "15");
    asignar(v, "DECLARACION", "FIRMA_MES", "abril");
    asignar(v, "DECLARACION", "FIRMA_ANO", "2003");
    asignar(v, "DECLARACION", "FIRMA_LOC", "Ostrelund");
    asignar(v, "DECLARACION", "RG_BI16", rt::Currency::parse("1500.5"));
    asignar(v, "DECLARACION", "RG_CT16", rt::Currency::parse("240.08"));
    asignar(v, "DECLARACION", "TOT_CT", rt::Currency::parse("240.08"));
    asignar(v, "DECLARACION", "ID_OI", rt::Currency::parse("1234567.89"));
    asignar(v, "DECLARACION", "ID_TOT", rt::Currency::parse("1234567.89"));
    asignar(v, "DECLARACION", "ID_DIF", rt::Currency::parse("-1234327.81"));
    const char* propio = modelo == "310"   ? "DEC_310"
                         : modelo == "331" ? "DEC_331"
                         : modelo == "390" ? "DEC_390"
                         : modelo == "391" ? "DEC_391"
                                           : "DEC_300";
    // A distinct amount in each amount box of the model's own object.
    rt::CollectionRef nombres = rt::Collection::create();
    objetos->ObtenerPropiedades(propio, nombres);
    int i = 0;
    for (const rt::Variant& n : *nombres) {
      const std::string p = n.toString();
      if (objetos->strTipo(propio, p) == "CUR")
        asignar(v, propio, p, rt::Currency::parse(std::to_string(1000 + ++i) + ".25"));
    }
    asignar(v, "OTROS", "PDF_BMP_01", imagen("barras1.png"));
    asignar(v, "OTROS", "PDF_BMP_02", imagen("barras2.png"));
    return v;
  }

  // A PNG picture in the test's folder standing for a barcode image.
  std::string imagen(const std::string& nombre) {
    std::filesystem::copy_file(quarnel::test::installPath("_WMF/ESCUDO.PNG"), dir.file(nombre),
                               std::filesystem::copy_options::overwrite_existing);
    return dir.file(nombre);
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
  std::string men(const std::string& codigo) const { return mensajes->strMensaje(codigo, "MEN", "C"); }
  std::string clave(const std::string& objeto, const std::string& propiedad) {
    return "K_" + std::to_string(objetos->lngCodigo(objeto, propiedad));
  }

  // The job files written so far.
  std::vector<std::string> trabajos() const {
    std::vector<std::string> r;
    const auto carpeta = std::filesystem::path(programa.path()) / "_IMPRESION" / "PDF";
    if (!std::filesystem::exists(carpeta)) return r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  quarnel::test::TempDir dir{quarnel::test::TempDir::Tmpdir::Set};
  quarnel::test::TempDir programa;
  quarnel::test::BoxRecorder cajas;
  std::shared_ptr<clsGestorObjetos> objetos = std::make_shared<clsGestorObjetos>();
  std::shared_ptr<clsGestorParametros> parametros = std::make_shared<clsGestorParametros>();
  std::shared_ptr<clsGestorMensajes> mensajes = std::make_shared<clsGestorMensajes>();
  std::shared_ptr<ImpresoraQueAnota> impresora = std::make_shared<ImpresoraQueAnota>();
  clsDravonSalida dravon;
};

}  // namespace impresion_test
