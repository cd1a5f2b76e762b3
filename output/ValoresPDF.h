// The barcode values of one declaration: the block of values the barcode
// record and the printed forms carry that the data file does not hold in
// that form (kind of entry and operation, dates, result in hundredths,
// collection point, two-digit year, period, origins, invoice and
// direct-debit indicators, activity class and code, and for the annual
// summaries 390 and 391 the two invoice-series tables). clsDravon's members
// of the same names call these; they work through the object store alone,
// so that a test can run them on a store of its own.
#pragma once

#include <string>

#include "runtime/Collection.h"

class clsGestorObjetos;

namespace salida {

// The whole width of an invoice-series table.
inline constexpr std::size_t kAnchoTablaFacturas = 390;

// True when the declaration of its MODELO has an amount to pay (DEC_300.TOTAL,
// DEC_310.TOTAL_DEUDA, DEC_390.TOT_DT, DEC_391.TOTAL_DEUDA_TRIBUTARIA above
// zero; never for 331 or an unknown model). A fault shows a box titled
// "booAIngresar" and gives false.
bool AIngresar(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores);

// The invoice-series table of book p_strLibro ("EMI" issued, "REC"
// received): rows 01..12 of series (trimmed, blank-filled), first and last
// number (zero-filled, all blanks for 0) at the declared widths of their
// properties, then blanks up to 390 characters. A row field that cannot be
// formed (wider than its width, a negative number) and rows wider than 390
// in all each show a box titled p_strTitulo; the other rows are still gone
// through, and the result is then "" with p_booFormada false.
std::string TablaFacturas(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores,
                          const std::string& p_strLibro, const std::string& p_strTitulo, bool& p_booFormada);

// Writes the barcode values into OTROS and DECLARANTE. p_strFacturas is the
// value of parameter FACTURAS. Every value is written even after a fault in
// another; a fault shows a box titled "booObtenerValoresPDF" and the result
// is false. An invoice table that cannot be formed fails the step too, so
// the barcode record never goes out with an empty table.
bool ObtenerValoresPDF(::clsGestorObjetos& p_GestorObjetos, const rt::CollectionRef& p_colDEC_Valores,
                       bool p_booInternet, bool p_booQEL, const std::string& p_strFacturas);

}  // namespace salida
