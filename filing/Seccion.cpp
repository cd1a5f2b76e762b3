// Element values, the two forms of an element line, and the writing of one
// section between its tags.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filing/Datos_XML.h"
#include "filing/clsCampo_XML.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

std::string fechaAAAAMMDD(const rt::Date& d) {
  return rt::ZeroPad(d.year, 4) + rt::ZeroPad(d.month, 2) + rt::ZeroPad(d.day, 2);
}

std::string horaHHMMSS(const rt::Date& d) {
  return rt::ZeroPad(d.hour, 2) + rt::ZeroPad(d.minute, 2) + rt::ZeroPad(d.second, 2);
}

// The tag a section is written under: its key, except that every key
// beginning "RP" (one per model: "RP300", "RP310" ...) is written as "RP".
std::string etiquetaDeSeccion(const std::string& clave) {
  return clave.compare(0, 2, "RP") == 0 ? std::string("RP") : clave;
}

}  // namespace

std::string strEtiquetaApertura(const std::string& nombre) { return "<" + nombre + ">"; }

std::string strEtiquetaCierre(const std::string& nombre) { return "</" + nombre + ">"; }

bool clsGestor_XML::Datos::booObtenerValorDato(const rt::CollectionRef& datos, std::int32_t contador,
                                               std::string& valor) {
  valor.clear();
  if (!datos) return false;
  // Shows nothing: a missing key, or a value that cannot be read as text,
  // counts as no value.
  rt::Trap trap("Obtener valor dato", rt::Trap::Box::Silent);
  const std::string clave = "K_" + std::to_string(contador);
  bool hallado = false;
  trap([&] {
    if (!datos->Exists(clave)) return;
    valor = datos->Item(clave).toString();
    hallado = true;
  });
  if (!hallado) valor.clear();
  return hallado;
}

bool clsGestor_XML::Datos::booGenerarSeccion(const std::string& clave, const rt::CollectionRef& datos,
                                             std::vector<std::string>& lineas, bool formaSimple,
                                             const rt::Date& momento, const std::optional<std::string>& hash) {
  rt::Trap trap("Generar sección");
  rt::CollectionRef seccion;
  // A key the layout does not hold is a fault; the section is then written
  // with its tags only.
  trap([&] { seccion = colFormatos->Item(clave).toCollection(); });
  if (!seccion) return true;
  for (const rt::Variant& item : *seccion) {
    trap([&] {
      auto campo = std::dynamic_pointer_cast<clsCampo_XML>(item.toObject());
      if (!campo) rt::raise(rt::kTypeMismatch);
      std::string valor;
      if (rt::Trim(campo->strVDefecto) == "V") {
        valor.clear();
      } else if (!campo->strVDefecto.empty()) {
        valor = campo->strVDefecto;
      } else if (campo->strNombre == "FCREAC") {
        valor = fechaAAAAMMDD(momento);
      } else if (campo->strNombre == "HCREAC") {
        valor = horaHHMMSS(momento);
      } else if (campo->strNombre == "HASH") {
        valor = hash.value_or(std::string());
      } else if (!booObtenerValorDato(datos, campo->lngContador, valor)) {
        valor.clear();
        if (!booDesarrollo) {
          rt::MsgBox("Elemento no tratado:" + campo->strNombre, "Generar Sección", rt::MsgIcon::Information,
                     rt::MsgButtons::Ok);
        }
      }
      lineas.push_back(formaSimple
                           ? strFormarLineaXML(campo->strNombre, valor)
                           : strFormarLineaXML(campo->strNombre, valor, campo->booImprimible, campo->booTratable));
    });
  }
  return true;
}

std::string clsGestor_XML::Datos::strFormarLineaXML(const std::string& nombre, const std::string& valor,
                                                    std::optional<bool> imprimible, std::optional<bool> tratable) {
  rt::Trap trap("Formar linea XML");
  std::string linea;
  trap([&] {
    // A value of blanks only counts as empty; any other value is written
    // exactly as it is, blanks and all, with nothing escaped.
    const bool vacio = rt::Trim(valor).empty();
    if (!imprimible.has_value() && !tratable.has_value()) {
      linea = vacio ? "<" + nombre + " />" : strEtiquetaApertura(nombre) + valor + strEtiquetaCierre(nombre);
    } else {
      const std::string imp = imprimible.value_or(false) ? "S" : "N";
      const std::string prc = tratable.value_or(false) ? "S" : "N";
      const std::string cabeza = "<CMP ID='" + nombre + "' IMP='" + imp + "' PRC='" + prc + "'";
      linea = vacio ? cabeza + " />" : cabeza + ">" + valor + "</CMP>";
    }
  });
  return linea;
}

void clsGestor_XML::Datos::EscribirSeccion(const std::string& clave, FicheroXML& fichero,
                                           const rt::CollectionRef& datos, bool formaSimple, const rt::Date& momento,
                                           const std::optional<std::string>& hash) {
  rt::Trap trap("Escribir sección");
  // Every element line is produced before the opening tag is written.
  std::vector<std::string> lineas;
  trap([&] { booGenerarSeccion(clave, datos, lineas, formaSimple, momento, hash); });
  const std::string etiqueta = etiquetaDeSeccion(clave);
  trap([&] { EscribirLinea(fichero, strEtiquetaApertura(etiqueta), true); });
  for (const std::string& linea : lineas) {
    trap([&] { EscribirLinea(fichero, linea, true); });
  }
  trap([&] { EscribirLinea(fichero, strEtiquetaCierre(etiqueta), true); });
}
