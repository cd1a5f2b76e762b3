// Model 310 through its contract: the frame's stops, the declarant rules,
// year, model and period, the variable code and the internet-filing rule.
#include "declarations/clsDeclaracion310.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "declarations/Modelos.h"
#include "tests/declarations/Entorno310.h"

namespace modelo310_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Modelo310 = Entorno310;

// The cast checks the concrete class, since a table row that created another model's declaration
// would still return a non-null pointer.
TEST_F(Modelo310, LaTablaDeModelosCreaLaClase) {
  auto creado = modelos::CrearDeclaracion("310");
  ASSERT_NE(creado, nullptr);
  EXPECT_NE(dynamic_cast<clsDeclaracion310*>(creado.get()), nullptr);
}

// ElementsAre checks order as well as content. The list for `ordenPartidas` holds the same nine
// objects as `objetos`, with DECLARACION moved to the front.
TEST_F(Modelo310, ListasDeObjetos) {
  const auto& d = clsDeclaracion310::Descripcion();
  EXPECT_EQ(d.objetoPropio, "DEC_310");
  EXPECT_THAT(d.objetos, ElementsAre("DEC_300", "DEC_310", "DEC_331", "DEC_390", "DECLARACION", "DECLARANTE",
                                     "INTERNET", "OTROS", "FACTURAS"));
  EXPECT_EQ(d.ordenFIC, d.objetos);
  EXPECT_THAT(d.ordenPartidas, ElementsAre("DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390", "DECLARANTE",
                                           "INTERNET", "OTROS", "FACTURAS"));
  // The rule numbers noted in the test that runs every rule count positions in this list, so
  // adding or removing a rule affects both tests.
  EXPECT_EQ(d.reglas.size(), 14u);
}

// The other tests change this return and read the entries as the effect of their change, which
// holds only while the unchanged return gives none.
TEST_F(Modelo310, UnaDeclaracionCorrectaNoDaNingunaEntrada) {
  EXPECT_TRUE(Validar());
  EXPECT_THAT(Codigos(), IsEmpty());
  EXPECT_TRUE(cajas.shown().empty());
}

// ---- The frame's stops -----------------------------------------------------

TEST_F(Modelo310, EnInternetLaReglaDeInternetVaAntesQueElDeclarante) {
  // Three errors are planted, and 174 alone comes out. The internet rule therefore ends the
  // validation before the mandatory data (095) and the year (004) are looked at.
  Modo(true);
  Poner("INT_DEMORA_1", "0.01");
  Poner("DECLARANTE", "NIF", "");  // mandatory data of the declarant
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2004});
  EXPECT_FALSE(Validar());
  EXPECT_THAT(Codigos(), ElementsAre("174 GRV"));
  const Entrada e = Entradas().at(0);
  EXPECT_EQ(e.numero, 7);
  EXPECT_EQ(e.referencia, "REF-310");
}

TEST_F(Modelo310, EnPapelLaReglaDeInternetNoCorre) {
  Poner("INT_DEMORA_1", "5");
  EXPECT_TRUE(Validar());
  EXPECT_THAT(Codigos(), IsEmpty());
}

// A non-zero INT_DEMORA_1 is reported whatever the code; INT_DEMORA_2 counts only with code 1 or
// 4. The code is compared untrimmed here, so " 4" with an amount of 3 gives nothing.
TEST_F(Modelo310, ReglaDeInternet) {
  struct Caso {
    const char* demora1;
    const char* codigo;
    const char* demora2;
    bool informa;
  };
  for (const Caso& c : std::vector<Caso>{{"0.01", "", "0", true},
                                         {"0", "4", "3", true},
                                         {"0", "1", "3", true},
                                         {"0", " 4", "3", false},
                                         {"0", "2", "3", false},
                                         {"0", "4", "0", false},
                                         {"2", "1", "3", true}}) {
    SCOPED_TRACE(std::string(c.demora1) + "|" + c.codigo + "|" + c.demora2);
    // The rows share one fixture. Entries of the previous row would otherwise be counted again,
    // and for the same reason each row sets all of its fields.
    errores->Clear();
    Modo(true);
    Poner("INT_DEMORA_1", c.demora1);
    Poner("COD_VAR", std::string(c.codigo));
    Poner("INT_DEMORA_2", c.demora2);
    Poner("DECLARACION", "COMPLEM", true);  // no "377" for codes 2 and 3
    Validar();
    // Reported once, even when both conditions hold.
    EXPECT_EQ(Codigos({"174"}), c.informa ? std::vector<std::string>{"174 GRV"} : std::vector<std::string>{});
  }
}

// The mandatory check gathers all its findings before it stops: both empty fields give a 095, told
// apart by their detail. The province and year rules are never reached.
TEST_F(Modelo310, SinDatosObligatoriosDelDeclaranteNadaMasCorre) {
  Poner("DECLARANTE", "NIF", "");
  Poner("DECLARANTE", "NOMBRE", "");
  Poner("DECLARANTE", "PROVINCIA", "");                   // would be "164"
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2004});  // would be "004"
  EXPECT_FALSE(Validar());
  EXPECT_THAT(Codigos(), ElementsAre("095 GRV", "095 GRV"));
  EXPECT_THAT(Detalles(), ElementsAre("NIF del declarante", "Apellidos y nombre o razón social del declarante"));
}

