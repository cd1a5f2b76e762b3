/*
 * Splits epigraph texts in place within the declaration values and turns codes into numbers; the
 * split must run first, because the number step reads the EPI_COD_n it writes.
 */
#include "output/Epigrafes.h"

#include <string>

#include "conversions/lngPAN_MEM.h"
#include "runtime/Text.h"

namespace salida {

std::int32_t lngNumeroPDF(const std::string& p_strTexto) {
  const std::string texto = rt::Trim(p_strTexto);
  return texto.empty() ? 0 : FuncConversionYColecciones::lngPAN_MEM(texto);
}

void SepararEpigrafes(rt::Trap& p_Trap, const decl::ValoresDeclaracion& p_Valores, const char* p_strObjeto,
                      int p_intFilas) {
  for (int fila = 1; fila <= p_intFilas; ++fila) {
    const std::string n = std::to_string(fila);
    // Fresh for each row, so a blank epigraph overwrites its old section and code with empty
    // texts.
    std::string epigrafe, seccion, codigo;
    p_Trap([&] { epigrafe = rt::Trim(p_Valores.texto(p_strObjeto, "EPIGRAFE_" + n)); });
    if (!epigrafe.empty()) {
      // For example, " 7215 " gives section "7" and code "215"; a lone "7" leaves the code empty,
      // which lngNumeroPDF turns into 0.
      seccion = epigrafe.substr(0, 1);
      codigo = epigrafe.substr(1);
    }
    p_Trap([&] { p_Valores.asignar(p_strObjeto, "EPIGRAFE_" + n, epigrafe); });
    p_Trap([&] { p_Valores.asignar(p_strObjeto, "EPI_SEC_" + n, seccion); });
    p_Trap([&] { p_Valores.asignar(p_strObjeto, "EPI_COD_" + n, codigo); });
  }
}

}  // namespace salida
