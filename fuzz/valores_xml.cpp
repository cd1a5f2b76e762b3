// The element values of the filing-file writer: one declaration whose values
// (every element of the installed layout, in layout order) come from the
// input, as text or as the typed values the object store holds, then the
// filing file written. The writer joins texts as they are; it may refuse a
// declaration or the file, never crash.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "filing/clsGestor_XML.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Text.h"

namespace {

// The box codes of the installed layout ("K_" and the third field of each line).
const std::vector<std::string>& Claves() {
  static const std::vector<std::string> claves = [] {
    std::vector<std::string> r;
    std::ifstream in(rt::ProgramPath("_PRN", "F_XML.TXT"), std::ios::binary);
    std::string linea;
    while (std::getline(in, linea)) {
      if (linea.empty() || linea[0] == ';') continue;
      const auto campos = rt::Split(linea, '|');
      if (campos.size() > 2 && !campos[2].empty()) r.push_back("K_" + campos[2]);
    }
    return r;
  }();
  return claves;
}

rt::Variant Valor(std::uint8_t tipo, const std::string& texto) {
  switch (tipo % 4) {
    case 1: {
      std::uint32_t n = 0;
      for (char c : texto) n = n * 31 + static_cast<unsigned char>(c);
      return static_cast<std::int32_t>(n);
    }
    case 2: {
      std::uint64_t n = 0;
      for (char c : texto) n = n * 131 + static_cast<unsigned char>(c);
      return rt::Currency::fromRaw(static_cast<std::int64_t>(n));
    }
    case 3: return !texto.empty() && (texto[0] & 1);
    default: return texto;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::Preparar();
  if (size < 1) return 0;
  const std::uint8_t ajustes = data[0];
  const auto lineas = quarnel::fuzz::Lineas(quarnel::fuzz::Texto(data + 1, size - 1));

  auto datos = rt::Collection::create();
  auto cabecera = rt::Collection::create();
  std::size_t i = 0;
  for (const std::string& clave : Claves()) {
    if (i >= lineas.size()) break;
    const std::string& linea = lineas[i++];
    const std::uint8_t tipo = linea.empty() ? 0 : static_cast<std::uint8_t>(linea[0]);
    const rt::Variant valor = Valor(tipo, linea.empty() ? linea : linea.substr(1));
    if (!datos->Exists(clave)) datos->Add(valor, clave);
    if (!cabecera->Exists(clave)) cabecera->Add(valor, clave);
  }
  auto pdf = rt::Collection::create();
  for (; i < lineas.size(); ++i) pdf->Add(lineas[i]);

  try {
    clsGestor_XML gestor;
    gestor.booDesarrollo(ajustes & 1);
    gestor.strQELNET(quarnel::fuzz::Carpeta() + "/QELNET.TXT");
    if (!gestor.booCargarFormato(rt::ProgramPath("_PRN", "F_XML.TXT"))) std::abort();
    gestor.strNomRegistroP((ajustes & 2) ? "RP310" : "RP");
    gestor.AddDeclaracion(datos, pdf, ajustes & 4);
    if (ajustes & 8) gestor.AddDeclaracion(datos, pdf, ajustes & 4);
    gestor.booGenerarFichero(quarnel::fuzz::Carpeta() + "/ENVIO.ZIP", cabecera, ajustes & 4);
  } catch (const rt::Fault&) {
  }
  return 0;
}
