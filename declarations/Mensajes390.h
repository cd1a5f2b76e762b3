// The message codes of the annual summaries' own rules, each with its type.
#pragma once

#include "declarations/Regla.h"

namespace decl::mensajes {
// Gives each rule-specific message code of the annual summaries a fixed type, which decides
// whether reporting it fails the rule. Regla::informar fails the rule for a GRV entry and leaves
// it passing for an AVI one, so changing a type here changes the results of the rules that report
// it.
inline constexpr Mensaje m158{MSG_158, Tipo::GRV};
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
}  // namespace decl::mensajes
