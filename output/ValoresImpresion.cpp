// The texts the printed forms show that the data file does not carry in
// printable form: the signature line, the address line, the period's
// description, the declaration type and complementary texts, the telephone,
// the descriptions of the variable-amount codes and the version of origin;
// for the annual summaries in paper mode the bank account is emptied when
// nothing is to be refunded, and model 390 gets its stock amounts as text.
//
// Every step traps its own faults under the operation's title and goes on;
// what was written before and after a fault stays written.
#include <string>

#include "conversions/KVT_FOR.h"
#include "driver/clsDravon.h"
#include "interfaces/CodigosMensaje.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "output/ValoresObjeto.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

using salida::Requerido;
using salida::ValoresObjeto;
using namespace CodigosMensaje;

// True when the number a text begins with is not zero. Blanks and tabs
// anywhere are passed over, "." is the decimal point; a text that does not
// begin with a number (an empty one included) is zero.
bool booValorNoCero(const std::string& p_strTexto) {
  std::size_t i = 0;
  auto saltar = [&] {
    while (i < p_strTexto.size() && (p_strTexto[i] == ' ' || p_strTexto[i] == '\t')) ++i;
  };
  saltar();
  if (i < p_strTexto.size() && (p_strTexto[i] == '+' || p_strTexto[i] == '-')) ++i;
  bool punto = false;
  for (; i < p_strTexto.size(); ++i) {
    const char c = p_strTexto[i];
    if (c == ' ' || c == '\t') continue;
    if (c == '.' && !punto) {
      punto = true;
    } else if (rt::IsDigit(c)) {
      if (c != '0') return true;
    } else {
      break;
    }
  }
  return false;
}

// The variable-code pairs of each model: object, code, amount.
struct ParVariable {
  const char* objeto;
  const char* codigo;
  const char* importe;
};

struct VariablesModelo {
  const char* modelo;
  ParVariable primero;
  ParVariable segundo;  // objeto nullptr: the model has one pair only
};

constexpr VariablesModelo kVariables[] = {
    {"300", {"DEC_300", "COD_VAR", "VAR_VAL"}, {nullptr, nullptr, nullptr}},
    {"320", {"DEC_300", "COD_VAR", "VAR_VAL"}, {nullptr, nullptr, nullptr}},
    {"330", {"DEC_300", "COD_VAR", "VAR_VAL"}, {nullptr, nullptr, nullptr}},
    {"310", {"DEC_310", "COD_VAR", "INT_DEMORA_2"}, {nullptr, nullptr, nullptr}},
    {"331", {"DEC_331", "COD_VAR1", "VAR1_VAL"}, {"DEC_331", "COD_VAR2", "VAR2_VAL"}},
    {"390", {"DEC_390", "COD_VAR", "VAR_VAL"}, {nullptr, nullptr, nullptr}},
    {"391", {"DEC_391", "COD_VAR", "INTERESES_DEMORA_2"}, {nullptr, nullptr, nullptr}},
};

const VariablesModelo* variablesDe(const std::string& p_strModelo) {
  for (const VariablesModelo& v : kVariables)
    if (p_strModelo == v.modelo) return &v;
  return nullptr;
}

// The message of a variable code: "1" to "4", exactly as written.
const char* mensajeCodigoVariable(const std::string& p_strCodigo) {
  if (p_strCodigo == "1") return MSG_712;
  if (p_strCodigo == "2") return MSG_277;
  if (p_strCodigo == "3") return MSG_278;
  if (p_strCodigo == "4") return MSG_279;
  return nullptr;
}

constexpr const char* kMeses[] = {MSG_137, MSG_138, MSG_139, MSG_140, MSG_141, MSG_142,
                                  MSG_143, MSG_144, MSG_145, MSG_146, MSG_147, MSG_148};
constexpr char kLetrasMes[] = "EFMBYJUGSOND";

}  // namespace

std::string clsDravon::strCodigoMensajePeriodo(const std::string& p_strModelo, const std::string& p_strPeriodo) {
  const std::string periodo = rt::UCase(rt::Trim(p_strPeriodo));
  if (p_strModelo == "300" || p_strModelo == "310") {
    if (periodo == "1") return MSG_288;
    if (periodo == "2") return MSG_289;
    if (periodo == "3") return MSG_290;
    return "-- ERROR --";
  }
  if (p_strModelo == "320" || p_strModelo == "330" || p_strModelo == "331") {
    if (periodo.size() == 1)
      for (int i = 0; i < 12; ++i)
        if (periodo[0] == kLetrasMes[i]) return kMeses[i];
    return "-- ERROR --";
  }
  if (p_strModelo == "390" || p_strModelo == "391") return periodo == "0" ? MSG_203 : "-- ERROR --";
  return std::string();
}

std::string clsDravon::strVersionOrigen() {
  const std::string ayuda = rt::UCase(rt::Trim(Requerido(clsGestorParametros).strValor("PROG_AYUDA")));
  return std::string("V3.1 ") + (ayuda == "S" ? "1" : "2") + "-2002";
}

