#include "validation/clsValNIF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

// Everything a caller can learn about one submitted identifier.
struct Resultado {
  // The value as stored, not as typed: " 12345678Z " and "12345678z" both read back as
  // "12345678Z".
  std::string valor;
  bool fmt;
  bool val;
  // Not a verdict by itself. It can be 0 for an invalid value, as with the wrong letter in
  // "12345678A", so val has to be checked too.
  int error;
  bool pf;
  bool pj;
  // The computed letter, not the one submitted: "12345678A" gives "Z". It is filled for persons
  // and entities, but stays empty for number 1.
  std::string letra;
  // Filled for entities only, and empty for those starting with N, which have a control letter but
  // no digit.
  std::string digito;
};

Resultado leer(const clsValNIF& nif) {
  return {nif.strValor(), nif.booFmt_Correcto(), nif.booVal_Correcto(),  nif.intError(),
          nif.booPF(),    nif.booPJ(),           nif.strLetra_Control(), nif.strDigito_Control()};
}

// r is what the validator gave and e what the case expects. All eight fields are compared even
// after a mismatch, so one run shows the whole difference.
void esperar(const Resultado& r, const Resultado& e, const std::string& caso) {
  EXPECT_EQ(r.valor, e.valor) << caso;
  EXPECT_EQ(r.fmt, e.fmt) << caso;
  EXPECT_EQ(r.val, e.val) << caso;
  EXPECT_EQ(r.error, e.error) << caso;
  EXPECT_EQ(r.pf, e.pf) << caso;
  EXPECT_EQ(r.pj, e.pj) << caso;
  EXPECT_EQ(r.letra, e.letra) << caso;
  EXPECT_EQ(r.digito, e.digito) << caso;
}

// The writer is part of a case because the same text can end differently: "W12345674" is an
// invalid person through strValor and a valid entity through strValorCIF.
enum class Escritor { Automatico, NIF, CIF };

void enviar(clsValNIF& nif, Escritor escritor, const std::string& valor) {
  switch (escritor) {
    case Escritor::Automatico: nif.strValor(valor); break;
    case Escritor::NIF: nif.strValorNIF(valor); break;
    case Escritor::CIF: nif.strValorCIF(valor); break;
  }
}

struct Caso {
  Escritor escritor;
  std::string entrada;
  Resultado esperado;
};

// Gives the member's name for failure messages, where the same input may appear under several
// writers.
const char* nombre(Escritor e) {
  return e == Escritor::Automatico ? "strValor" : e == Escritor::NIF ? "strValorNIF" : "strValorCIF";
}

}  // namespace

