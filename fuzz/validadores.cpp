// The validators on any text: tax identifiers (as either kind, zero-filled
// or not), bank accounts, dates in both orders with any separators and year
// bounds, numbers with any decimal separators, fixed-width numbers. A
// validator answers with its flags and error numbers; a crash, a sanitizer
// report or an exception other than a fault is a finding.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/Fault.h"
#include "validation/clsValBanco.h"
#include "validation/clsValFecha.h"
#include "validation/clsValNIF.h"
#include "validation/clsValNumFijo.h"
#include "validation/clsValNumero.h"

using quarnel::fuzz::Probar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarnel::fuzz::Preparar();
  if (size < 1) return 0;
  const std::uint8_t ajustes = data[0];
  const auto campos = quarnel::fuzz::Campos(quarnel::fuzz::Texto(data + 1, size - 1), 4);
  const std::string& texto = campos[0];

  Probar([&] {
    clsValNIF nif;
    nif.booAutoFormato(ajustes & 1);
    if (ajustes & 2)
      nif.strValorNIF(texto);
    else if (ajustes & 4)
      nif.strValorCIF(texto);
    else
      nif.strValor(texto);
    nif.booVal_Correcto();
    nif.booFmt_Correcto();
    nif.strLetra_Control();
    nif.strDigito_Control();
    nif.intError();
    nif.booDesconocido(ajustes & 8);
    nif.strValor();
  });
  Probar([&] {
    clsValBanco banco;
    banco.strEntidad(campos[0]);
    banco.strSucursal(campos[1]);
    banco.strDC(campos[2]);
    banco.strCuenta(campos[3]);
    banco.booValidar();
  });
  Probar([&] {
    clsValFecha fecha;
    fecha.Formato((ajustes & 1) ? tipffAAAAMMDD : tipffDDMMAAAA);
    if (!campos[1].empty()) fecha.strSeparadores_Validos(campos[1]);
    if (ajustes & 2) fecha.intAno_Menor_Valido(static_cast<std::int16_t>(ajustes * 13));
    if (ajustes & 4) fecha.intAno_Mayor_Valido(static_cast<std::int16_t>(1900 + ajustes));
    fecha.strValor(texto);
    fecha.booFmt_Correcto();
    fecha.booVal_Correcto();
    fecha.intError();
    fecha.strFecha();
    fecha.strFechaS();
    fecha.strFecha_ddmmaa();
    fecha.strFecha_aaaammdd();
    fecha.strFecha_aammdd();
    fecha.strFechaS_ddmmaaaa(rt::Variant(campos[2]));
    fecha.strAno_con_Siglo();
    fecha.intAno_con_siglo();
  });
  Probar([&] {
    clsValNumero numero;
    if (!campos[1].empty()) numero.strSeparadores_Decimales_Validos(campos[1]);
    numero.strValor(texto);
    numero.booVal_Correcto();
    numero.booFmt_Correcto();
    numero.intError();
    numero.dblValor_Numerico();
    numero.strValor_Entero();
    numero.strValor_Decimal();
    numero.strEntero_con_miles();
    numero.strEntero_con_miles(rt::Variant(campos[2]));
  });
  Probar([&] {
    clsValNumFijo fijo;
    fijo.booAutoFormato(ajustes & 16);
    fijo.strValor(texto);
    fijo.booValCorrecto();
    fijo.booFmtCorrecto();
    fijo.strLetraControl();
    fijo.strTipo();
    fijo.intError();
  });
  return 0;
}
