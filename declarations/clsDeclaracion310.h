// The model class of model 310, the quarterly return of the simplified
// regime: the declaration contract with the object lists of model 300, an
// internet-filing rule of its own (late-payment interest), the declarant's
// identification with the province required, and the fourteen rules of its
// declaration group (activities, modules and epigraphs, agricultural
// activities, payments on account, VAT accrued, results, no activity, total
// debt). Validation writes the normalised epigraphs back into DEC_310.
#pragma once

#include "declarations/Epigrafes310.h"
#include "declarations/clsDeclaracionBase.h"

class clsDeclaracion310 : public clsDeclaracionBase {
 public:
  clsDeclaracion310();

  // The model as data: object lists, own object DEC_310, rules in order.
  static const decl::DescripcionModelo& Descripcion();

  // The multi-activity and seasonal epigraph codes the activity rule uses:
  // two constant lists of the class, loaded at their first use.
  static const decl::EpigrafesRegimenSimplificado& Epigrafes();
};