// A person's letter follows from the remainder of the number divided by 23: 12345678 leaves 14,
// which is "Z", and 1234567 leaves 19, which is "L". For an entity with 1234567, the even places
// add up to 2 + 4 + 6 = 12 and the doubled odd places, digits summed, to 2 + 6 + 1 + 5 = 14; 26
// needs 4 to reach the next ten, so the control is "4" or "D".
TEST(clsValNIF, AceptaYRechazaEnCadaModoDeEscritura) {
  // The automatic writer goes on to the entity analysis only when the person analysis finds the
  // format wrong. "W12345674" is well formed as a person, so it stays an invalid person.
  // "B12345675" fails as a person with 4 and is then a well-formed entity with a wrong control
  // digit, which is why it shows 4 here but 0 through the entity writer.
  const std::vector<Caso> casos = {
      // Persons: number of eight digits and its letter.
      {Escritor::Automatico, "12345678Z", {"12345678Z", true, true, 0, true, false, "Z", ""}},
      {Escritor::Automatico, "12345678z", {"12345678Z", true, true, 0, true, false, "Z", ""}},
      {Escritor::Automatico, " 12345678Z ", {"12345678Z", true, true, 0, true, false, "Z", ""}},
      {Escritor::Automatico, "12345678A", {"12345678A", true, false, 0, true, false, "Z", ""}},
      {Escritor::Automatico, "00000000T", {"00000000T", true, true, 0, true, false, "T", ""}},
      // Number 1 has no letter: well formed, never valid.
      {Escritor::Automatico, "00000001R", {"00000001R", true, false, 0, true, false, "", ""}},
      // Remainder 22 gives the last-but-one letter, "E".
      {Escritor::Automatico, "00000022E", {"00000022E", true, true, 0, true, false, "E", ""}},
      // Foreigners and special persons: the letter takes no part in the number.
      {Escritor::Automatico, "X1234567L", {"X1234567L", true, true, 0, true, false, "L", ""}},
      {Escritor::Automatico, "W1234567L", {"W1234567L", true, true, 0, true, false, "L", ""}},
      {Escritor::Automatico, "W12345674", {"W12345674", true, false, 0, true, false, "L", ""}},
      // Entities: digit or letter, except N, P, Q, S (letter only). A code
      // that fails validation keeps the 4 of the failed person analysis.
      {Escritor::Automatico, "B12345674", {"B12345674", true, true, 0, false, true, "D", "4"}},
      {Escritor::Automatico, "B1234567D", {"B1234567D", true, true, 0, false, true, "D", "4"}},
      {Escritor::Automatico, "B12345675", {"B12345675", true, false, 4, false, true, "D", "4"}},
      {Escritor::Automatico, "P1234567D", {"P1234567D", true, true, 0, false, true, "D", "4"}},
      {Escritor::Automatico, "P12345674", {"P12345674", true, false, 4, false, true, "D", "4"}},
      {Escritor::Automatico, "Q12345674", {"Q12345674", true, false, 4, false, true, "D", "4"}},
      {Escritor::Automatico, "S1234567D", {"S1234567D", true, true, 0, false, true, "D", "4"}},
      {Escritor::Automatico, "N1234567D", {"N1234567D", true, true, 0, false, true, "D", ""}},
      {Escritor::Automatico, "N12345674", {"N12345674", true, false, 4, false, true, "D", ""}},
      // A sum that is a multiple of 10 gives the control digit 0 and "J".
      {Escritor::Automatico, "A00000000", {"A00000000", true, true, 0, false, true, "J", "0"}},
      {Escritor::Automatico, "A0000000J", {"A0000000J", true, true, 0, false, true, "J", "0"}},
      // Both analyses fail: the entity analysis's code stands.
      {Escritor::Automatico, "Z1234567L", {"Z1234567L", false, false, 4, false, false, "", ""}},
      {Escritor::Automatico, "K123456AL", {"K123456AL", false, false, 4, false, false, "", ""}},
      {Escritor::Automatico, "1234A678Z", {"1234A678Z", false, false, 3, false, false, "", ""}},
      {Escritor::Automatico, "A12B45674", {"A12B45674", false, false, 5, false, false, "", ""}},
      {Escritor::Automatico, "1234567", {"1234567", false, false, 2, false, false, "", ""}},
      {Escritor::Automatico, "1234567890", {"1234567890", false, false, 1, false, false, "", ""}},
      // Person mode only.
      {Escritor::NIF, "12345678Z", {"12345678Z", true, true, 0, true, false, "Z", ""}},
      {Escritor::NIF, "K123456AL", {"K123456AL", false, false, 5, false, false, "", ""}},
      {Escritor::NIF, "B12345674", {"B12345674", false, false, 4, false, false, "", ""}},
      {Escritor::NIF, "1234567", {"1234567", false, false, 2, false, false, "", ""}},
      {Escritor::NIF, "W12345674", {"W12345674", true, false, 0, true, false, "L", ""}},
      // Entity mode only.
      {Escritor::CIF, "12345678Z", {"12345678Z", false, false, 3, false, false, "", ""}},
      {Escritor::CIF, "B12345674", {"B12345674", true, true, 0, false, true, "D", "4"}},
      {Escritor::CIF, "B12345675", {"B12345675", true, false, 0, false, true, "D", "4"}},
      {Escritor::CIF, "W12345674", {"W12345674", true, true, 0, false, true, "D", "4"}},
      {Escritor::CIF, "X1234567L", {"X1234567L", false, false, 4, false, false, "", ""}},
      {Escritor::CIF, "B1234567", {"B1234567", false, false, 2, false, false, "", ""}},
  };
  quarnel::test::BoxRecorder cajas;
  for (const Caso& c : casos) {
    // A new object per case is needed because some inputs appear under more than one writer, and a
    // repeated value would keep its earlier result.
    clsValNIF nif;
    enviar(nif, c.escritor, c.entrada);
    esperar(leer(nif), c.esperado, std::string(nombre(c.escritor)) + "('" + c.entrada + "')");
  }
  // Refused identifiers are reported through the code and flags only, without a message box.
  EXPECT_TRUE(cajas.boxes().empty());
}

