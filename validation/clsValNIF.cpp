/*
 * Checks nine-character Spanish tax codes of persons and entities by working out the control
 * character again and comparing it with the last one. The three text setters lead to
 * Asignar_Valor, which normalises the text, stores it in the clsValidacion object and, if that
 * reports a change, runs Reiniciar_Resultados, Analizar and Validar in that order. Analizar
 * settles the form and works out the expected control characters, which Validar then compares. The
 * text, the error code and the two verdict flags live in clsValidacion; kind, category and control
 * characters are members here, and their readers hold them back until the format flag is set.
 */
#include "validation/clsValNIF.h"

#include <string_view>

#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "validation/clsValidacion.h"

namespace {

// '0' stands for any leading digit, see AnalizarComoNif. W is in both category lists, so the
// letter alone does not tell a person from an entity.
constexpr std::string_view kCategoriasPersona = "0KLXTMW";
constexpr std::string_view kCategoriasEntidad = "ABCDEFGHNPQSW";
// Letter of the national identity number by the remainder of the number
// divided by 23: position r (1-based) for remainder r, the last one for 0.
constexpr std::string_view kLetrasNif = "RWAGMYFPDXBNJZSQVHLCKET";
// Control letter of an entity code by its control digit 0 to 9.
constexpr std::string_view kLetrasCif = "JABCDEFGHI";
// Entity categories whose codes must end in the control letter.
constexpr std::string_view kCategoriasSoloLetra = "PQS";
constexpr std::size_t kLongitud = 9;

bool contiene(std::string_view lista, char c) { return lista.find(c) != std::string_view::npos; }

bool todoDigitos(std::string_view s) {
  for (char c : s)
    if (!rt::IsDigit(c)) return false;
  return true;
}

}  // namespace

clsValNIF::clsValNIF() : m_Validacion(std::make_unique<clsValidacion>()) {}

// Defined here, where clsValidacion is a complete type, because the owning pointer must be able to
// delete it.
clsValNIF::~clsValNIF() = default;

// --- Submission -------------------------------------------------------------

void clsValNIF::strValor(const std::string& p_strValor) { Asignar_Valor(p_strValor, Modo::Automatico); }

void clsValNIF::strValorNIF(const std::string& p_strValor) { Asignar_Valor(p_strValor, Modo::Persona); }

void clsValNIF::strValorCIF(const std::string& p_strValor) { Asignar_Valor(p_strValor, Modo::Entidad); }

void clsValNIF::Asignar_Valor(const std::string& p_strValor, Modo p_Modo) {
  PasoConTrampa(*m_Validacion, "[ValNif] Asignar_Valor", kCodigoDelFallo, [&] {
    std::string valor = rt::UCase(rt::Trim(p_strValor));
    // Only a short, non-empty text is padded: front() and back() need a character, and the size
    // limit keeps the subtractions below from wrapping around.
    if (!m_booDesconocido && m_booAutoFormato && !valor.empty() && valor.size() < kLongitud) {
      const bool primeroDigito = rt::IsDigit(valor.front());
      const bool ultimoDigito = rt::IsDigit(valor.back());
      if (primeroDigito && ultimoDigito) {
        // A number without its letter: eight digits.
        valor.insert(0, kLongitud - 1 - valor.size(), '0');
      } else if (primeroDigito) {
        // Ends in a letter: "1234S" becomes "00001234S".
        valor.insert(0, kLongitud - valor.size(), '0');
      } else {
        // Starts with a category letter, so the zeros go in after it: "B123" becomes "B00000123".
        valor.insert(1, kLongitud - valor.size(), '0');
      }
    }
    // The normalised text is what is stored, so strValor() gives back the padded, upper-case form
    // and not the text as typed.
    m_Validacion->strValor(valor);
    if (m_Validacion->booValor_Iniciado() && m_Validacion->booValor_Cambiado()) {
      // Must come before the analysis, which fills only the results it reaches; a letter or digit
      // left from the previous text would otherwise be compared with the new one.
      Reiniciar_Resultados();
      if (Analizar(p_Modo)) Validar(p_Modo);
      m_Validacion->booValor_Cambiado(false);
    }
  });
}

void clsValNIF::Reiniciar_Resultados() {
  m_booPF = false;
  m_booPJ = false;
  m_strLetra_Control.clear();
  m_strDigito_Control.clear();
  m_GrupoCategoria = Grupo::Ninguno;
  m_chrCategoria = '\0';
}

// --- Analysis ---------------------------------------------------------------

bool clsValNIF::Analizar(Modo p_Modo) {
  bool formato = false;
  const bool sinFallo = PasoConTrampa(*m_Validacion, "[ValNif] Analizar", kCodigoDelFallo, [&] {
    if (!m_Validacion->booValor_Iniciado()) return;
    // The person form is tried first. In automatic mode a W code with seven digits is therefore
    // taken as a person; only strValorCIF reads it as an entity.
    if (p_Modo != Modo::Entidad && AnalizarComoNif()) {
      m_Validacion->booFormato_Correcto(true);
      m_booPF = true;
    } else if (p_Modo != Modo::Persona && AnalizarComoCif()) {
      m_Validacion->booFormato_Correcto(true);
      m_booPJ = true;
    }
    // An unknown code counts as well formed even when neither reading matched; booPF and booPJ
    // then both stay false.
    if (m_booDesconocido) m_Validacion->booFormato_Correcto(true);
    formato = m_Validacion->booFormato_Correcto();
  });
  return sinFallo && formato;
}

