// Message codes with their type, and the box titles, of the annual
// summaries' own rules (models 390 and 391): the year and period, the
// invoice-series book and the invoice requirements, the settlement rules, and
// model 391's amount sizes and activities. The codes that model 391 shares
// with model 310 come from Reglas310.h.
#pragma once

#include "declarations/Mensajes.h"

namespace decl::mensajes {
inline constexpr Mensaje m030{MSG_030, Tipo::GRV};
inline constexpr Mensaje m061{MSG_061, Tipo::GRV};
inline constexpr Mensaje m158{MSG_158, Tipo::GRV};
inline constexpr Mensaje m161{MSG_161, Tipo::AVI};
inline constexpr Mensaje m162{MSG_162, Tipo::AVI};
inline constexpr Mensaje m165{MSG_165, Tipo::GRV};
inline constexpr Mensaje m166{MSG_166, Tipo::GRV};
inline constexpr Mensaje m167{MSG_167, Tipo::GRV};
inline constexpr Mensaje m168{MSG_168, Tipo::GRV};
inline constexpr Mensaje m169{MSG_169, Tipo::GRV};
inline constexpr Mensaje m170{MSG_170, Tipo::GRV};
inline constexpr Mensaje m171{MSG_171, Tipo::GRV};
inline constexpr Mensaje m172{MSG_172, Tipo::GRV};
inline constexpr Mensaje m175{MSG_175, Tipo::GRV};
inline constexpr Mensaje m177{MSG_177, Tipo::GRV};
inline constexpr Mensaje m178{MSG_178, Tipo::AVI};
inline constexpr Mensaje m179{MSG_179, Tipo::AVI};
inline constexpr Mensaje m180{MSG_180, Tipo::AVI};
inline constexpr Mensaje m181{MSG_181, Tipo::AVI};
inline constexpr Mensaje m182{MSG_182, Tipo::GRV};
}  // namespace decl::mensajes

namespace decl::titulos {
// Most of the annual summaries' own checks show their faults under the title
// of the year and period rule.
inline constexpr char kAnual[] = "Validar Ejercicio Modelo Periodo";
inline constexpr char kValidaciones390[] = "booValidaciones390";
inline constexpr char kValidaciones391[] = "booValidaciones391";
inline constexpr char kTamanioImportes[] = "booValidarTamanioImportes";
inline constexpr char kEpigrafeCorrecto[] = "booEpigrafeCorrecto";
// The invoice-series book and the invoice requirements.
inline constexpr char kLibroFacturas[] = "Validar_F_LIBFAC";
inline constexpr char kFacturas[] = "Validar Facturas";
inline constexpr char kSerieRepetida[] = "Serie repetida";
inline constexpr char kExisteFilaFactura[] = "Existe Fila Factura";
inline constexpr char kFilaFactura[] = "Validar Fila Factura";
inline constexpr char kFacturasCorrectas390[] = "booFacturasCorrectas390";
inline constexpr char kFacturasCorrectas391[] = "booFacturasCorrectas391";
}  // namespace decl::titulos