namespace {

// The category members, person ones first.
struct Miembro {
  // The name stands beside the pointer so that failures and expected lists can use readable text.
  const char* nombre;
  bool (clsValNIF::*leer)() const;
};

// The list is built on the first call and kept for the rest of the run, so returning a reference
// is sound. Its order matters: verdaderos collects names in this order and the expected lists are
// compared element by element.
const std::vector<Miembro>& miembros() {
  static const std::vector<Miembro> todos = {
      {"booPFNormal", &clsValNIF::booPFNormal},
      {"booPFMenorDeEdad", &clsValNIF::booPFMenorDeEdad},
      {"booPFResidenteEnExtranjero", &clsValNIF::booPFResidenteEnExtranjero},
      {"booPFExtranjeroConNie", &clsValNIF::booPFExtranjeroConNie},
      {"booPFExtranjeroConNieNoResidente", &clsValNIF::booPFExtranjeroConNieNoResidente},
      {"booPFExtranjeroSinNie", &clsValNIF::booPFExtranjeroSinNie},
      {"booPFProvisionalQel", &clsValNIF::booPFProvisionalQel},
      {"booPJSociedadAnonima", &clsValNIF::booPJSociedadAnonima},
      {"booPJSociedadLimitada", &clsValNIF::booPJSociedadLimitada},
      {"booPJSociedadColectiva", &clsValNIF::booPJSociedadColectiva},
      {"booPJSociedadComanditaria", &clsValNIF::booPJSociedadComanditaria},
      {"booPJComunidadDeBienes", &clsValNIF::booPJComunidadDeBienes},
      {"booPJSociedadCooperativa", &clsValNIF::booPJSociedadCooperativa},
      {"booPJAsociacion", &clsValNIF::booPJAsociacion},
      {"booPJComunidadDePropietarios", &clsValNIF::booPJComunidadDePropietarios},
      {"booPJEntidadNoResidente", &clsValNIF::booPJEntidadNoResidente},
      {"booPJCorporacionLocal", &clsValNIF::booPJCorporacionLocal},
      {"booPJOrganismoAutonomo", &clsValNIF::booPJOrganismoAutonomo},
      {"booPJOrganoDeLaAdministracion", &clsValNIF::booPJOrganoDeLaAdministracion},
      {"booPJOrganismoEstatalLocal", &clsValNIF::booPJOrganismoEstatalLocal},
      {"booPJProvisionalQel", &clsValNIF::booPJProvisionalQel},
  };
  return todos;
}

// Asking all members, and not just the expected one, makes an extra category fail the test as
// surely as a missing one.
std::vector<std::string> verdaderos(const clsValNIF& nif) {
  std::vector<std::string> nombres;
  for (const Miembro& m : miembros())
    if ((nif.*m.leer)()) nombres.push_back(m.nombre);
  return nombres;
}

}  // namespace

// The category comes from the first character, and a number without a leading letter is the normal
// person. P, Q and S each switch on two members, their own and the one they share. W depends on
// the writer: a person through strValor, an entity through strValorCIF.
TEST(clsValNIF, CadaCategoriaEnciendeSoloSuMiembro) {
  struct CasoCategoria {
    Escritor escritor;
    std::string entrada;
    // The names must be in the order of miembros(), so for P the specific member comes before the
    // shared one.
    std::vector<std::string> esperados;
  };
  const std::vector<CasoCategoria> casos = {
      {Escritor::Automatico, "12345678Z", {"booPFNormal"}},
      {Escritor::Automatico, "K1234567L", {"booPFMenorDeEdad"}},
      {Escritor::Automatico, "L1234567L", {"booPFResidenteEnExtranjero"}},
      {Escritor::Automatico, "X1234567L", {"booPFExtranjeroConNie"}},
      {Escritor::Automatico, "M1234567L", {"booPFExtranjeroConNieNoResidente"}},
      {Escritor::Automatico, "T1234567L", {"booPFExtranjeroSinNie"}},
      {Escritor::Automatico, "W1234567L", {"booPFProvisionalQel"}},
      {Escritor::Automatico, "A12345674", {"booPJSociedadAnonima"}},
      {Escritor::Automatico, "B12345674", {"booPJSociedadLimitada"}},
      {Escritor::Automatico, "C12345674", {"booPJSociedadColectiva"}},
      {Escritor::Automatico, "D12345674", {"booPJSociedadComanditaria"}},
      {Escritor::Automatico, "E12345674", {"booPJComunidadDeBienes"}},
      {Escritor::Automatico, "F12345674", {"booPJSociedadCooperativa"}},
      {Escritor::Automatico, "G12345674", {"booPJAsociacion"}},
      {Escritor::Automatico, "H12345674", {"booPJComunidadDePropietarios"}},
      {Escritor::Automatico, "N1234567D", {"booPJEntidadNoResidente"}},
      {Escritor::Automatico, "P1234567D", {"booPJCorporacionLocal", "booPJOrganismoEstatalLocal"}},
      {Escritor::Automatico, "Q1234567D", {"booPJOrganismoAutonomo", "booPJOrganismoEstatalLocal"}},
      {Escritor::Automatico, "S1234567D", {"booPJOrganoDeLaAdministracion", "booPJOrganismoEstatalLocal"}},
      {Escritor::CIF, "W12345674", {"booPJProvisionalQel"}},
      // A well-formed value that is not valid still tells its category.
      {Escritor::Automatico, "B12345675", {"booPJSociedadLimitada"}},
      {Escritor::Automatico, "X1234567A", {"booPFExtranjeroConNie"}},
      // Not well formed: no category, even when the first letter is one.
      {Escritor::Automatico, "X123456AL", {}},
      {Escritor::Automatico, "B1234567", {}},
      {Escritor::NIF, "B12345674", {}},
  };
  for (const CasoCategoria& c : casos) {
    clsValNIF nif;
    enviar(nif, c.escritor, c.entrada);
    EXPECT_EQ(verdaderos(nif), c.esperados) << nombre(c.escritor) << "('" << c.entrada << "')";
  }
}

