// The rules of model 310 (the quarterly return of the simplified regime),
// with the codes they report, each under its one type, and the titles of
// their fault boxes. clsDeclaracion310 runs them in the order of its rule
// list; each takes the scope of its validation call and returns true when it
// reported no "GRV" finding and met no fault.
#pragma once

#include "declarations/Regla.h"
#include "interfaces/CodigosMensaje.h"

namespace decl::modelo310 {

namespace mensajes {
using namespace CodigosMensaje;
using decl::mensajes::m004;
using decl::mensajes::m006;
using decl::mensajes::m076;
using decl::mensajes::m078;
using decl::mensajes::m095;
using decl::mensajes::m164;
using decl::mensajes::m174;
using decl::mensajes::m220;
using decl::mensajes::m377;
inline constexpr Mensaje m005{MSG_005, Tipo::GRV};
inline constexpr Mensaje m029{MSG_029, Tipo::GRV};
inline constexpr Mensaje m053{MSG_053, Tipo::GRV};
inline constexpr Mensaje m054{MSG_054, Tipo::GRV};
inline constexpr Mensaje m055{MSG_055, Tipo::AVI};
inline constexpr Mensaje m056{MSG_056, Tipo::AVI};
inline constexpr Mensaje m057{MSG_057, Tipo::GRV};
inline constexpr Mensaje m058{MSG_058, Tipo::GRV};
inline constexpr Mensaje m060{MSG_060, Tipo::GRV};
inline constexpr Mensaje m062{MSG_062, Tipo::GRV};
inline constexpr Mensaje m063{MSG_063, Tipo::AVI};
inline constexpr Mensaje m064{MSG_064, Tipo::AVI};
inline constexpr Mensaje m065{MSG_065, Tipo::AVI};
inline constexpr Mensaje m066{MSG_066, Tipo::GRV};
inline constexpr Mensaje m067{MSG_067, Tipo::AVI};
inline constexpr Mensaje m068{MSG_068, Tipo::AVI};
inline constexpr Mensaje m070{MSG_070, Tipo::GRV};
inline constexpr Mensaje m071{MSG_071, Tipo::AVI};
inline constexpr Mensaje m073{MSG_073, Tipo::AVI};
inline constexpr Mensaje m074{MSG_074, Tipo::GRV};
inline constexpr Mensaje m075{MSG_075, Tipo::AVI};
inline constexpr Mensaje m079{MSG_079, Tipo::AVI};
inline constexpr Mensaje m100{MSG_100, Tipo::GRV};
inline constexpr Mensaje m102{MSG_102, Tipo::GRV};
inline constexpr Mensaje m127{MSG_127, Tipo::GRV};
inline constexpr Mensaje m707{MSG_707, Tipo::GRV};
inline constexpr Mensaje m708{MSG_708, Tipo::GRV};
inline constexpr Mensaje m709{MSG_709, Tipo::GRV};
inline constexpr Mensaje m710{MSG_710, Tipo::GRV};
}  // namespace mensajes

namespace titulos {
using namespace decl::titulos;
inline constexpr char kActividadesRegimenSimplificado[] = "Validar Actividades en Régimen Simplificado";
inline constexpr char kCargarEpigrafes[] = "Cargar Epigrafes";
inline constexpr char kEpigrafeVariasActividades[] = "Epígrafe Varias Actividades";
inline constexpr char kEpigrafeDeTemporada[] = "booEsEpigrafeDeTemporada";
inline constexpr char kPrefijoEpigrafeTemporada[] = "Prefijo Epígrafe Temporada";
inline constexpr char kActividadesAgricolas[] = "Validar Actividades agrícolas, ganaderas y forestales";
inline constexpr char kTotalIngresoCuenta[] = "Validar Total Ingreso a Cuenta";
inline constexpr char kTotalIvaDevengado[] = "Validar Total IVA Devengado";
inline constexpr char kResultadoRegimenSimplificado[] = "Validar Resultado Régimen Simplificado";
inline constexpr char kIvaDevengadoArrendamiento[] = "Validar IVA Devengado Arrendamiento Bienes Inmuebles";
inline constexpr char kResultadoArrendamiento[] =
    "Validar Resultado Régimen General por Arrendamiento de Bienen Inmuebles";
inline constexpr char kResultadoCompensarIngresar[] = "Validar Resultado a Compensar o Ingresar";
inline constexpr char kSinActividad310[] = "Validar declaración Sin Actividad";
inline constexpr char kTotalDeudaTributaria[] = "Validar Total Deuda Tributaria";
}  // namespace titulos

// --- Internet filing and the declarant --------------------------------------

// INT_DEMORA_1 above zero, or COD_VAR exactly "1" or "4" with INT_DEMORA_2
// above zero: "174", once.
bool booValidarPresentacionInternet(const Ambito& a);
// The shared identification of the declarant, then PROVINCIA, trimmed and
// upper-cased, must be "TOLMERA" or "TOLMERIA" ("164").
bool booValidarIdentificacionDeclarante(const Ambito& a);

// --- The declaration group, in the order they run ----------------------------

// EJERCICIO 2002 or 2003 ("004"), MODELO exactly "310" ("005"), PERIODO
// trimmed "1", "2" or "3" ("006").
bool booValidarEjercicioModeloPeriodo(const Ambito& a);
// booValidarActividadesRegimenSimplificado: Epigrafes310.h.
// The three agricultural rows: amounts without a description ("062"); the
// description "VARIAS" only after two rows without finding ("710") and with
// only its payment on account ("709").
bool booValidarActividadesAgricolas(const Ambito& a);
// TOT_INGR_CTA zero while a row carries a payment on account: "063".
bool booValidarTotalIngresoCuenta(const Ambito& a);
// TOT_IVA_DEV_SIMP against its four parts, by zeros ("064", "065") and by
// sign ("066").
bool booValidarTotalIvaDevengado(const Ambito& a);
// RES_REG_SIMPL against TOT_IVA_DEV_SIMP and IVA_DEDUCIBLE, by zeros ("068",
// "067").
bool booValidarResultadoRegimenSimplificado(const Ambito& a);
// Leasing of real estate: base and accrued quota ("220", "070"), rate ("071").
bool booValidarIvaDevengadoArrendamiento(const Ambito& a);
// CUOTA_RES_REG_GEN against the two leasing quotas, by zeros ("073").
bool booValidarResultadoArrendamiento(const Ambito& a);
// RES_COMPENSAR and RES_INGRESAR: both given ("074"), neither while there is
// something to settle ("075"), or only quotas of earlier periods ("076").
bool booValidarResultadoCompensarIngresar(const Ambito& a);
// SIN_ACT against the amounts and activities of the return ("076", "078").
bool booValidarSinActividad(const Ambito& a);
// TOTAL_DEUDA against RES_INGRESAR ("079") and RES_COMPENSAR ("100").
bool booValidarTotalDeudaTributaria(const Ambito& a);
// COD_VAR trimmed "2" or "3" needs a complementary return ("377").
bool booValidarCodigoVariable(const Ambito& a);

}  // namespace decl::modelo310
