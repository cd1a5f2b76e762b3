// The declarant's bank account: its four parts (entity, branch, check
// digits, account number) in DECLARANTE. Whether there is an account, the
// parts written back zero-padded to their widths, the parts emptied, and the
// direct-debit mark of the barcode record.
// Used by the internet values and by the print values.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "interfaces/clsGestorObjetos.h"
#include "output/clsDravonSalida.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

constexpr std::array<const char*, 4> kPartes{"CODENT", "CODSUC", "DIGCON", "NUMCTA"};

// A text that is a number (blanks around, optional sign, digits, optional
// decimals) written with at least `ancho` digits, leading zeros included and
// rounded to a whole number; any other text comes back unchanged.
std::string ConCeros(const std::string& p_strTexto, std::int32_t ancho) {
  const std::string texto = rt::Trim(p_strTexto);
  std::size_t i = (!texto.empty() && (texto[0] == '-' || texto[0] == '+')) ? 1 : 0;
  const std::size_t inicio = i;
  while (i < texto.size() && rt::IsDigit(texto[i])) ++i;
  std::size_t cifras = i - inicio;
  if (i < texto.size() && texto[i] == '.') {
    ++i;
    while (i < texto.size() && rt::IsDigit(texto[i])) ++i, ++cifras;
  }
  if (cifras == 0 || i != texto.size()) return p_strTexto;
  const double valor = std::round(rt::ReadLeadingNumber(texto).value());
  return rt::ZeroPad(static_cast<std::int64_t>(valor), ancho);
}

}  // namespace

bool clsDravonSalida::booDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores,
                                            std::array<std::string, 4>& p_strDatos) {
  rt::Trap trap("booDatosDomiciliacion");
  bool booCuenta = false;
  trap([&] {
    const decl::ValoresDeclaracion v = valores(p_colDEC_Valores);
    std::array<std::string, 4> partes;
    double suma = 0;
    for (std::size_t i = 0; i < kPartes.size(); ++i) {
      partes[i] = v.texto("DECLARANTE", kPartes[i]);
      suma += rt::ReadLeadingNumber(partes[i]).value();
    }
    if (suma > 0) {
      p_strDatos = partes;
      booCuenta = true;
    }
  });
  return booCuenta && trap.ok();
}

std::string clsDravonSalida::strMarcaDomiciliacion(const decl::ValoresDeclaracion& p_Valores) {
  if (rt::Trim(p_Valores.texto("DECLARANTE", "CODENT")).empty()) return std::string();
  for (const char* parte : kPartes)
    if (p_Valores.texto("DECLARANTE", parte).find_first_not_of(" 0") != std::string::npos) return "S";
  return std::string();
}

bool clsDravonSalida::booFormatearDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores,
                                                     const std::array<std::string, 4>& p_strDatos) {
  rt::Trap trap("booFormatearDatosDomiciliacion");
  for (std::size_t i = 0; i < kPartes.size(); ++i) {
    trap([&] {
      const std::int32_t ancho = rt::Required(clsGestorObjetos).lngLongitud("DECLARANTE", kPartes[i]);
      valores(p_colDEC_Valores).asignar("DECLARANTE", kPartes[i], ConCeros(p_strDatos[i], ancho));
    });
  }
  return trap.ok();
}

bool clsDravonSalida::booVaciarDatosDomiciliacion(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("booVaciarDatosDomiciliacion");
  for (const char* parte : kPartes)
    trap([&] { valores(p_colDEC_Valores).asignar("DECLARANTE", parte, std::string()); });
  return trap.ok();
}
