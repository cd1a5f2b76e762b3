// Loading the element layout: one element definition a line, ten fields
// separated by "|"; consecutive lines with the same key form one section.
#include <memory>
#include <string>
#include <vector>

#include "conversions/lngPAN_MEM.h"
#include "filing/Datos_XML.h"
#include "filing/clsCampo_XML.h"
#include "runtime/InstallationFile.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "runtime/Trap.h"

namespace {

constexpr int kCamposPorLinea = 10;

// The text form of a flag field: "True" for "S" (any case, blanks around
// it), "False" for anything else ("SI", "Y" and "1" included).
std::string strBooleanPAN_MEM(const std::string& texto) { return rt::UCase(rt::Trim(texto)) == "S" ? "True" : "False"; }

}  // namespace

bool clsGestor_XML::Datos::booCargarFormato(const std::string& p_strNF) {
  rt::Trap trap("Cargar formatos");
  rt::LineReader lector;
  std::string claveActual;
  auto seccion = rt::Collection::create();
  std::vector<std::string> partes;

  trap([&] { lector.open(p_strNF); });
  // Reading stops after the line in hand once anything has faulted.
  while (trap.ok()) {
    std::string linea;
    bool hayLinea = false;
    if (!trap([&] { hayLinea = lector.readLine(linea); }) || !hayLinea) break;
    // A comment line holds no element, as in every installation file. A blank
    // line is a line of the empty key: it ends the section in hand.
    if (rt::IsInstallationComment(linea)) continue;
    if (!DescomponerRegistro(linea, partes, "|", kCamposPorLinea)) continue;
    if (partes[0] == claveActual) {
      trap([&] { AgregarElementoFormato(seccion, partes); });
    } else {
      // Storing a key a second time (its lines came back after another
      // key's) is a fault: the load fails.
      if (!claveActual.empty()) trap([&] { colFormatos->Add(seccion, claveActual); });
      seccion = rt::Collection::create();
      trap([&] { AgregarElementoFormato(seccion, partes); });
      claveActual = partes[0];
    }
  }
  // The section in hand is stored even after a fault. A section under the
  // empty key (left by a blank last line) is not kept.
  if (!claveActual.empty()) trap([&] { colFormatos->Add(seccion, claveActual); });
  lector.close();
  return trap.ok();
}

bool clsGestor_XML::Datos::DescomponerRegistro(const std::string& linea, std::vector<std::string>& partes,
                                               const std::string& separador, int cuenta) {
  rt::Trap trap("DescomponerRegistro");
  trap([&] {
    partes.clear();
    std::string parte;
    for (std::size_t i = 0; i < linea.size(); ++i) {
      const char c = linea[i];
      if (c == '\t' || c == '\n' || c == '\r') continue;
      if (!separador.empty() && linea.compare(i, separador.size(), separador) == 0) {
        partes.push_back(rt::Trim(parte));
        parte.clear();
        i += separador.size() - 1;
        continue;
      }
      parte += c;
    }
    if (!parte.empty()) partes.push_back(rt::Trim(parte));
    while (cuenta > 0 && static_cast<int>(partes.size()) < cuenta) partes.emplace_back();
  });
  return trap.ok();
}

void clsGestor_XML::Datos::AgregarElementoFormato(const rt::CollectionRef& seccion,
                                                  const std::vector<std::string>& partes) {
  // Each field is taken on its own: a field that faults stays empty, 0 or
  // False, and the element is still appended.
  rt::Trap trap("Agregar Elemento Formato");
  auto campo = std::make_shared<clsCampo_XML>();
  auto parte = [&](std::size_t n) -> const std::string& { return partes.at(n - 1); };
  trap([&] { campo->strNombre = rt::Trim(parte(2)); });
  trap([&] { campo->lngContador = FuncConversionYColecciones::lngPAN_MEM(parte(3)); });
  trap([&] { campo->strVDefecto = rt::Trim(parte(4)); });
  trap([&] { campo->strObjeto = rt::Trim(parte(5)); });
  trap([&] { campo->strPropiedad = rt::Trim(parte(6)); });
  trap([&] { campo->booTratable = strBooleanPAN_MEM(parte(7)) == "True"; });
  trap([&] { campo->booImprimible = strBooleanPAN_MEM(parte(8)) == "True"; });
  trap([&] { campo->strFTO_XML = rt::Trim(parte(9)); });
  trap([&] { campo->lngLongitud = FuncConversionYColecciones::lngPAN_MEM(parte(10)); });
  trap([&] { seccion->Add(campo); });
}
