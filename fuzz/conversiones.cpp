// The value conversions on any text: file, display and database forms of
// amounts, numbers, flags and texts, with any number of decimals and any
// currency letter. A conversion may refuse a text with a fault (the fault
// convention); anything else (a crash, a sanitizer report, another
// exception) is a finding.
#include <cstdint>
#include <string>

#include "conversions/FuncConversionYColecciones.h"
#include "conversions/KVT_FOR.h"
#include "conversions/lngPAN_MEM.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"

namespace conv = FuncConversionYColecciones;

using quarnel::fuzz::Probar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::Preparar();
  if (size < 2) return 0;
  // Two bytes of settings, then the texts (cut at NUL bytes).
  const std::int16_t decimales = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]) % 12);
  const bool opcion = data[1] & 1;
  const std::string moneda = (data[1] & 2) ? "E" : "P";
  const auto campos = quarnel::fuzz::Campos(quarnel::fuzz::Texto(data + 2, size - 2), 3);
  const std::string& texto = campos[0];
  const std::string& otro = campos[1];

  Probar([&] { conv::curBAS_MEM(texto, decimales); });
  Probar([&] { conv::curPAN_MEM(texto, decimales); });
  Probar([&] { conv::booFIC_MEM(texto); });
  Probar([&] { conv::lngFIC_MEM(texto); });
  Probar([&] { conv::strFIC_MEM(texto); });
  Probar([&] { conv::lngPAN_MEM(texto); });
  Probar([&] { conv::strQuitarPuntoDecimal(texto); });
  Probar([&] { conv::strPonerSeparadoresMiles(texto); });
  Probar([&] { conv::strAbreviarRuta(texto, static_cast<std::int32_t>(data[1])); });
  Probar([&] {
    std::string signo, entera, decimal;
    conv::SepararNumeroEnPartes(texto, otro.empty() ? "," : otro, signo, entera, decimal, decimales);
    conv::curFormarCurrency(signo, entera, decimal);
  });
  Probar([&] {
    const rt::Currency importe = conv::curBAS_MEM(texto, decimales);
    conv::strCurrencyMEM_PAN(importe, opcion, decimales, !opcion);
    conv::strCurrencyMEM_BAS(importe, decimales);
    conv::strCurrencyMEM_FIC(importe, decimales);
    conv::curRedondear(importe, decimales);
  });
  Probar([&] { rt::Currency::parse(texto); });

  Probar([&] { KVT_FOR::curBAS_VAL(texto, moneda); });
  Probar([&] { KVT_FOR::strFormalizarValorBaseDatos(texto); });
  Probar([&] {
    std::string signo, entera, decimal;
    KVT_FOR::voidTrocearNumero(texto, signo, entera, decimal, otro.empty() ? "." : otro);
    KVT_FOR::curCrearCurrency(signo, entera, decimal, moneda);
    KVT_FOR::StrValorPantalla(signo, entera, decimal, decimales, opcion);
  });
  Probar([&] { KVT_FOR::strRedondearDecimales(texto, decimales); });
  Probar([&] { KVT_FOR::lngPotencia(static_cast<std::int32_t>(data[1]) - 128, decimales); });
  Probar([&] { KVT_FOR::strIncorporarSeparadoresDeMiles(texto, otro); });
  Probar([&] { KVT_FOR::strEliminarCaracteresNoNumericos(texto); });
  Probar([&] { KVT_FOR::strEliminarCerosIzquierda(texto); });
  Probar([&] { KVT_FOR::strEliminarCerosDerecha(texto); });
  Probar([&] { KVT_FOR::strValorOCero(texto); });
  Probar([&] {
    const rt::Currency importe = rt::Currency::parse(texto);
    KVT_FOR::strCurrencyVAL_PAN(importe, moneda);
    KVT_FOR::strCurrencyVAL_BAS(importe, moneda);
  });
  return 0;
}
