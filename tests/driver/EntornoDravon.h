// A clsDravon with the managers of the default installation (object store,
// data-file layout, messages, a parameter file written for the test, the
// error manager) and a stand-in model class, so that the pipeline can be run
// on record lines without the real model classes.
//
// The stand-in records what the pipeline hands it, and the layout processor
// is the real one with a window onto the progress display: at each of its
// calls (and at the model's) the current step text and bar position are
// noted, so that a test reads back what the progress manager showed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "declarations/Modelos.h"
#include "declarations/iDeclaracion.h"
#include "driver/clsDravon.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "progress/clsGestorProgreso.h"
#include "runtime/Collection.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"
#include "tests/driver/RegistrosDatos.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace dravon_test {

// ---- Progress read back --------------------------------------------------------

// One state of the progress display: step text and bar position.
struct Progreso {
  std::string texto;
  std::int64_t barra;
  friend bool operator==(const Progreso&, const Progreso&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Progreso& p) {
    return os << "{" << p.texto << ", " << p.barra << "}";
  }
};

class Observador {
 public:
  clsGestorProgreso* progreso = nullptr;
  std::vector<Progreso> vistos;
  // Called with each new state noted (a test acts at a given step).
  std::function<void(const Progreso&)> alCambiar;
  // Notes the display's state when it differs from the last one noted.
  void anotar() {
    if (progreso == nullptr) return;
    Progreso p{progreso->frmVentana().lblProceso.Caption(), progreso->curProgreso().raw() / rt::Currency::kScale};
    if (!vistos.empty() && vistos.back() == p) return;
    vistos.push_back(p);
    if (alCambiar) alCambiar(p);
  }
};

// The real data-file layout processor, noting the progress at each call.
class ProcesadorObservado : public clsProcesadorFicheros {
 public:
  explicit ProcesadorObservado(Observador& observador) : observador_(observador) {}
  bool booComprobarFormato(const std::string& r, const rt::CollectionRef& c) override {
    observador_.anotar();
    return clsProcesadorFicheros::booComprobarFormato(r, c);
  }
  std::string strExtraerValorCampo(const std::string& r, const std::string& campo, const std::string& tipo,
                                   std::int16_t n, std::string& error) override {
    observador_.anotar();
    return clsProcesadorFicheros::strExtraerValorCampo(r, campo, tipo, n, error);
  }
  bool booObtenerValoresRegistro(const std::string& r, const rt::CollectionRef& c) override {
    observador_.anotar();
    return clsProcesadorFicheros::booObtenerValoresRegistro(r, c);
  }

 private:
  Observador& observador_;
};

// The installed object store, noting the progress at each read of a value;
// a test may replace its type codes.
class AlmacenDePrueba : public clsGestorObjetos {
 public:
  explicit AlmacenDePrueba(Observador& observador) : observador_(observador) {}
  bool booObtenerValor(const std::string& o, const std::string& p, rt::Variant& v,
                       const rt::CollectionRef& c) override {
    observador_.anotar();
    return clsGestorObjetos::booObtenerValor(o, p, v, c);
  }
  // Gives the type code of a property instead of the store; "" leaves it.
  std::function<std::string(const std::string&, const std::string&)> tipo;
  std::string strTipo(const std::string& objeto, const std::string& propiedad) override {
    if (tipo) {
      const std::string t = tipo(objeto, propiedad);
      if (!t.empty()) return t;
    }
    return clsGestorObjetos::strTipo(objeto, propiedad);
  }

 private:
  Observador& observador_;
};

// ---- The stand-in model class ------------------------------------------------

// What the pipeline handed the stand-in, and how the stand-in answers.
struct EstadoModelo {
  int objetosCreados = 0;
  std::vector<rt::CollectionRef> coleccionesNuevo;  // the collection of each booNuevo call
  std::vector<bool> respuestasNuevo;                // answers of the booNuevo calls, in order (true beyond)
  int validaciones = 0;
  bool respuestaValidar = true;
  std::int32_t numero = -1;
  bool gestoresPuestos = false;
  rt::CollectionRef valores;  // the declaration value collection validated
  rt::CollectionRef errores;  // the error collection handed to booValidar
  std::function<void(clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&)> alValidar;
};

