/*
 * Builds the declaration that the model tests work on and reads back what validation reported.
 * Preparar loads the installed definitions into the managers, creates the model object and hands
 * it those managers; until then modelo is null. The Valida functions then write figures that agree
 * with one another, so a test can spoil a single one. Faults armed with falla strike calls made
 * through the store's virtual functions, while Poner and Leer go round them. After a run, Entradas
 * and Codigos turn the error collection into plain values.
 */
#include "tests/declarations/EntornoDeclaracion.h"

#include "declarations/Modelos.h"
#include "interfaces/ClassIds.h"
#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "validation/clsValBanco.h"
#include "validation/clsValNIF.h"

namespace decl_test {

void AlmacenConFallos::comprobar(const std::string& o, const std::string& p) const {
  // Both names have to match: with DEC_310 and EPIGRAFE_3 armed, EPIGRAFE_4 of the same object is
  // still served.
  if (o == objetoFallo_ && p == propiedadFallo_) rt::raise(rt::kInvalidCall, "Fallo de prueba en " + o + "." + p);
}

bool AlmacenConFallos::booObtenerValor(const std::string& o, const std::string& p, rt::Variant& v,
                                       const rt::CollectionRef& c) {
  comprobar(o, p);
  return clsGestorObjetos::booObtenerValor(o, p, v, c);
}

bool AlmacenConFallos::booAsignarValor(const std::string& o, const std::string& p, const rt::Variant& v,
                                       const rt::CollectionRef& c) {
  // Checked ahead of the base call, so a faulting write leaves the stored value as it was.
  comprobar(o, p);
  return clsGestorObjetos::booAsignarValor(o, p, v, c);
}

// Each class is entered only while its identity is free, so several tests of one process can call
// this; an earlier registration stays in force.
void RegistrarValidadores() {
  if (!rt::IsClassRegistered(ClassIds::kValNIF))
    rt::RegisterClass(ClassIds::kValNIF, "clsValNIF", [] { return rt::ObjectRef(std::make_shared<clsValNIF>()); });
  if (!rt::IsClassRegistered(ClassIds::kValBanco))
    rt::RegisterClass(ClassIds::kValBanco, "clsValBanco",
                      [] { return rt::ObjectRef(std::make_shared<clsValBanco>()); });
}

void EntornoDeclaracion::Preparar(const std::string& p_strModelo) {
  ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*almacen));
  ASSERT_TRUE(quarnel::test::CargarMensajesInstalados(*mensajes));
  // The file has to exist before the parameter manager is loaded from the same path on the next
  // line.
  Parametros("");
  ASSERT_TRUE(quarnel::test::CargarParametrosInstalados(*parametros, carpeta.file("param.ini")));

  modelo = modelos::CrearDeclaracion(p_strModelo);
  ASSERT_NE(modelo, nullptr);
  // Needed before the Poner calls below, which look up the object by name in the declaration.
  ASSERT_TRUE(modelo->booNuevo(*almacen, declaracion));
  modelo->intNumeroDeclaracionProceso(7);
  modelo->clsGestorErrores = gestorErrores;
  modelo->clsGestorObjetos = almacen;
  modelo->clsGestorMensajes = mensajes;
  modelo->clsGestorParametros = parametros;
  Poner("DECLARACION", "MODELO", p_strModelo);
  Poner("DECLARACION", "REF_DECL", "REF-PRUEBA");
}

void EntornoDeclaracion::PonerTodos(const std::vector<std::pair<std::string, std::string>>& p_Valores) {
  for (const auto& [clave, valor] : p_Valores) {
    // The key is split at its first point: "DEC_300.TOTAL" gives object DEC_300 and property
    // TOTAL.
    const auto punto = clave.find('.');
    // The text "S" is written as the Boolean true, so this function cannot store the letter itself
    // in a text property.
    if (valor == "S")
      Poner(clave.substr(0, punto), clave.substr(punto + 1), true);
    else
      Poner(clave.substr(0, punto), clave.substr(punto + 1), valor);
  }
}

void EntornoDeclaracion::Parametros(const std::string& p_strInternet, const std::string& p_strIdioma) {
  carpeta.write("param.ini", "[PARAMETROS]\r\nIDIOMA=" + p_strIdioma + "\r\nF_INTERNET=" + p_strInternet + "\r\n");
}

