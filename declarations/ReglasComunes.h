// The rules that the model classes share, written once. Each takes the scope
// of its validation call and returns true when it reported no "GRV" finding
// and met no fault; each shows its faults under its own title
// (decl::titulos). A model lists the ones it runs in its description.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "declarations/Regla.h"
#include "declarations/clsDeclaracionBase.h"
#include "runtime/Currency.h"

namespace decl::reglas {

// --- Declarant group -------------------------------------------------------

// DECLARANTE.NIF through clsValNIF: "010" + the identifier when not valid;
// for a natural person the words of NOMBRE: fewer than 2 ("013") for the
// three foreigner categories, else fewer than 3 ("012").
bool booValidarIdentificacionDeclarante(const Ambito& a);
// DECLARANTE.ACT_EPI normalised to six digits and written back ("028" + the
// epigraph when it has no digit, "132" + its first digit unless 0-3); an
// empty epigraph with ACT_DES given becomes "00000".
bool booValidarActividadPrincipal(const Ambito& a);

// --- Declaration group -----------------------------------------------------

// The bank account of DECLARANTE (CODENT, CODSUC, DIGCON, NUMCTA): an
// account whose four parts hold only blanks and zeros is not given and is
// not tested; any other must pass clsValBanco, else "025".
bool booValidarDatosDomiciliacionBancaria(const Ambito& a);
// DECLARACION.SOL_APLAZ and REC_DEUDA both set: "219".
bool booValidarSolAplazRecDeuda(const Ambito& a);
// General-regime pairs of DECLARACION: "220" AVI (exactly one of a pair
// zero), "221" GRV (opposite signs), each with " " + the last failing rate.
bool booValidarRegimenGeneral(const Ambito& a);
// Surcharge pairs ("222" AVI, "224" GRV) and the intra-community pair
// ("223" AVI, zeros only).
bool booValidarRecEquivAdquisIntra(const Ambito& a);
// TOT_CT, ID_TOT and ID_DIF against their parts: "225", "226", "227", all AVI.
bool booValidarTotalesLiquidacion(const Ambito& a);
// The result amount (Principal::curResultado) in file form with two
// decimals, without its decimal point, longer than 12 characters: "176".
bool booValidarResultadoPDF(const Ambito& a);

// The rule list of the general regime's models after the generic checks of
// their own object: bank data, deferral, the general-regime, surcharge and
// totals rules, the model's own block p_Propias, then the result length.
std::vector<ReglaFn> ReglasRegimenGeneral(ReglaFn p_Propias);

// --- Parts of rules that several models write with their own values ---------

// Year and period: "004" unless 2002 <= EJERCICIO <= 2003; "006" unless
// p_PeriodoValido(MODELO, PERIODO) (a fault in either test counts as met).
bool booValidarEjercicioPeriodo(const Ambito& a, const char* p_strTitulo,
                                bool (*p_PeriodoValido)(const std::string& p_strModelo,
                                                        const std::string& p_strPeriodo));
// No activity: the six activity amounts of DECLARACION all zero and the flag
// SIN_ACT of p_strObjetoMarca false: "076" (AVI); the flag set with any of
// them not zero: "078".
bool booValidarSinActividad(const Ambito& a, const std::string& p_strObjetoMarca);
// "377" once when COMPLEM of DECLARACION is false and one of the variable
// codes (properties of p_strObjeto), trimmed, is "2" or "3".
bool booValidarCodigoVariable(const Ambito& a, const std::string& p_strObjeto,
                              std::initializer_list<const char*> p_Codigos);
// The share attributable to the territory, inside a model's rule:
// "151" (AVI) when ID_DIF and POR_TOL are not zero and CUOTA_TOL is zero;
// "152" when POR_TOL is above 100.
void ComprobarAtribucion(Regla& r);
// "153" when exactly one of CUOTA_TOL - CUOTA_COMP and the model's result
// (p_strObjeto.p_strResultado) is zero.
void ComprobarCuotaAtribuible(Regla& r, const std::string& p_strObjeto, const std::string& p_strResultado);

// --- Helpers ---------------------------------------------------------------

// False when exactly one of the two is zero (a fault: false, no box).
bool booBaseCuotaCoherentes(rt::Currency p_curBase, rt::Currency p_curCuota) noexcept;
// False when one is below zero and the other above (a fault: false, no box).
bool booBaseCuotaMismoSigno(rt::Currency p_curBase, rt::Currency p_curCuota) noexcept;
// True when the four parts pass clsValBanco; no box: a fault while a part is
// written is passed over, one while asking makes the result false.
bool booValidarCuentaBancaria(const std::string& p_strEntidad, const std::string& p_strSucursal,
                              const std::string& p_strDC, const std::string& p_strCuenta) noexcept;
// The number of maximal runs of characters other than " " and ",".
std::int16_t intObtenerNumeroPalabras(const std::string& p_strTexto) noexcept;
// True when the amount is zero or lies between the bounds, both included;
// faults are passed over without a box (false).
bool booImporteEnRango(rt::Currency p_curImporte, rt::Currency p_curMinimo, rt::Currency p_curMaximo) noexcept;

}  // namespace decl::reglas