bool clsDravon::booObtenerValoresImpresion(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet) {
  rt::Trap trap("booObtenerValoresImpresion");
  auto texto = [&](const char* codigo) {
    return Requerido(clsGestorMensajes).strMensaje(codigo, "MEN", Requerido(clsGestorParametros).strValor("IDIOMA"));
  };
  std::string strModelo;
  trap([&] { strModelo = ValoresObjeto(Requerido(clsGestorObjetos), p_colDEC_Valores).texto("DECLARACION", "MODELO"); });

  // Every statement reaches the store anew, so that a missing manager is a
  // fault of the statement that needs it.
  auto v = [&] { return ValoresObjeto(Requerido(clsGestorObjetos), p_colDEC_Valores); };

  // Signature line: place, day, month and year, as read.
  trap([&] {
    const std::string dia = v().texto("DECLARACION", "FIRMA_DIA");
    const std::string mes = v().texto("DECLARACION", "FIRMA_MES");
    const std::string ano = v().texto("DECLARACION", "FIRMA_ANO");
    const std::string lugar = v().texto("DECLARACION", "FIRMA_LOC");
    std::string firma;
    if (trap.when([&] { return booValorNoCero(dia) && !rt::Trim(mes).empty() && booValorNoCero(ano); }))
      firma = lugar + " " + dia + " " + mes + " " + ano;
    v().asignar("DECLARACION", "FIRMA_FEC", firma);
  });

  // Address line.
  trap([&] {
    v().asignar("DECLARANTE", "DOMICILIO",
                v().texto("DECLARANTE", "SIGLAS") + "/" + v().texto("DECLARANTE", "VIA"));
  });

  // Period description.
  trap([&] {
    const std::string periodo = rt::Trim(v().texto("DECLARACION", "PERIODO"));
    const std::string codigo = strCodigoMensajePeriodo(strModelo, periodo);
    v().asignar("DECLARACION", "PER_DES",
                Requerido(clsGestorMensajes).strMensaje(codigo, "MEN", Requerido(clsGestorParametros).strValor("IDIOMA")));
  });

  // Declaration type: a debt acknowledgement wins over a deferral request.
  trap([&] {
    std::string tipo;
    if (trap.when([&] { return v().marca("DECLARACION", "SOL_APLAZ"); })) tipo = texto(MSG_212);
    if (trap.when([&] { return v().marca("DECLARACION", "REC_DEUDA"); })) tipo = texto(MSG_213);
    v().asignar("OTROS", "TIPO_DECL", tipo);
  });

  // Complementary declaration.
  trap([&] {
    std::string complementaria;
    if (trap.when([&] { return v().marca("DECLARACION", "COMPLEM"); })) complementaria = texto(MSG_228);
    v().asignar("OTROS", "DECL_COMPL", complementaria);
  });

  // Telephone, as read, unless it is no number at all.
  trap([&] {
    std::string telefono = v().texto("DECLARANTE", "TFNO");
    if (trap.when([&] { return !booValorNoCero(telefono); })) telefono.clear();
    v().asignar("OTROS", "IMP_TELEFONO", telefono);
  });

  // Descriptions of the variable-amount codes.
  trap([&] {
    const VariablesModelo* variables = variablesDe(strModelo);
    auto descripcion = [&](const ParVariable& par) {
      const std::string codigo = v().texto(par.objeto, par.codigo);
      const rt::Currency importe = v().importe(par.objeto, par.importe);
      const char* mensaje = mensajeCodigoVariable(codigo);
      std::string d;
      if (trap.when([&] { return mensaje != nullptr && importe > rt::Currency(); }))
        d = mensaje != nullptr ? texto(mensaje) : std::string();
      return d;
    };
    if (variables == nullptr) {
      v().asignar("DECLARACION", "VAR1_DES", std::string());
      trap.fail();
      return;
    }
    v().asignar("DECLARACION", "VAR1_DES", descripcion(variables->primero));
    if (variables->segundo.objeto != nullptr)
      v().asignar("DECLARACION", "VAR2_DES", descripcion(variables->segundo));
  });

  // Version of origin.
  trap([&] { v().asignar("OTROS", "VERSION_ORIGEN", strVersionOrigen()); });

  // Annual summaries on paper: no refund, no bank account on the form.
  if (strModelo == "390" || strModelo == "391") {
    trap([&] {
      const rt::Currency devolver =
          strModelo == "390" ? v().importe("DEC_390", "A_DEV") : v().importe("DEC_391", "A_DEVOLVER");
      if (trap.when([&] { return devolver == rt::Currency() && !p_booInternet; }))
        if (!booVaciarDatosDomiciliacion(p_colDEC_Valores)) trap.fail();
    });
  }
  return trap.ok();
}

bool clsDravon::booObtenerInforAdicExistencias(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("booObtenerInforAdicExistencias");
  rt::Currency total, inicial, final_;
  trap([&] {
    ValoresObjeto v(Requerido(clsGestorObjetos), p_colDEC_Valores);
    total = v.importe("DECLARACION", "ID_TOT");
    inicial = v.importe("DEC_390", "IA_EXIS_INI");
    final_ = v.importe("DEC_390", "IA_EXIS_FIN");
  });
  std::string strInicial, strFinal;
  const rt::Currency cero;
  if (trap.when([&] { return total != cero && inicial == cero && final_ == cero; })) {
    strInicial = "0";
    strFinal = "0";
  } else {
    trap([&] { strInicial = KVT_FOR::strCurrencyVAL_PAN(inicial, "E"); });
    trap([&] { strFinal = KVT_FOR::strCurrencyVAL_PAN(final_, "E"); });
  }
  trap([&] {
    ValoresObjeto v(Requerido(clsGestorObjetos), p_colDEC_Valores);
    v.asignar("DEC_390", "IA_EXIS_INI_STR", strInicial);
    v.asignar("DEC_390", "IA_EXIS_FIN_STR", strFinal);
  });
  return trap.ok();
}