bool clsValNIF::AnalizarComoNif() {
  bool correcto = false;
  const bool sinFallo = PasoConTrampa(*m_Validacion, "[ValNif] AnalizarComoNif", kCodigoDelFallo, [&] {
    const std::string valor = m_Validacion->strValor();
    // The returns in this block leave only the lambda: the error code is set, correcto stays false
    // and the method reports failure.
    if (valor.size() > kLongitud) return m_Validacion->intError(1);
    if (valor.size() < kLongitud) return m_Validacion->intError(2);

    const char categoria = rt::IsDigit(valor.front()) ? '0' : valor.front();
    if (!contiene(kCategoriasPersona, categoria)) return m_Validacion->intError(4);
    m_GrupoCategoria = Grupo::Personas;
    m_chrCategoria = categoria;

    // The number: eight digits, or seven after a category letter, which
    // takes no part in it.
    const std::string_view cifras =
        categoria == '0' ? std::string_view(valor).substr(0, 8) : std::string_view(valor).substr(1, 7);
    // The ninth character is not looked at here. A wrong one still gives a correct format and
    // fails later in Validar.
    if (!todoDigitos(cifras)) return m_Validacion->intError(5);

    // At most eight digits, so the number fits in 32 bits.
    std::int32_t numero = 0;
    for (char c : cifras) numero = numero * 10 + (c - '0');
    // Number 1 gets no control letter. The empty text never equals the last character, so such a
    // code is well formed but not valid, unless booDesconocido is set.
    if (numero != 1) {
      const std::int32_t resto = numero % 23;
      // 12345678 leaves remainder 14, which picks index 13, 'Z'.
      m_strLetra_Control = std::string(1, kLetrasNif[resto == 0 ? 22 : resto - 1]);
    }
    correcto = true;
  });
  return sinFallo && correcto;
}

bool clsValNIF::AnalizarComoCif() {
  bool correcto = false;
  const bool sinFallo = PasoConTrampa(*m_Validacion, "[ValNif] AnalizarComoCif", kCodigoDelFallo, [&] {
    const std::string valor = m_Validacion->strValor();
    if (valor.size() > kLongitud) return m_Validacion->intError(1);
    if (valor.size() < kLongitud) return m_Validacion->intError(2);
    if (rt::IsDigit(valor.front())) return m_Validacion->intError(3);
    if (!contiene(kCategoriasEntidad, valor.front())) return m_Validacion->intError(4);
    m_GrupoCategoria = Grupo::Entidades;
    m_chrCategoria = valor.front();

    const std::string_view cifras = std::string_view(valor).substr(1, 7);
    if (!todoDigitos(cifras)) return m_Validacion->intError(5);

    // Digits 2, 4 and 6 count as they are; digits 1, 3, 5 and 7 by the sum
    // of the decimal digits of their double.
    int suma = 0;
    // The index starts at 0, so odd indexes are the digits 2, 4 and 6. For 1234567 they add 12,
    // and the others add 2 + 6 + 1 + 5 = 14, in all 26.
    for (std::size_t i = 0; i < cifras.size(); ++i) {
      const int d = cifras[i] - '0';
      if (i % 2 == 1) {
        suma += d;
      } else {
        const int doble = 2 * d;
        suma += doble / 10 + doble % 10;
      }
    }
    // A sum of 26 gives 4, letter 'D'. The outer remainder turns the 10 of a sum such as 30 into
    // 0.
    const int digito = (10 - suma % 10) % 10;
    // For N the digit stays empty, so only the letter can match in Validar.
    if (valor.front() != 'N') m_strDigito_Control = std::string(1, static_cast<char>('0' + digito));
    m_strLetra_Control = std::string(1, kLetrasCif[static_cast<std::size_t>(digito)]);
    correcto = true;
  });
  return sinFallo && correcto;
}

// --- Validation -------------------------------------------------------------

bool clsValNIF::Validar(Modo p_Modo) {
  PasoConTrampa(*m_Validacion, "[ValNif] Validar", kCodigoDelFallo, [&] {
    if (!m_Validacion->booFormato_Correcto()) return;
    const std::string valor = m_Validacion->strValor();
    const std::string ultimo(1, valor.back());
    bool valido = false;
    if (p_Modo != Modo::Entidad && m_booPF) valido = ultimo == m_strLetra_Control;
    if (p_Modo != Modo::Persona && m_booPJ) {
      // P, Q and S do have a control digit, which strDigito_Control() returns, but a code ending
      // in it is refused here; the other entities may end in either character.
      if (ultimo == m_strDigito_Control && !contiene(kCategoriasSoloLetra, m_chrCategoria))
        valido = true;
      else
        valido = ultimo == m_strLetra_Control;
    }
    if (m_booDesconocido) valido = true;
    if (valido) m_Validacion->booValor_Correcto(true);
  });
  return m_Validacion->booValor_Correcto();
}