// The comparison with the stored value does not consider which writer is used. A caller who wants
// the same text read in another mode has to submit something else in between.
TEST(clsValNIF, ElMismoValorNoSeAnalizaDeNuevoPorNingunEscritor) {
  clsValNIF nif;
  nif.strValorNIF("12345678Z");
  nif.strValorCIF("12345678Z");  // as an entity it would fail with 3
  EXPECT_TRUE(nif.booVal_Correcto());
  EXPECT_TRUE(nif.booPF());
  EXPECT_EQ(nif.intError(), 0);

  // As a person this is refused with 4, though as an entity it is valid, so a second analysis by
  // the automatic writer would show.
  nif.strValorNIF("B12345674");
  ASSERT_EQ(nif.intError(), 4);
  nif.strValor(" b12345674 ");  // the same value once normalised
  EXPECT_EQ(nif.intError(), 4);
  EXPECT_FALSE(nif.booFmt_Correcto());

  nif.strValor("B12345674X");  // a different value is analysed
  EXPECT_EQ(nif.intError(), 1);
  // The ten-character value has replaced the stored one, so this text counts as new, and the
  // automatic writer now finds the entity.
  nif.strValor("B12345674");
  EXPECT_TRUE(nif.booVal_Correcto());
  EXPECT_TRUE(nif.booPJSociedadLimitada());
}

// Zeros go in front of the number and after a leading letter, up to nine characters, or eight when
// there are only digits. "X123P" gets four zeros and becomes "X0000123P"; 123 leaves 8 when
// divided by 23, which is "P". In "B1" the last character counts as the control, so the number is
// all zeros, its control would be 0 or "J", and the 1 is wrong.
TEST(clsValNIF, AutoFormatoRellenaConCerosAntesDeAnalizar) {
  struct CasoRelleno {
    std::string entrada;
    std::string valor;
    bool val;
    int error;
  };
  const std::vector<CasoRelleno> casos = {
      {"1234567", "01234567", false, 2},  // digits only: a number without its letter
      {"1234567L", "01234567L", true, 0},
      {"1234567Z", "01234567Z", false, 0},
      {"X123L", "X0000123L", false, 0},  // 123 gives "P"
      {"x123p", "X0000123P", true, 0},
      {"B1", "B00000001", false, 4},
      {"5", "00000005", false, 2},
      {"123456789", "123456789", false, 0},  // nine characters stay as they are
      {"1234567890", "1234567890", false, 1},
  };
  for (const CasoRelleno& c : casos) {
    clsValNIF nif;
    // The setting has to come before the value, because turning it on does not touch a value
    // already stored.
    nif.booAutoFormato(true);
    nif.strValor(c.entrada);
    EXPECT_EQ(nif.strValor(), c.valor) << c.entrada;
    EXPECT_EQ(nif.booVal_Correcto(), c.val) << c.entrada;
    EXPECT_EQ(nif.intError(), c.error) << c.entrada;
  }

  clsValNIF sinRelleno;
  sinRelleno.strValor("X123P");
  EXPECT_EQ(sinRelleno.strValor(), "X123P");
  EXPECT_EQ(sinRelleno.intError(), 2);
  // The setting acts on the next submission only.
  sinRelleno.booAutoFormato(true);
  EXPECT_TRUE(sinRelleno.booAutoFormato());
  EXPECT_EQ(sinRelleno.strValor(), "X123P");
  // The same text is not skipped as a repeat here: once filled it is "X0000123P", which differs
  // from the stored "X123P".
  sinRelleno.strValor("X123P");
  EXPECT_EQ(sinRelleno.strValor(), "X0000123P");
  EXPECT_TRUE(sinRelleno.booVal_Correcto());
}

