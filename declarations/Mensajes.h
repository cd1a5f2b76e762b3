// Message codes with their type, and the box titles, of the declaration
// contract, the validation flow, the rules the models share and the rules of
// models 300, 320, 330 and 331. A code is reported with the type it carries
// here, so it cannot be reported with another one.
//
// The other models keep theirs in one place each: model 310 in Reglas310.h,
// the annual summaries 390 and 391 in MensajesAnuales.h. The entries of the
// pipeline and of the output steps are in output/MensajesDravon.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/CodigosMensaje.h"
#include "runtime/Collection.h"

class clsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;

namespace decl {

// "GRV" fails the rule and the declaration, "AVI" is reported only, "MEN"
// is a progress or result text.
enum class Tipo { GRV, AVI, MEN };

// A message code together with the type it is reported under.
struct Mensaje {
  const char* codigo;
  Tipo tipo;
};

// "GRV", "AVI" or "MEN".
inline const char* strTipo(Tipo p_Tipo) {
  switch (p_Tipo) {
    case Tipo::GRV: return "GRV";
    case Tipo::AVI: return "AVI";
    case Tipo::MEN: return "MEN";
  }
  return "MEN";
}

// The text of the message in the run's language (parameter IDIOMA, read
// anew at each call). Fault 424 without either manager.
std::string strTextoMensaje(const std::shared_ptr<::clsGestorParametros>& p_GestorParametros,
                            const std::shared_ptr<::clsGestorMensajes>& p_GestorMensajes, const Mensaje& p_Mensaje);
// Appends one entry to the run's error collection: the declaration number,
// the code and type of p_Mensaje, the text and the declaration reference.
// Fault 424 without the error manager.
void AgregarEntrada(const std::shared_ptr<::clsGestorErrores>& p_GestorErrores, std::int32_t p_intNumeroDeclaracion,
                    const Mensaje& p_Mensaje, const std::string& p_strTexto, const std::string& p_strReferencia,
                    const rt::CollectionRef& p_colErrores);

namespace mensajes {
using namespace CodigosMensaje;
inline constexpr Mensaje m004{MSG_004, Tipo::GRV};
inline constexpr Mensaje m006{MSG_006, Tipo::GRV};
inline constexpr Mensaje m010{MSG_010, Tipo::GRV};
inline constexpr Mensaje m012{MSG_012, Tipo::GRV};
inline constexpr Mensaje m013{MSG_013, Tipo::GRV};
inline constexpr Mensaje m025{MSG_025, Tipo::GRV};
inline constexpr Mensaje m028{MSG_028, Tipo::GRV};
inline constexpr Mensaje m076{MSG_076, Tipo::AVI};
inline constexpr Mensaje m078{MSG_078, Tipo::GRV};
inline constexpr Mensaje m095{MSG_095, Tipo::GRV};
inline constexpr Mensaje m132{MSG_132, Tipo::GRV};
inline constexpr Mensaje m136{MSG_136, Tipo::GRV};
inline constexpr Mensaje m151{MSG_151, Tipo::AVI};
inline constexpr Mensaje m152{MSG_152, Tipo::GRV};
inline constexpr Mensaje m153{MSG_153, Tipo::GRV};
inline constexpr Mensaje m154{MSG_154, Tipo::AVI};
inline constexpr Mensaje m155{MSG_155, Tipo::GRV};
inline constexpr Mensaje m157{MSG_157, Tipo::GRV};
inline constexpr Mensaje m164{MSG_164, Tipo::GRV};
inline constexpr Mensaje m174{MSG_174, Tipo::GRV};
inline constexpr Mensaje m176{MSG_176, Tipo::GRV};
inline constexpr Mensaje m219{MSG_219, Tipo::GRV};
inline constexpr Mensaje m220{MSG_220, Tipo::AVI};
inline constexpr Mensaje m221{MSG_221, Tipo::GRV};
inline constexpr Mensaje m222{MSG_222, Tipo::AVI};
inline constexpr Mensaje m223{MSG_223, Tipo::AVI};
inline constexpr Mensaje m224{MSG_224, Tipo::GRV};
inline constexpr Mensaje m225{MSG_225, Tipo::AVI};
inline constexpr Mensaje m226{MSG_226, Tipo::AVI};
inline constexpr Mensaje m227{MSG_227, Tipo::AVI};
inline constexpr Mensaje m377{MSG_377, Tipo::GRV};
inline constexpr Mensaje m700{MSG_700, Tipo::AVI};
inline constexpr Mensaje m703{MSG_703, Tipo::GRV};
inline constexpr Mensaje m704{MSG_704, Tipo::GRV};
inline constexpr Mensaje m706{MSG_706, Tipo::GRV};
}  // namespace mensajes

// The titles of the fault boxes: each member and rule shows its trapped
// faults under its own title.
namespace titulos {

// The contract (the same in every model class).
inline constexpr char kNumeroDeclaracion[] = "Numero Declaración en Proceso";
inline constexpr char kNuevo[] = "Nuevo";
inline constexpr char kAgregarObjeto[] = "Agregar Objeto";
inline constexpr char kObtenerMAC_FIC[] = "Obtener MAC FIC";
inline constexpr char kObtenerMAC_IMP[] = "Obtener MAC IMP";

// The validation flow.
inline constexpr char kValidar[] = "Validar";
inline constexpr char kValidarDeclarante[] = "Validar Declarante";
inline constexpr char kValidarDeclaracion[] = "Validar Declaración";
inline constexpr char kDatosObligatorios[] = "Validar Datos Obligatorios";
inline constexpr char kCantidadesNoNegativas[] = "Validar Cantidades No Negativas";

// The declarant, activity, bank, deferral and period rules.
inline constexpr char kEjercicioModeloPeriodo[] = "Validar Ejercicio Modelo Periodo";
inline constexpr char kIdentificacionDeclarante[] = "Validar Declarante";
inline constexpr char kActividadPrincipal[] = "Validar Actividad Principal";
inline constexpr char kDomiciliacionBancaria[] = "Validar Datos Domiciliación Bancaria";
inline constexpr char kSolAplazRecDeuda[] = "booValidarSolAplazRecDeuda";
inline constexpr char kSinActividad[] = "booValidarSinActividad";
inline constexpr char kNumeroPalabras[] = "Obtener Número de Palabras";
inline constexpr char kCurResultado[] = "curResultado";
inline constexpr char kEpigrafeNumerico[] = "booEpigrafeNumerico";

// The settlement rules.
inline constexpr char kRegimenGeneral[] = "booValidarRegimenGeneral";
inline constexpr char kRecEquivAdquisIntra[] = "booValidarRecEquivAdquisIntra";
inline constexpr char kTotalesLiquidacion[] = "booValidarTotalesLiquidacion";
inline constexpr char kValidaciones300[] = "booValidaciones300";
// The internet-filing rule of models 300, 320 and 330 shows its faults under
// the title of the year and period rule.
inline constexpr char kPresentacionInternet[] = "Validar Ejercicio Modelo Periodo";
inline constexpr char kResultadoPDF[] = "booValidarResultadoPDF";
inline constexpr char kCodigoVariable[] = "booValidarCodigoVariable";

// Model 331.
inline constexpr char kValidaciones331[] = "booValidaciones331";

}  // namespace titulos

}  // namespace decl
