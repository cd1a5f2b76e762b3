// The simplified-regime activity rows of a model-310 return and the two
// constant lists of epigraph codes that decide which epigraphs may appear in
// more than one row.
//
// An epigraph is normalised to its digits, right-filled with "0" to six
// (Principal::booEpigrafeNumerico); its first digit is the section and the
// rest its code. An epigraph may be repeated in a later row when its code is
// a multi-activity code, or when its code is seasonal and no earlier row
// carries the same epigraph with the same correction index.
#pragma once

#include <string>
#include <vector>

#include "declarations/Regla.h"
#include "runtime/Currency.h"

namespace decl {

class EpigrafesRegimenSimplificado {
 public:
  // A seasonal epigraph already accepted, with its row's correction index.
  struct RegistroTemporada {
    std::string EPIGRAFE;
    rt::Currency INDICE;
  };

  // Fills both lists (CargarEpigrafes).
  EpigrafesRegimenSimplificado();

  // Empties both lists and fills them again with their codes, in order.
  // Box "Cargar Epigrafes" on a fault.
  void CargarEpigrafes();

  // The code of the epigraph (everything after its first character) is one
  // of the multi-activity codes, compared exactly. Box "Epígrafe Varias
  // Actividades" and false on a fault.
  bool booEsEpigrafeVariasActividades(const std::string& p_strEpigrafe) const;
  // The same with the seasonal codes. Box "booEsEpigrafeDeTemporada".
  bool booEsEpigrafeDeTemporada(const std::string& p_strEpigrafe) const;
  // A repeat of the epigraph is acceptable as a seasonal one: its code is
  // seasonal and no record holds the same epigraph with exactly the same
  // index. Box "Prefijo Epígrafe Temporada" and false on a fault.
  bool booPrefijoEpigrafeTemporada(const std::string& p_strEpigrafe,
                                   const std::vector<RegistroTemporada>& p_colTemporada,
                                   rt::Currency p_curIndice) const;

  const std::vector<std::string>& colEpigrafesVariasActividades() const { return colEpigrafesVariasActividades_; }
  const std::vector<std::string>& colEpigrafesTemporada() const { return colEpigrafesTemporada_; }

 private:
  std::vector<std::string> colEpigrafesVariasActividades_;
  std::vector<std::string> colEpigrafesTemporada_;
};

namespace modelo310 {

// Rows 1 to 5 and the sixth row of DEC_310: every epigraph is normalised and
// written back; the rows are checked against their modules, indexes,
// percentages and payments on account ("029", "095", "707", "127", "053",
// "054", "102", "055", "056", "058", "057", "708", "060"). Once an error has
// been reported the later rows are only normalised.
bool booValidarActividadesRegimenSimplificado(const Ambito& a, const EpigrafesRegimenSimplificado& p_Listas);

}  // namespace modelo310

}  // namespace decl