// Accept-all mode overrides the verdicts and the code but not the group. A value that neither
// analysis recognises becomes valid while booPF and booPJ both stay false, so callers cannot take
// a valid result as proof of one group or the other.
TEST(clsValNIF, DesconocidoAceptaTodoYReanalizaAlCambiar) {
  clsValNIF nif;
  nif.booAutoFormato(true);
  nif.strValor("ABC");
  // Only the first letter is treated as a prefix, so the six zeros go between "A" and "BC".
  EXPECT_EQ(nif.strValor(), "A000000BC");
  EXPECT_FALSE(nif.booFmt_Correcto());

  // No value is written between this call and the checks, so the switch itself must analyse the
  // stored one.
  nif.booDesconocido(true);
  EXPECT_TRUE(nif.booDesconocido());
  EXPECT_TRUE(nif.booFmt_Correcto());
  EXPECT_TRUE(nif.booVal_Correcto());
  EXPECT_EQ(nif.intError(), 0);
  EXPECT_FALSE(nif.booPF());
  EXPECT_FALSE(nif.booPJ());

  // No zero-filling while every value is accepted.
  nif.strValor("abc");
  // Zero-filling is still switched on at this point; accept-all mode suspends it without clearing
  // the setting.
  EXPECT_EQ(nif.strValor(), "ABC");
  EXPECT_TRUE(nif.booVal_Correcto());
  // Values that the analyses recognise keep their group.
  nif.strValor("12345678A");
  EXPECT_TRUE(nif.booVal_Correcto());
  EXPECT_TRUE(nif.booPF());
  EXPECT_TRUE(nif.booPFNormal());

  // Leaving the mode brings back the real verdict: the letter should be "Z", so the value is well
  // formed but no longer valid.
  nif.booDesconocido(false);
  EXPECT_FALSE(nif.booVal_Correcto());
  EXPECT_TRUE(nif.booFmt_Correcto());
  EXPECT_EQ(nif.strLetra_Control(), "Z");

  // Writing the same setting again changes nothing.
  nif.strValor("ABC");
  ASSERT_EQ(nif.strValor(), "A000000BC");
  nif.booDesconocido(false);
  EXPECT_FALSE(nif.booFmt_Correcto());
}

// The writer that brought the value in is not remembered. Changing the setting analyses the stored
// value as strValor would, and this can move it from entity to person.
TEST(clsValNIF, CambiarDesconocidoReanalizaEnModoAutomatico) {
  clsValNIF nif;
  // W is accepted by both analyses, which makes it suitable here: the group shows which of them
  // ran last.
  nif.strValorCIF("W12345674");
  ASSERT_TRUE(nif.booPJProvisionalQel());
  ASSERT_TRUE(nif.booVal_Correcto());

  nif.booDesconocido(true);  // analysed again as a person first
  EXPECT_TRUE(nif.booPF());
  EXPECT_FALSE(nif.booPJ());
  EXPECT_TRUE(nif.booPFProvisionalQel());
  EXPECT_TRUE(nif.booVal_Correcto());

  // Switching back does not restore the entity reading; the value stays a person and now fails on
  // its last character.
  nif.booDesconocido(false);
  EXPECT_TRUE(nif.booPF());
  EXPECT_FALSE(nif.booVal_Correcto());  // as a person it must end in "L"
}

// An empty value clears the result and is not reported as an error: the code goes back to 0 and
// the group, category and control characters go with it.
TEST(clsValNIF, LaCadenaVaciaVaciaElValidador) {
  // Text made only of blanks is tested beside the empty one because trimming reduces it to the
  // same thing.
  for (const std::string vacio : {"", "   "}) {
    clsValNIF nif;
    nif.strValor("B12345675");
    // The object must hold a code and a category first, otherwise the checks after clearing would
    // pass on an untouched object.
    ASSERT_EQ(nif.intError(), 4);
    nif.strValor(vacio);
    esperar(leer(nif), {"", false, false, 0, false, false, "", ""}, "'" + vacio + "'");
    EXPECT_TRUE(verdaderos(nif).empty());

    // Even in accept-all mode an empty value is no value.
    nif.booDesconocido(true);
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_FALSE(nif.booVal_Correcto());

    // The previous value can be submitted again and is analysed anew.
    nif.booDesconocido(false);
    // This is the text submitted before clearing. If the old value were still remembered it would
    // be skipped as a repeat and the code would remain 0.
    nif.strValor("B12345675");
    EXPECT_EQ(nif.intError(), 4);
    EXPECT_TRUE(nif.booFmt_Correcto());
  }
}