// --- Settings ---------------------------------------------------------------

bool clsValNIF::booDesconocido() const { return m_booDesconocido; }

void clsValNIF::booDesconocido(bool p_booDesconocido) {
  rt::Trap trap("Let_booDesconocido", rt::Trap::Box::Silent);
  trap([&] {
    if (p_booDesconocido == m_booDesconocido) return;
    m_booDesconocido = p_booDesconocido;
    if (m_Validacion->booValor_Iniciado()) {
      // Asignar_Valor analyses only a text marked as changed, and the text held is the same one.
      // It goes through the automatic mode, whichever setter brought it in.
      m_Validacion->booValor_Cambiado(true);
      Asignar_Valor(m_Validacion->strValor(), Modo::Automatico);
    }
  });
}

bool clsValNIF::booAutoFormato() const { return m_booAutoFormato; }

// Acts on later assignments only; the text already held is not padded again.
void clsValNIF::booAutoFormato(bool p_booAutoFormato) { m_booAutoFormato = p_booAutoFormato; }

// --- Results ----------------------------------------------------------------

std::int16_t clsValNIF::intError() const { return m_Validacion->intError(); }

std::string clsValNIF::strValor() const { return m_Validacion->strValor(); }

bool clsValNIF::booVal_Correcto() const { return m_Validacion->booValor_Correcto(); }

bool clsValNIF::booFmt_Correcto() const { return m_Validacion->booFormato_Correcto(); }

// The member is set only after a full match of the person form, so an unknown code that matched
// nothing gives false here.
bool clsValNIF::booPF() const { return m_Validacion->booFormato_Correcto() && m_booPF; }

bool clsValNIF::booPJ() const { return m_Validacion->booFormato_Correcto() && m_booPJ; }

std::string clsValNIF::strLetra_Control() const {
  return m_Validacion->booFormato_Correcto() ? m_strLetra_Control : std::string();
}

std::string clsValNIF::strDigito_Control() const {
  return m_Validacion->booFormato_Correcto() ? m_strDigito_Control : std::string();
}

// The group is compared as well as the letter, which keeps a person's W apart from an entity's W.
bool clsValNIF::booCategoria(Grupo p_Grupo, char p_chrLetra) const {
  const bool reconocido = p_Grupo == Grupo::Personas ? booPF() : booPJ();
  return reconocido && m_GrupoCategoria == p_Grupo && m_chrCategoria == p_chrLetra;
}

// '0' is the category stored for any code that starts with a digit, so "12345678Z" answers True
// here.
bool clsValNIF::booPFNormal() const { return booCategoria(Grupo::Personas, '0'); }
bool clsValNIF::booPFMenorDeEdad() const { return booCategoria(Grupo::Personas, 'K'); }
bool clsValNIF::booPFResidenteEnExtranjero() const { return booCategoria(Grupo::Personas, 'L'); }
bool clsValNIF::booPFExtranjeroConNie() const { return booCategoria(Grupo::Personas, 'X'); }
bool clsValNIF::booPFExtranjeroConNieNoResidente() const { return booCategoria(Grupo::Personas, 'M'); }
bool clsValNIF::booPFExtranjeroSinNie() const { return booCategoria(Grupo::Personas, 'T'); }
bool clsValNIF::booPFProvisionalQel() const { return booCategoria(Grupo::Personas, 'W'); }

bool clsValNIF::booPJSociedadAnonima() const { return booCategoria(Grupo::Entidades, 'A'); }
bool clsValNIF::booPJSociedadLimitada() const { return booCategoria(Grupo::Entidades, 'B'); }
bool clsValNIF::booPJSociedadColectiva() const { return booCategoria(Grupo::Entidades, 'C'); }
bool clsValNIF::booPJSociedadComanditaria() const { return booCategoria(Grupo::Entidades, 'D'); }
bool clsValNIF::booPJComunidadDeBienes() const { return booCategoria(Grupo::Entidades, 'E'); }
bool clsValNIF::booPJSociedadCooperativa() const { return booCategoria(Grupo::Entidades, 'F'); }
bool clsValNIF::booPJAsociacion() const { return booCategoria(Grupo::Entidades, 'G'); }
bool clsValNIF::booPJComunidadDePropietarios() const { return booCategoria(Grupo::Entidades, 'H'); }
bool clsValNIF::booPJEntidadNoResidente() const { return booCategoria(Grupo::Entidades, 'N'); }
bool clsValNIF::booPJCorporacionLocal() const { return booCategoria(Grupo::Entidades, 'P'); }
bool clsValNIF::booPJOrganismoAutonomo() const { return booCategoria(Grupo::Entidades, 'Q'); }
bool clsValNIF::booPJOrganoDeLaAdministracion() const { return booCategoria(Grupo::Entidades, 'S'); }
bool clsValNIF::booPJProvisionalQel() const { return booCategoria(Grupo::Entidades, 'W'); }

bool clsValNIF::booPJOrganismoEstatalLocal() const {
  return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}