// The mandatory data are present this time, so the stop comes one step later, at the declarant's
// own rules, and the wrong year stays unreported.
TEST_F(Modelo310, UnDeclaranteQueFallaParaLaValidacion) {
  Poner("DECLARANTE", "PROVINCIA", "SORIA");
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2004});
  EXPECT_FALSE(Validar());
  EXPECT_THAT(Codigos(), ElementsAre("164 GRV"));
}

// The check for negative amounts is the last stop before the fourteen rules. Its detail is built
// from the property: MODULO_1_1 is reported as activity 1, module 1.
TEST_F(Modelo310, UnImporteNegativoDelModeloParaLasCatorceReglas) {
  Poner("MODULO_1_1", "-1");
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2004});
  Poner("RES_COMPENSAR", "5");  // would be "074" and "100"
  EXPECT_FALSE(Validar());
  EXPECT_THAT(Codigos(), ElementsAre("136 GRV"));
  EXPECT_THAT(Detalles(), ElementsAre("Actividad 1: módulo 1"));
}

// Past the stops, a failing rule does not hold back the next one. The numbers beside the values
// are positions in the rule list.
TEST_F(Modelo310, PasadasLasComprobacionesGeneralesCorrenTodasLasReglas) {
  Poner("DECLARACION", "EJERCICIO", std::int32_t{2001});  // 1
  Poner("DECLARANTE", "CODENT", "2095");                  // 2: bank account without control digits
  Poner("DECLARANTE", "NUMCTA", "0123456789");
  PonerTexto("EPIGRAFE_2", "ABC");  // 3
  Poner("INGR_TRIM_1", "10");       // 4: no description
  Poner("TOT_INGR_CTA", "0");       // 5, 6
  Poner("RES_REG_SIMPL", "0");      // 7
  Poner("BASE_IMP", "100");         // 8
  // The quota has the opposite sign to what a base of 100 at rate 16 gives, which is 16.
  Poner("CUOTA_IVA_DEV", "-16");
  Poner("TIPO", "16");
  Poner("RES_COMPENSAR", "50");  // 10, 12
  PonerTexto("COD_VAR", "2");    // 14
  EXPECT_FALSE(Validar());
  // Entries come in the order of the rules, so reordering the rules breaks this list even if the
  // findings stay the same. Eight of the twelve are errors, hence the false result.
  EXPECT_THAT(Codigos(), ElementsAre("004 GRV", "025 GRV", "029 GRV", "062 GRV", "063 AVI", "065 AVI", "068 AVI",
                                     "070 GRV", "073 AVI", "074 GRV", "100 GRV", "377 GRV"));
}

// A module of 15.5 units gives a warning and nothing else, so the entry is recorded and Validar
// still returns true.
TEST_F(Modelo310, SoloAvisosNoHacenFallar) {
  Poner("MODULO_1_1", "15.5");
  EXPECT_TRUE(Validar());
  EXPECT_THAT(Codigos(), ElementsAre("056 AVI"));
}

// ---- Declarant -------------------------------------------------------------

TEST_F(Modelo310, IdentificacionDelDeclarante) {
  struct Caso {
    const char* nif;
    const char* nombre;
    const char* provincia;
    std::vector<std::string> codigos;
  };
  // Names are split at blanks and commas, and empty pieces do not count: " , ,, " has no words.
  // The NIF decides how many are needed: "GARCIA LOPEZ" is too short for 12345678Z, "SMITH JOHN"
  // is enough for X1234567L, and one word does for B95123451. The province ignores case and outer
  // blanks but not a final period. The last row shows that these rules do not stop one another.
  const std::vector<Caso> casos{
      {"12345678Z", "GARCIA LOPEZ", "TOLMERA", {"012 GRV"}},
      {"12345678Z", "GARCIA,LOPEZ,MARIA", "TOLMERA", {}},
      {"12345678Z", " , ,, ", "TOLMERA", {"012 GRV"}},
      {"X1234567L", "SMITH", "TOLMERA", {"013 GRV"}},
      {"X1234567L", "SMITH JOHN", "TOLMERA", {}},
      {"B95123451", "TALLERES", "TOLMERA", {}},
      {"12345678A", "GARCIA LOPEZ MARIA", "TOLMERA", {"010 GRV"}},
      {"12345678A", "GARCIA", "tolmera", {"010 GRV", "012 GRV"}},
      {"12345678Z", "GARCIA LOPEZ MARIA", "  tolmera  ", {}},
      {"12345678Z", "GARCIA LOPEZ MARIA", "Tolmeria", {}},
      {"12345678Z", "GARCIA LOPEZ MARIA", "TOLMERA.", {"164 GRV"}},
      {"12345678Z", "GARCIA LOPEZ MARIA", "", {"164 GRV"}},
      {"12345678A", "GARCIA", "", {"010 GRV", "012 GRV", "164 GRV"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nif) + "|" + c.nombre + "|" + c.provincia);
    errores->Clear();
    Poner("DECLARANTE", "NIF", std::string(c.nif));
    Poner("DECLARANTE", "NOMBRE", std::string(c.nombre));
    Poner("DECLARANTE", "PROVINCIA", std::string(c.provincia));
    // The declarant step is called directly, so no later rule can add codes. The codes in this
    // table are all errors, so the result is true exactly when the list is empty.
    EXPECT_EQ(ValidarDeclarante(), c.codigos.empty());
    EXPECT_EQ(Codigos(), c.codigos);
  }
}

