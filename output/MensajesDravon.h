// The entries and texts that the pipeline and the output steps of a
// declaration report, each code with its type (the rules' own are in
// declarations/Mensajes.h and beside each model's rules).
#pragma once

#include "declarations/Mensajes.h"

namespace salida::mensajes {
using namespace CodigosMensaje;
using decl::Mensaje;
using decl::Tipo;

// Findings of the pipeline and the record checks.
inline constexpr Mensaje m005{MSG_005, Tipo::GRV};  // unknown model
inline constexpr Mensaje m050{MSG_050, Tipo::GRV};  // record check or record load
inline constexpr Mensaje m051{MSG_051, Tipo::GRV};  // R01 is not the first record
inline constexpr Mensaje m124{MSG_124, Tipo::GRV};  // not exactly one R05
inline constexpr Mensaje m159{MSG_159, Tipo::GRV};  // a box number the store does not define (a box)

// Closing entries of a declaration.
inline constexpr Mensaje m098{MSG_098, Tipo::MEN};
inline constexpr Mensaje m099{MSG_099, Tipo::MEN};
inline constexpr Mensaje m111{MSG_111, Tipo::MEN};  // cancelled

// Steps shown in the progress window.
inline constexpr Mensaje m116{MSG_116, Tipo::MEN};
inline constexpr Mensaje m117{MSG_117, Tipo::MEN};
inline constexpr Mensaje m118{MSG_118, Tipo::MEN};
inline constexpr Mensaje m119{MSG_119, Tipo::MEN};
inline constexpr Mensaje m121{MSG_121, Tipo::MEN};
inline constexpr Mensaje m150{MSG_150, Tipo::MEN};
inline constexpr Mensaje m156{MSG_156, Tipo::MEN};

// The end-of-run filing checks and the filing file.
inline constexpr Mensaje m105{MSG_105, Tipo::GRV};  // too many declarations
inline constexpr Mensaje m106{MSG_106, Tipo::GRV};  // file too large
inline constexpr Mensaje m107{MSG_107, Tipo::GRV};  // file not made
inline constexpr Mensaje m108{MSG_108, Tipo::GRV};  // another year
inline constexpr Mensaje m109{MSG_109, Tipo::GRV};  // another period
inline constexpr Mensaje m110{MSG_110, Tipo::GRV};  // a tax identifier twice

// Texts of the forms and the listing.
inline constexpr Mensaje m160{MSG_160, Tipo::MEN};  // in place of the label
inline constexpr Mensaje m380{MSG_380, Tipo::MEN};  // administration copy
inline constexpr Mensaje m381{MSG_381, Tipo::MEN};  // taxpayer copy
inline constexpr Mensaje m387{MSG_387, Tipo::MEN};  // payment without an account

}  // namespace salida::mensajes
