// The titles of the fault boxes of the model classes, one table: each member
// and rule shows its trapped faults under its own title.
#pragma once

namespace decl::titulos {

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

}  // namespace decl::titulos
