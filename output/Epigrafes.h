// The epigraph preparation of models 310 (Epigrafes310.cpp) and 391
// (Epigrafes391.cpp): the helpers both use.
#pragma once

#include <cstdint>
#include <string>

#include "declarations/ValoresDeclaracion.h"
#include "runtime/Trap.h"

namespace salida {

// Writes EPIGRAFE_1..p_intFilas of object p_strObjeto back trimmed, with its
// section EPI_SEC_n (the first character) and its code EPI_COD_n (the rest);
// each read and write a statement of p_Trap.
void SepararEpigrafes(rt::Trap& p_Trap, const decl::ValoresDeclaracion& p_Valores, const char* p_strObjeto,
                      int p_intFilas);

// The whole number the barcode record carries for an epigraph's code: 0 for
// a blank text, else the number the trimmed text begins with
// (lngPAN_MEM, which shows its own box for a number beyond 32 bits and then
// gives 0).
std::int32_t lngNumeroPDF(const std::string& p_strTexto);

}  // namespace salida
