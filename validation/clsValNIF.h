// Validator of Spanish tax identifiers of nine characters: the identifiers of
// persons (national identity number with its control letter, foreigner's
// number and the special person categories) and the tax codes of entities
// (with their control digit or letter), the provisional "W" identifiers
// included.
//
// A value is analysed and validated as soon as it is written. The three
// writers differ in what they try: strValor a person's identifier first and
// an entity's tax code next, strValorNIF a person's identifier only,
// strValorCIF an entity's tax code only. Writing the value already held (by
// any writer) changes nothing; writing "" empties the validator.
//
// intError after a submission:
//   1  more than 9 characters        2  fewer than 9 characters
//   3  an entity code that begins with a digit
//   4  the first character is no category letter of the group analysed
//   5  a character that should be a digit of the number is not one
//   other  the number of a run-time fault met while analysing (shown in a
//          box "[number]:description" titled with the operation)
// A well-formed identifier with the wrong control character is not valid and
// has no code of its own: intError keeps what the analyses left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

class clsValidacion;

class QUARNEL_API clsValNIF : public rt::Object {
 public:
  clsValNIF();
  ~clsValNIF() override;

  // Category of a person's identifier (first character; a digit counts as
  // "0"). Each reads true only for a well-formed person's identifier.
  bool booPFNormal() const;                       // "0": first character a digit
  bool booPFMenorDeEdad() const;                  // "K"
  bool booPFResidenteEnExtranjero() const;        // "L"
  bool booPFExtranjeroConNie() const;             // "X"
  bool booPFExtranjeroConNieNoResidente() const;  // "M"
  bool booPFExtranjeroSinNie() const;             // "T"
  bool booPFProvisionalQel() const;               // "W"
  // Category of an entity's tax code. Each reads true only for a well-formed
  // entity code.
  bool booPJSociedadAnonima() const;           // "A"
  bool booPJSociedadLimitada() const;          // "B"
  bool booPJSociedadColectiva() const;         // "C"
  bool booPJSociedadComanditaria() const;      // "D"
  bool booPJComunidadDeBienes() const;         // "E"
  bool booPJSociedadCooperativa() const;       // "F"
  bool booPJAsociacion() const;                // "G"
  bool booPJComunidadDePropietarios() const;   // "H"
  bool booPJEntidadNoResidente() const;        // "N"
  bool booPJCorporacionLocal() const;          // "P"
  bool booPJOrganismoAutonomo() const;         // "Q"
  bool booPJOrganoDeLaAdministracion() const;  // "S"
  bool booPJOrganismoEstatalLocal() const;     // "P", "Q" or "S"
  bool booPJProvisionalQel() const;            // "W"

  // Accept-all mode: every non-empty value is well formed and valid. A
  // change re-analyses the held value (trying a person's identifier first).
  bool booDesconocido() const;
  void booDesconocido(bool p_booDesconocido);

  std::int16_t intError() const;
  // The value held, trimmed and upper-cased (and zero-filled), "" when none.
  std::string strValor() const;
  bool booVal_Correcto() const;

  // When true, a value of 1 to 8 characters is zero-filled before it is
  // analysed: digits only become an 8-digit number, a number with its letter
  // gets zeros in front up to 9 characters, a value that begins with a letter
  // gets zeros after that letter up to 9 characters. Acts on the next
  // submission only.
  bool booAutoFormato() const;
  void booAutoFormato(bool p_booAutoFormato);

  bool booFmt_Correcto() const;
  // Recognised as an entity's tax code (false unless well formed).
  bool booPJ() const;
  // The control letter computed for the held value ("" unless well formed).
  std::string strLetra_Control() const;
  // The control digit computed for an entity code ("" unless well formed,
  // and "" for category "N", whose codes end in the letter).
  std::string strDigito_Control() const;
  // Recognised as a person's identifier (false unless well formed).
  bool booPF() const;

  void strValor(const std::string& p_strValor);
  void strValorNIF(const std::string& p_strValor);
  void strValorCIF(const std::string& p_strValor);

 private:
  enum class Modo { Automatico, Persona, Entidad };
  enum class Grupo { Ninguno, Personas, Entidades };

  void Asignar_Valor(const std::string& p_strValor, Modo p_Modo);
  bool Analizar(Modo p_Modo);
  bool AnalizarComoNif();
  bool AnalizarComoCif();
  bool Validar(Modo p_Modo);
  void Reiniciar_Resultados();
  bool booCategoria(Grupo p_Grupo, char p_chrLetra) const;

  std::unique_ptr<clsValidacion> m_Validacion;
  bool m_booAutoFormato = false;
  bool m_booDesconocido = false;
  bool m_booPF = false;
  bool m_booPJ = false;
  std::string m_strLetra_Control;
  std::string m_strDigito_Control;
  Grupo m_GrupoCategoria = Grupo::Ninguno;
  char m_chrCategoria = '\0';
};
