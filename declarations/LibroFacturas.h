// The invoice-series book of the annual summaries and the invoice series a
// return with a negative result must declare.
//
// FACTURAS holds two books, issued ("EMI") and received ("REC"), of twelve
// rows each: <book>_SERIE_nn (text), <book>_INICIO_nn and <book>_FIN_nn
// (32-bit integers), nn from "01" to "12". A row holds data when its series,
// blanks removed, is not empty or one of its numbers is not 0.
//
// The book checks report their findings without any detail; a fault inside
// them is shown under the check's own title but is no failure of its own:
// only findings decide their results.
#pragma once

#include <cstdint>
#include <string>

#include "declarations/MensajesAnuales.h"
#include "declarations/Regla.h"

namespace decl::facturas {

// Both books: true when the issued book passes and then the received one.
bool booValidarLibroFacturas(const Ambito& a);
// One book: "165" once when two rows carry the same series (then no row is
// examined); otherwise the rows holding data in order, up to the first row
// with a finding.
bool booValidarFacturas(const Ambito& a, const std::string& p_strLibro);
// True when two rows of the book carry exactly the same non-empty series.
bool booSerieRepetida(const Ambito& a, const std::string& p_strLibro);
// True when the row holds data.
bool booExisteFilaFactura(const Ambito& a, std::int16_t p_intFila, const std::string& p_strLibro);
// The checks of one row, each whatever the others found: series missing
// ("166") or longer than 8 ("167"); first and last number 0 ("168") or above
// 999999999 ("169"), once for each; last below first ("170").
bool booValidarFilaFactura(const Ambito& a, std::int16_t p_intFila, const std::string& p_strLibro);

// Model 390 with RES below zero: "177" when TOT_CT is not zero and there is
// no first issued series; "178" (once) when intra-community acquisitions
// stand beside other operations and the first or second issued series is
// missing; "179" when ID_TOT is not zero and there is no first received
// series. Only 177 (and a fault) fails.
bool booFacturasCorrectas390(const Ambito& a);
// Model 391 with RESULTADO below zero: "180" when it has issued series and
// all five VAT amounts are zero; "181" when one of the six deduction and
// investment amounts is not zero and there is no first received series.
// Both only warn; only a fault fails.
bool booFacturasCorrectas391(const Ambito& a);

// The key of a row's property: book & "_" & part & "_" & nn ("EMI_SERIE_01").
std::string strClave(const std::string& p_strLibro, const char* p_strParte, std::int16_t p_intFila);

}  // namespace decl::facturas