// The number is wrong in upper case too, as 12345678A in the table above shows, so the code proves
// nothing about case. The detail does: it must keep the lower-case letter that was read.
TEST_F(Modelo310, ElNifNoValidoSeInformaComoSeLeyo) {
  Poner("DECLARANTE", "NIF", "12345678a");
  Validar();
  ASSERT_THAT(Codigos(), ElementsAre("010 GRV"));
  EXPECT_THAT(Detalles(), ElementsAre("12345678a"));
}

// ---- Year, model and period; variable code ---------------------------------

TEST_F(Modelo310, EjercicioModeloYPeriodo) {
  struct Caso {
    std::int32_t ejercicio;
    const char* modelo;
    const char* periodo;
    std::vector<std::string> codigos;
  };
  // Years 2002 and 2003 pass and their neighbours fail. The period is trimmed, so " 2 " passes,
  // but it is not read as a number, so "01" fails. The model is not trimmed: " 310" is refused.
  // The last row gets all three codes, one from each check.
  const std::vector<Caso> casos{
      {2002, "310", "3", {}},
      {2003, "310", " 2 ", {}},
      {2001, "310", "1", {"004 GRV"}},
      {2004, "310", "1", {"004 GRV"}},
      {2003, " 310", "1", {"005 GRV"}},
      {2003, "300", "1", {"005 GRV"}},
      {2003, "310", "4", {"006 GRV"}},
      {2003, "310", "01", {"006 GRV"}},
      {2003, "310", "", {"006 GRV"}},
      {2003, "310", "E", {"006 GRV"}},
      {2004, "31", "0", {"004 GRV", "005 GRV", "006 GRV"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ejercicio) + "|" + c.modelo + "|" + c.periodo);
    errores->Clear();
    Poner("DECLARACION", "EJERCICIO", c.ejercicio);
    Poner("DECLARACION", "MODELO", std::string(c.modelo));
    Poner("DECLARACION", "PERIODO", std::string(c.periodo));
    EXPECT_EQ(ValidarDeclaracion(), c.codigos.empty());
    EXPECT_EQ(Codigos(), c.codigos);
  }
}

// Codes 2 and 3 need the complementary mark. This rule trims the code, so " 3 " is reported,
// unlike the internet rule, which takes it as written.
TEST_F(Modelo310, CodigoVariable) {
  struct Caso {
    const char* codigo;
    bool complementaria;
    bool informa;
  };
  for (const Caso& c : std::vector<Caso>{{" 3 ", false, true},
                                         {"2", false, true},
                                         {"3", true, false},
                                         {"1", false, false},
                                         {"4", false, false},
                                         {"", false, false}}) {
    SCOPED_TRACE(c.codigo);
    errores->Clear();
    Poner("COD_VAR", std::string(c.codigo));
    Poner("DECLARACION", "COMPLEM", c.complementaria);
    ValidarDeclaracion();
    // Filtering by 377 keeps the row independent of entries that other rules may add.
    EXPECT_EQ(Codigos({"377"}), c.informa ? std::vector<std::string>{"377 GRV"} : std::vector<std::string>{});
  }
}

// ---- Faults ------------------------------------------------------------------

TEST_F(Modelo310, SinElObjetoDelModeloLaDeclaracionFallaConSuCaja) {
  // A missing object is a fault, not a finding: the validation returns false, shows one box and
  // leaves the list of entries empty.
  declaracion->Remove("DEC_310");
  EXPECT_FALSE(Validar());
  EXPECT_THAT(Codigos(), IsEmpty());
  EXPECT_THAT(cajas.titles(), ElementsAre("Validar Declaración"));
}

TEST_F(Modelo310, UnFalloDentroDeUnaReglaLaHaceFallarYLasDemasCorren) {
  // Without the declarant the bank rule faults; the rules after it still
  // run and report.
  PonerTexto("COD_VAR", "2");
  // ValidarDeclaracion is called directly because the full validation looks at the declarant first
  // and would not get as far as the bank rule.
  declaracion->Remove("DECLARANTE");
  EXPECT_FALSE(ValidarDeclaracion());
  ASSERT_FALSE(Codigos().empty());
  // 377 belongs to the last of the fourteen rules, so finding it at the end shows that the run
  // went through to the end after the fault.
  EXPECT_EQ(Codigos().back(), "377 GRV");
  EXPECT_THAT(cajas.titles(), ::testing::Contains("Validar Datos Domiciliación Bancaria"));
}

}  // namespace
}  // namespace modelo310_test
