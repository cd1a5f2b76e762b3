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
#include "interfaces/CodigosMensaje.h"
#include "interfaces/clsGestorParametros.h"
#include "output/clsDravonSalida.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace {

using namespace CodigosMensaje;

// True when the number a text begins with is not zero; a text that does not
// begin with a number (an empty one included) is zero.
bool booValorNoCero(const std::string& p_strTexto) { return !rt::ReadLeadingNumber(p_strTexto).isZero(); }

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

std::string clsDravonSalida::strCodigoMensajePeriodo(const std::string& p_strModelo, const std::string& p_strPeriodo) {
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

std::string clsDravonSalida::strVersionOrigen() {
  const std::string ayuda = rt::UCase(rt::Trim(rt::Required(clsGestorParametros).strValor("PROG_AYUDA")));
  return std::string("V3.1 ") + (ayuda == "S" ? "1" : "2") + "-2002";
}

bool clsDravonSalida::booObtenerValoresImpresion(const rt::CollectionRef& p_colDEC_Valores, bool p_booInternet) {
  rt::Trap trap("booObtenerValoresImpresion");
  // Each read and each write is a statement of its own: a read that faults
  // leaves its variable at its initial value and the step goes on with it.
  auto v = [&] { return valores(p_colDEC_Valores); };
  auto texto = [&](const char* o, const char* p) { return trap.value([&] { return v().texto(o, p); }, std::string()); };
  auto marca = [&](const char* o, const char* p) { return trap.value([&] { return v().marca(o, p); }, false); };
  auto importe = [&](const char* o, const char* p) {
    return trap.value([&] { return v().importe(o, p); }, rt::Currency());
  };
  auto escribir = [&](const char* o, const char* p, const std::string& valor) {
    trap([&] { v().asignar(o, p, valor); });
  };
  // The text of a message in the language of IDIOMA, read again at each use.
  auto mensaje = [&](const std::string& codigo) {
    return trap.value([&] { return strTextoMensaje({codigo.c_str(), decl::Tipo::MEN}); }, std::string());
  };

  const std::string strModelo = texto("DECLARACION", "MODELO");

  // Signature line: place, day, month and year, as read.
  {
    const std::string dia = texto("DECLARACION", "FIRMA_DIA");
    const std::string mes = texto("DECLARACION", "FIRMA_MES");
    const std::string ano = texto("DECLARACION", "FIRMA_ANO");
    const std::string lugar = texto("DECLARACION", "FIRMA_LOC");
    std::string firma;
    if (trap.when([&] { return booValorNoCero(dia) && !rt::Trim(mes).empty() && booValorNoCero(ano); }))
      firma = lugar + " " + dia + " " + mes + " " + ano;
    escribir("DECLARACION", "FIRMA_FEC", firma);
  }

  // Address line.
  escribir("DECLARANTE", "DOMICILIO", texto("DECLARANTE", "SIGLAS") + "/" + texto("DECLARANTE", "VIA"));

  // Period description; the code goes to the message manager whatever it is.
  {
    const std::string periodo = rt::Trim(texto("DECLARACION", "PERIODO"));
    const std::string codigo = trap.value([&] { return strCodigoMensajePeriodo(strModelo, periodo); }, std::string());
    escribir("DECLARACION", "PER_DES", mensaje(codigo));
  }

  // Declaration type: a debt acknowledgement wins over a deferral request.
  {
    std::string tipo;
    if (trap.when([&] { return marca("DECLARACION", "SOL_APLAZ"); })) tipo = mensaje(MSG_212);
    if (trap.when([&] { return marca("DECLARACION", "REC_DEUDA"); })) tipo = mensaje(MSG_213);
    escribir("OTROS", "TIPO_DECL", tipo);
  }

  // Complementary declaration.
  {
    std::string complementaria;
    if (trap.when([&] { return marca("DECLARACION", "COMPLEM"); })) complementaria = mensaje(MSG_228);
    escribir("OTROS", "DECL_COMPL", complementaria);
  }

  // Telephone, as read, unless it is no number at all.
  {
    std::string telefono = texto("DECLARANTE", "TFNO");
    if (trap.when([&] { return !booValorNoCero(telefono); })) telefono.clear();
    escribir("OTROS", "IMP_TELEFONO", telefono);
  }

  // Descriptions of the variable-amount codes: a code "1" to "4", exactly as
  // written, with an amount above zero.
  {
    auto descripcion = [&](const ParVariable& par) {
      const std::string codigo = texto(par.objeto, par.codigo);
      const rt::Currency valor = importe(par.objeto, par.importe);
      const char* codigoMensaje = mensajeCodigoVariable(codigo);
      std::string d;
      if (codigoMensaje != nullptr && trap.when([&] { return valor > rt::Currency(); })) d = mensaje(codigoMensaje);
      return d;
    };
    const VariablesModelo* variables = variablesDe(strModelo);
    if (variables == nullptr) {
      escribir("DECLARACION", "VAR1_DES", std::string());
      trap.fail();
    } else {
      escribir("DECLARACION", "VAR1_DES", descripcion(variables->primero));
      if (variables->segundo.objeto != nullptr) escribir("DECLARACION", "VAR2_DES", descripcion(variables->segundo));
    }
  }

  // Version of origin.
  escribir("OTROS", "VERSION_ORIGEN", trap.value([&] { return strVersionOrigen(); }, std::string()));

  // Annual summaries on paper: no refund, no bank account on the form.
  if (strModelo == "390" || strModelo == "391") {
    const rt::Currency devolver = strModelo == "390" ? importe("DEC_390", "A_DEV") : importe("DEC_391", "A_DEVOLVER");
    if (trap.when([&] { return devolver == rt::Currency() && !p_booInternet; }))
      trap.step([&] { return booVaciarDatosDomiciliacion(p_colDEC_Valores); });
  }
  return trap.ok();
}

bool clsDravonSalida::booObtenerInforAdicExistencias(const rt::CollectionRef& p_colDEC_Valores) {
  rt::Trap trap("booObtenerInforAdicExistencias");
  auto importe = [&](const char* o, const char* p) {
    return trap.value([&] { return valores(p_colDEC_Valores).importe(o, p); }, rt::Currency());
  };
  const rt::Currency total = importe("DECLARACION", "ID_TOT");
  const rt::Currency inicial = importe("DEC_390", "IA_EXIS_INI");
  const rt::Currency final_ = importe("DEC_390", "IA_EXIS_FIN");
  // A deductible quota without any stock prints the stocks as "0".
  std::string strInicial, strFinal;
  const rt::Currency cero;
  if (trap.when([&] { return total != cero && inicial == cero && final_ == cero; })) {
    strInicial = "0";
    strFinal = "0";
  } else {
    strInicial = trap.value([&] { return KVT_FOR::strCurrencyVAL_PAN(inicial, "E"); }, std::string());
    strFinal = trap.value([&] { return KVT_FOR::strCurrencyVAL_PAN(final_, "E"); }, std::string());
  }
  for (const auto& [propiedad, valor] : {std::pair{"IA_EXIS_INI_STR", strInicial}, {"IA_EXIS_FIN_STR", strFinal}})
    trap([&, propiedad = propiedad, valor = valor] { valores(p_colDEC_Valores).asignar("DEC_390", propiedad, valor); });
  return trap.ok();
}
