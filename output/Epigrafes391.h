// The epigraph steps of a model-391 return, as clsDravon runs them among its
// derived values: the first simplified-regime row and the first
// agricultural row lose their values when their base amount is zero but the
// row still holds something; every simplified-regime epigraph is split into
// its section (first character) and its code (the rest) for the forms; and
// each code, and each agricultural epigraph, becomes the whole number that
// the barcode record carries.
//
// Both steps trap their faults under "booCargarEpigrafes": a fault shows its
// box, the step goes on and returns false at the end; a fault while a row's
// emptying condition is evaluated empties the row. Neither reports anything
// to the error collection.
#pragma once

#include "runtime/Collection.h"

class clsGestorObjetos;

namespace salida {

// Rows 1 lose EPIGRAFE_1, IND_CORR_1, PORCENT_CUOTA_MIN_1 (simplified) and
// DECLARACION.ACTIVIDAD_1, IND_CUOTA_1, CUOTA_SOPORT_AG_1 (agricultural; its
// epigraph EPI_ACT_1 stays); then EPIGRAFE_1..5 are written back trimmed
// with EPI_SEC_n and EPI_COD_n.
bool CargarEpigrafes391(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores);

// EPIGRAFE_PDF_n (n = 1..5) = the whole number of EPI_COD_n, EPI_ACT_PDF_n
// (n = 1..3) that of EPI_ACT_n: 0 for a blank text, else the number it
// begins with.
bool CargarEpigrafesPDF391(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores);

}  // namespace salida
