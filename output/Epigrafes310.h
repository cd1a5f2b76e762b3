// The epigraph steps of a model-310 return, as clsDravon runs them among its
// derived values: clearing the rows that carry amounts without a base, then
// splitting every simplified-regime epigraph into its section (first
// character) and its code (the rest) for the forms, and turning each code
// into the whole number that the barcode record carries.
//
// Both work on the declaration value collection through the object store and
// trap their own faults under the title "booCargarEpigrafes": a fault shows
// its box, the step goes on with its next statement and returns false at the
// end; a fault while a row's emptying condition is evaluated empties the row.
// Neither reports anything to the error collection.
#pragma once

#include "runtime/Collection.h"

class clsGestorObjetos;

namespace salida {

// Simplified-regime row 1 and the three agricultural rows lose their amounts
// when their base amount is 0 but the row still holds something; then
// EPIGRAFE_1..6 are written back trimmed with EPI_SEC_n and EPI_COD_n.
// The sixth row is never emptied, and ACTIVIDAD_1 of an emptied first
// agricultural row keeps its text: both reach the outputs as validation left
// them.
bool CargarEpigrafes310(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores);

// EPIGRAFE_PDF_n (n = 1..6) = the whole number of EPI_COD_n: 0 for a blank
// code, else the number it begins with; a code outside the 32-bit range
// shows the conversion's own box and gives 0 without failing the step.
bool CargarEpigrafesPDF310(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores);

}  // namespace salida