class ModeloDePrueba : public iDeclaracion {
 public:
  ModeloDePrueba(EstadoModelo& estado, std::string modelo) : estado_(estado), modelo_(std::move(modelo)) {
    ++estado_.objetosCreados;
  }
  void intNumeroDeclaracionProceso(std::int32_t n) override { estado_.numero = n; }
  bool booNuevo(::clsGestorObjetos& store, const rt::CollectionRef& coleccion) override {
    observador_anotar();
    const std::size_t llamada = estado_.coleccionesNuevo.size();
    estado_.coleccionesNuevo.push_back(coleccion);
    std::vector<std::string> objetos{"DEC_300", "DEC_310", "DEC_331", "DEC_390"};
    if (modelo_ == "391") objetos.push_back("DEC_391");
    for (const char* o : {"DECLARACION", "DECLARANTE", "INTERNET", "OTROS", "FACTURAS"}) objetos.push_back(o);
    for (const std::string& objeto : objetos) {
      auto valores = rt::Collection::create();
      if (!store.booNuevoObjeto(objeto, valores)) return false;
      coleccion->Add(valores, objeto);
    }
    return llamada < estado_.respuestasNuevo.size() ? estado_.respuestasNuevo[llamada] : true;
  }
  bool booValidar(::clsGestorObjetos& store, const rt::CollectionRef& declaracion,
                  const rt::CollectionRef& errores) override {
    observador_anotar();
    ++estado_.validaciones;
    estado_.gestoresPuestos = clsGestorErrores && clsGestorObjetos && clsGestorMensajes && clsGestorParametros;
    estado_.valores = declaracion;
    estado_.errores = errores;
    if (estado_.alValidar) estado_.alValidar(store, declaracion, errores);
    return estado_.respuestaValidar;
  }
  // Not reached by the pipeline's own steps.
  bool booObtenerMAC_FIC(::clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) override {
    rt::raise(rt::kInvalidCall, "booObtenerMAC_FIC del modelo de prueba");
  }
  void DebugValores(const std::string&, ::clsGestorObjetos&, const rt::CollectionRef&) override {}
  bool booObtenerMAC_IMP(::clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) override {
    rt::raise(rt::kInvalidCall, "booObtenerMAC_IMP del modelo de prueba");
  }
  bool booValidarDatosObligatorios(::clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&,
                                   const std::string&, const std::string&) override {
    return false;
  }
  bool booValidarCantidadesNoNegativas(::clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&,
                                       const std::string&, const std::string&) override {
    return false;
  }
  bool booValidarDeclarante(::clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) override {
    return false;
  }
  bool booValidarDeclaracion(::clsGestorObjetos&, const rt::CollectionRef&, const rt::CollectionRef&) override {
    return false;
  }

  static inline Observador* observador = nullptr;

 private:
  void observador_anotar() {
    if (observador) observador->anotar();
  }
  EstadoModelo& estado_;
  std::string modelo_;
};

// ---- The environment -------------------------------------------------------------

// One entry of the error collection as "code|type|text|reference".
inline std::vector<std::string> Entradas(const rt::CollectionRef& errores) {
  std::vector<std::string> resultado;
  for (const rt::Variant& e : *errores) {
    const rt::CollectionRef c = e.toCollection();
    resultado.push_back(c->Item("CODIGO").toString() + "|" + c->Item("TIPO").toString() + "|" +
                        c->Item("TEXTO").toString() + "|" + c->Item("REFERENCIA").toString());
  }
  return resultado;
}

class EntornoDravon : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*objetos));
    ASSERT_TRUE(quarnel::test::CargarFormatoInstalado(*procesador, "F_ENT.TXT"));
    ASSERT_TRUE(quarnel::test::CargarMensajesInstalados(*mensajes));
    ponerParametros("");
    observador.progreso = &progreso;
    ModeloDePrueba::observador = &observador;
  }
  void TearDown() override { ModeloDePrueba::observador = nullptr; }

  // Writes the parameter file with IDIOMA=C and the extra lines given.
  void ponerParametros(const std::string& extra) {
    ASSERT_TRUE(quarnel::test::CargarParametrosInstalados(
        *parametros, dir.write("PARAM.INI", "[PARAMETROS]\r\nIDIOMA=C\r\n" + extra)));
  }

  // Runs the pipeline for declaration 1 on these lines.
  bool procesar(const std::vector<std::string>& lineas, std::int32_t numero = 1) {
    registros = rt::Collection::create();
    for (const std::string& l : lineas) registros->Add(l);
    clsDravon dravon;
    dravon.clsGestorObjetos = objetos;
    dravon.clsProcesadorFicheros = procesador;
    dravon.clsGestorParametros = parametros;
    dravon.clsGestorErrores = gestorErrores;
    dravon.clsGestorMensajes = mensajes;
    dravon.intNumeroDeclaracionProceso(numero);
    return dravon.booProcesarDeclaracion(registros, datosInternet, errores, "REF" + rt::ZeroPad(numero, 7), progreso);
  }

  std::string texto(const char* codigo, const char* tipo) const { return mensajes->strMensaje(codigo, tipo, "C"); }
  // The closing entry of a failed declaration with reference ref.
  std::string cierre099(const std::string& ref) const { return "099|MEN|" + texto("099", "MEN") + "|" + ref; }
  std::vector<std::string> entradas() const { return Entradas(errores); }

  // A value the stand-in's validation saw in the store.
  std::string valor(const std::string& objeto, const std::string& propiedad) {
    if (!estado.valores) return "<sin validar>";
    rt::Variant v{std::string()};
    objetos->booObtenerValor(objeto, propiedad, v, estado.valores->Item(objeto).toCollection());
    return v.toString();
  }

  quarnel::test::TempDir dir;
  quarnel::test::BoxRecorder cajas;
  Observador observador;
  std::shared_ptr<AlmacenDePrueba> objetos = std::make_shared<AlmacenDePrueba>(observador);
  std::shared_ptr<ProcesadorObservado> procesador = std::make_shared<ProcesadorObservado>(observador);
  std::shared_ptr<clsGestorMensajes> mensajes = std::make_shared<clsGestorMensajes>();
  std::shared_ptr<clsGestorParametros> parametros = std::make_shared<clsGestorParametros>();
  std::shared_ptr<clsGestorErrores> gestorErrores = std::make_shared<clsGestorErrores>();
  clsGestorProgreso progreso;
  EstadoModelo estado;
  modelos::CreadorModeloDePrueba creador{[this](const std::string& modelo) -> std::unique_ptr<iDeclaracion> {
    if (!modelos::booModeloConocido(modelo)) return nullptr;
    return std::make_unique<ModeloDePrueba>(estado, modelo);
  }};
  rt::CollectionRef registros;
  rt::CollectionRef datosInternet = rt::Collection::create();
  rt::CollectionRef errores = rt::Collection::create();
};

}  // namespace dravon_test
