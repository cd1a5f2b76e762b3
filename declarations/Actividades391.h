// The activities of a model-391 return: up to five simplified-regime rows
// taxed by modules and up to three agricultural, livestock or forestry rows.
// Both rules normalise the epigraphs they meet and write them back.
//
// A simplified row's epigraph is stored as its digits right-filled with "0"
// to six; its code, the stored epigraph without its first digit, is what the
// checks, the lists and the message details use. An agricultural epigraph is
// stored as its digits right-filled to five and is its own code.
#pragma once

#include <string>
#include <vector>

#include "declarations/Regla.h"
#include "runtime/Currency.h"

namespace decl::modelo391 {

// Rows 1 to 5: "029", "095", "127", "053", "054", "055", "161", "162",
// "058", "057" (rows after the first finding are only normalised).
bool booValidarActividadesRegimenSimplificado(const Ambito& a);
// Rows 1 to 3: "030", "057", "062", "710", "709", "061".
bool booValidarActividadesAgricolas(const Ambito& a);

// May the code stand in this row? A multi-activity code always may; a code
// not accepted yet may; a seasonal code may when no earlier accepted row
// has the same code with the same correction index; any other repeat may
// not. A fault answers false.
bool booEpigrafeCorrecto(const Ambito& a, const std::string& p_strCodigo, rt::Currency p_curIndice,
                         const std::vector<std::string>& p_colCodigos, const std::vector<rt::Currency>& p_colIndices,
                         const std::vector<std::string>& p_colTemporada);

}  // namespace decl::modelo391