void EntornoDeclaracion::Poner(const std::string& objeto, const std::string& propiedad, const rt::Variant& valor) {
  // The qualified name switches off virtual dispatch: the write skips comprobar, and a test can
  // still prepare a property it has armed to fault.
  ASSERT_TRUE(
      almacen->clsGestorObjetos::booAsignarValor(objeto, propiedad, valor, declaracion->Item(objeto).toCollection()))
      << objeto << "." << propiedad;
}

rt::Variant EntornoDeclaracion::Leer(const std::string& objeto, const std::string& propiedad, rt::Variant tipo) {
  // Reads past an armed fault in the same way. tipo is a local copy for the store to fill, and the
  // outcome of the read is not reported.
  almacen->clsGestorObjetos::booObtenerValor(objeto, propiedad, tipo, declaracion->Item(objeto).toCollection());
  return tipo;
}

// The figures form a chain: 160 is 16 % of 1000, 160 - 60 leaves 100, and 100 % of that is carried
// into DEC_300.
void EntornoDeclaracion::Valida300(const std::string& p_strPeriodo) {
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2003});
  Poner("DECLARACION", "PERIODO", p_strPeriodo);
  Poner("DECLARANTE", "NIF", "12345678Z");
  Poner("DECLARANTE", "NOMBRE", "GARCIA LOPEZ JUAN");
  Poner("DECLARANTE", "ACT_EPI", "1234");
  Poner("DECLARACION", "RG_BI16", "1000");
  Poner("DECLARACION", "RG_CT16", "160");
  Poner("DECLARACION", "TOT_CT", "160");
  Poner("DECLARACION", "ID_OI", "60");
  Poner("DECLARACION", "ID_TOT", "60");
  Poner("DECLARACION", "ID_DIF", "100");
  Poner("DECLARACION", "POR_TOL", "100");
  Poner("DECLARACION", "CUOTA_TOL", "100");
  Poner("DEC_300", "RESULTADO", "100");
  Poner("DEC_300", "INGRESAR", "100");
  Poner("DEC_300", "TOTAL", "100");
}

// Here the deduction exceeds the tax: 160 - 300 = -140. RES_DIF keeps the sign, while the other
// DEC_331 amounts hold 140 as a positive number.
void EntornoDeclaracion::Valida331() {
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2003});
  Poner("DECLARACION", "PERIODO", "E");
  Poner("DECLARANTE", "NIF", "12345678Z");
  Poner("DECLARANTE", "NOMBRE", "GARCIA LOPEZ JUAN");
  Poner("DECLARACION", "RG_BI16", "1000");
  Poner("DECLARACION", "RG_CT16", "160");
  Poner("DECLARACION", "TOT_CT", "160");
  Poner("DECLARACION", "ID_OI", "300");
  Poner("DECLARACION", "ID_TOT", "300");
  Poner("DECLARACION", "ID_DIF", "-140");
  Poner("DECLARACION", "POR_TOL", "100");
  Poner("DECLARACION", "CUOTA_TOL", "-140");
  Poner("DEC_331", "TOT_TOL", "140");
  Poner("DEC_331", "MAX_DEV", "140");
  Poner("DEC_331", "RES_DIF", "-140");
  Poner("DEC_331", "DEV_TOL", "140");
  Poner("DEC_331", "RES_DEV", "140");
}

// Copies the fields out, so the result stays usable after errores is cleared.
std::vector<Entrada> EntornoDeclaracion::Entradas() const {
  std::vector<Entrada> resultado;
  for (const rt::Variant& item : *errores) {
    auto e = item.toCollection();
    resultado.push_back({e->Item("NUMERO").toLong(), e->Item("CODIGO").toString(), e->Item("TIPO").toString(),
                         e->Item("TEXTO").toString(), e->Item("REFERENCIA").toString()});
  }
  return resultado;
}

std::vector<std::string> EntornoDeclaracion::Codigos() const {
  std::vector<std::string> codigos;
  for (const Entrada& e : Entradas()) codigos.push_back(e.codigo + " " + e.tipo);
  return codigos;
}

}  // namespace decl_test
