// The internet values of one declaration, on the real object store: result
// type, result amount, payment method and account text for every model, the
// address element, the identification values and what a failure does.
#include <array>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Currency.h"
#include "tests/output/EntornoInternet.h"

using ::testing::Contains;
using ::testing::HasSubstr;

namespace internet_test {
namespace {

class ValoresInternet : public EntornoInternet {
 protected:
  void SetUp() override {
    // The base goes first, so that its environment stands before datos is built with its helper.
    EntornoInternet::SetUp();
    datos = nueva("");
  }

  // The declaration of the model with the amounts of its own object (whole
  // units and cents as a text: "1500.5"), the no-activity flag and an
  // account given as its four parts (none when empty).
  rt::CollectionRef declaracion(const std::string& modelo, const std::string& objeto,
                                const std::map<std::string, std::string>& importes, bool sinActividad = false,
                                const std::vector<std::string>& cuenta = {}) {
    rt::CollectionRef v = nueva(modelo);
    // Amounts go in as Currency, not as text, under the property names of the object given. Models
    // 320 and 330 pass DEC_300 here, so the object name cannot be derived from the model.
    for (const auto& [propiedad, importe] : importes) asignar(v, objeto, propiedad, rt::Currency::parse(importe));
    asignar(v, objeto, "SIN_ACT", sinActividad);
    // The list must be empty or hold four parts in the order CODENT, CODSUC, DIGCON, NUMCTA, since
    // it is indexed without a size check. When it is empty the account properties are not touched.
    if (!cuenta.empty()) {
      asignar(v, "DECLARANTE", "CODENT", cuenta[0]);
      asignar(v, "DECLARANTE", "CODSUC", cuenta[1]);
      asignar(v, "DECLARANTE", "DIGCON", cuenta[2]);
      asignar(v, "DECLARANTE", "NUMCTA", cuenta[3]);
    }
    return v;
  }

  // Writes into both collections, the declaration and the current datos, and returns true only
  // when no step failed. A test that runs several declarations renews datos before each call.
  bool calcular(const rt::CollectionRef& v) { return PruebaSalida::ValoresInternet(dravon, v, datos); }

  // The second target of the step. It receives the result letter, the result and payment texts and
  // the identification values, while the XML_ result code, total, payment code and address element
  // go to the declaration's own INTERNET object.
  rt::CollectionRef datos;
};

const std::vector<std::string> kCuenta{"2095", "0611", "43", "1234567890"};
const char kTextoCuenta[] = "2095-0611-43-1234567890";

struct Caso {
  const char* nombre;
  std::string modelo, objeto;
  std::map<std::string, std::string> importes;
  bool sinActividad;
  bool cuenta;
  std::int32_t rdo;
  // resultado and impTot agree except when there is no amount to show: then resultado is empty and
  // impTot is "0,00".
  std::string tipo, resultado, impTot;
  // 1 is a payment without an account, 2 a payment or refund through the account, and 3 the
  // remaining cases, including a refund without an account.
  std::int32_t fp;
  std::string formaPago;  // "387": the text of that message
};

TEST_F(ValoresInternet, ResultTypeAmountAndPaymentMethodOfEveryModel) {
  const std::vector<Caso> casos{
      // clang-format off
      {"320 a ingresar con cuenta", "320", "DEC_300", {{"TOTAL", "1500.5"}}, false, true, 3, "I", "1.500,50",
       "1.500,50", 2, kTextoCuenta},
      {"320 a ingresar sin cuenta", "320", "DEC_300", {{"TOTAL", "1500.5"}}, false, false, 3, "I", "1.500,50",
       "1.500,50", 1, "387"},
      {"300 a compensar y total", "300", "DEC_300", {{"COMPENSAR", "10"}, {"TOTAL", "20"}, {"RESULTADO", "-10"}},
       false, true, 3, "I", "-10,00", "-10,00", 3, ""},
      {"330 resultado positivo con compensar: el total", "330", "DEC_300",
       {{"COMPENSAR", "10"}, {"TOTAL", "7"}, {"RESULTADO", "5"}}, false, false, 3, "I", "7,00", "7,00", 3, ""},
      {"310 a compensar", "310", "DEC_310", {{"RES_COMPENSAR", "150"}}, false, true, 0, "C", "-150,00", "-150,00", 3,
       // clang-format on
       ""},
      // clang-format off
      {"310 a compensar negativo", "310", "DEC_310", {{"RES_COMPENSAR", "-10"}}, false, false, 0, "C", "", "0,00", 3,
       // clang-format on
       ""},
      {"310 deuda", "310", "DEC_310", {{"TOTAL_DEUDA", "80.25"}}, false, false, 3, "I", "80,25", "80,25", 1, "387"},
      // clang-format off
      {"331 a devolver sin cuenta", "331", "DEC_331", {{"RES_DEV", "75"}}, false, false, 4, "D", "-75,00", "-75,00", 3,
       // clang-format on
       "---------------"},
      // clang-format off
      {"331 a devolver con cuenta", "331", "DEC_331", {{"RES_DEV", "75"}}, false, true, 4, "D", "-75,00", "-75,00", 2,
       // clang-format on
       kTextoCuenta},
      {"331 a compensar", "331", "DEC_331", {{"RES_COMP", "40"}}, false, false, 0, "C", "", "0,00", 3, ""},
      {"300 sin actividad", "300", "DEC_300", {}, true, true, 1, "S", "", "0,00", 3, ""},
      {"300 a cero", "300", "DEC_300", {}, false, false, 2, "Z", "", "0,00", 3, ""},
      // clang-format off
      {"390 a devolver con cuenta", "390", "DEC_390", {{"A_DEV", "300"}, {"RES", "-300"}}, false, true, 4, "D",
       "-300,00", "-300,00", 2, kTextoCuenta},
      {"390 deuda sin cuenta", "390", "DEC_390", {{"TOT_DT", "1234567.891"}, {"RES", "99"}}, false, false, 3, "I",
       "1.234.567,89", "1.234.567,89", 1, "387"},
      {"391 a compensar", "391", "DEC_391", {{"A_COMPENSAR", "12"}, {"RESULTADO", "-12"}}, false, true, 0, "C",
       "-12,00", "-12,00", 3, ""},
      // clang-format on
      {"391 sin actividad", "391", "DEC_391", {}, true, false, 1, "S", "", "0,00", 3, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new target for each row, so that a text left by the row before cannot satisfy a check.
    datos = nueva("");
    const rt::CollectionRef v =
        declaracion(c.modelo, c.objeto, c.importes, c.sinActividad, c.cuenta ? kCuenta : std::vector<std::string>{});
    EXPECT_TRUE(calcular(v));
    EXPECT_EQ(entero(v, "INTERNET", "XML_RDO_XML"), c.rdo);
    EXPECT_EQ(texto(datos, "INTERNET", "TIPO_RESULTADO"), c.tipo);
    EXPECT_EQ(texto(datos, "INTERNET", "RESULTADO"), c.resultado);
    EXPECT_EQ(texto(v, "INTERNET", "XML_IMP_TOT"), c.impTot);
    EXPECT_EQ(entero(v, "INTERNET", "XML_FP_XML"), c.fp);
    EXPECT_EQ(texto(datos, "INTERNET", "FORMA_PAGO"),
              c.formaPago == "387" ? mensajes->strMensaje("387", "MEN", "C") : c.formaPago);
  }
  // No row, not even a refund without an account, may raise a box.
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(ValoresInternet, TheAccountTravelsAsReadAndIsStoredZeroPadded) {
  const rt::CollectionRef v = declaracion("300", "DEC_300", {{"TOTAL", "5"}}, false, {"49", "1", "5", "123"});
  EXPECT_TRUE(calcular(v));
  // The payment text is joined from the parts as they were read, although the declaration holds
  // the padded ones after the same call.
  EXPECT_EQ(texto(datos, "INTERNET", "FORMA_PAGO"), "49-1-5-123");
  // The widths are 4, 4, 2 and 10 digits, so "49" becomes "0049" and "123" becomes "0000000123".
  EXPECT_EQ(texto(v, "DECLARANTE", "CODENT"), "0049");
  EXPECT_EQ(texto(v, "DECLARANTE", "CODSUC"), "0001");
  EXPECT_EQ(texto(v, "DECLARANTE", "DIGCON"), "05");
  EXPECT_EQ(texto(v, "DECLARANTE", "NUMCTA"), "0000000123");
  EXPECT_EQ(entero(v, "INTERNET", "XML_FP_XML"), 2);
}

TEST_F(ValoresInternet, AnAccountOfZerosIsNoAccountAndIsEmptied) {
  const rt::CollectionRef v = declaracion("300", "DEC_300", {{"TOTAL", "5"}}, false, {"0000", "0", "00", ""});
  EXPECT_TRUE(calcular(v));
  // Zeros are cleared rather than padded, and the payment falls back to code 1 with message 387,
  // just as when no account was given.
  for (const char* parte : {"CODENT", "CODSUC", "DIGCON", "NUMCTA"}) EXPECT_EQ(texto(v, "DECLARANTE", parte), "");
  EXPECT_EQ(entero(v, "INTERNET", "XML_FP_XML"), 1);
  EXPECT_EQ(texto(datos, "INTERNET", "FORMA_PAGO"), mensajes->strMensaje("387", "MEN", "C"));
}

TEST_F(ValoresInternet, AnAccountIsThereWhenItsPartsAddUpToMoreThanZero) {
  struct Cuenta {
    std::array<std::string, 4> partes;
    bool hay;
  };
  // The test is on the sum of the four parts. Text such as "ABC" counts as zero, blanks within a
  // number do not spoil it, and 0.5 is already enough. A negative part counts against the rest: -3
  // and 1 add up to -2, so there is no account.
  for (const Cuenta& c : {Cuenta{{"", "", "", " 1 2"}, true}, Cuenta{{"ABC", "0", "00", "0.5"}, true},
                          Cuenta{{"ABC", "", "0", "000"}, false}, Cuenta{{"-3", "1", "", ""}, false}}) {
    const rt::CollectionRef v = declaracion("300", "DEC_300", {}, false, {c.partes.begin(), c.partes.end()});
    // Marker values, so that an array left alone can be told from one filled with empty parts.
    std::array<std::string, 4> leidas{"a", "b", "c", "d"};
    EXPECT_EQ(PruebaSalida::DatosDomiciliacion(dravon, v, leidas), c.hay) << c.partes[0] << c.partes[3];
    // The parts as read when there is an account; untouched otherwise.
    const std::array<std::string, 4> intactas{"a", "b", "c", "d"};
    EXPECT_EQ(leidas, c.hay ? c.partes : intactas);
  }
}

TEST_F(ValoresInternet, AccountPartsAreZeroPaddedWhenTheyAreNumbers) {
  const rt::CollectionRef v = nueva("300");
  // Wider than its width, not a number, empty, a decimal number.
  EXPECT_TRUE(PruebaSalida::FormatearDatosDomiciliacion(dravon, v, {"12345", "AB", "", "7.6"}));
  // The width is a minimum: five digits in a field of four are kept whole, not cut.
  EXPECT_EQ(texto(v, "DECLARANTE", "CODENT"), "12345");
  EXPECT_EQ(texto(v, "DECLARANTE", "CODSUC"), "AB");
  EXPECT_EQ(texto(v, "DECLARANTE", "DIGCON"), "");
  // A decimal is rounded before it is padded, so 7.6 becomes 8 with nine zeros in front.
  EXPECT_EQ(texto(v, "DECLARANTE", "NUMCTA"), "0000000008");
}

TEST_F(ValoresInternet, AddressElementKeepsTheBlanksOfEmptyParts) {
  const rt::CollectionRef v = declaracion("300", "DEC_300", {});
  asignar(v, "DECLARANTE", "LETRA", "B");
  asignar(v, "DECLARANTE", "PISO", "3");
  EXPECT_TRUE(calcular(v));
  // Three parts are joined by single blanks whether or not they are filled: "B", "3" and an empty
  // third part leave the blank at the end.
  EXPECT_EQ(texto(v, "INTERNET", "XML_ELEM"), "B 3 ");
}

TEST_F(ValoresInternet, IdentificationValuesAndOriginCode) {
  struct Origen {
    std::string modelo;
    std::int32_t ejercicio;
    std::string origen;
  };
  // The origin code is "QRN", the model and the last two digits of the year, so 391 and 2003 give
  // "QRN39103".
  for (const Origen& o : {Origen{"391", 2003, "QRN39103"}, Origen{"300", 2002, "QRN30002"}}) {
    datos = nueva("");
    const rt::CollectionRef v = nueva(o.modelo);
    asignar(v, "DECLARACION", "EJERCICIO", o.ejercicio);
    asignar(v, "DECLARACION", "PERIODO", "2");
    // Set by hand because this step copies the period's description instead of working it out; the
    // code "2" travels separately as XML_COD_PERIODO.
    asignar(v, "DECLARACION", "PER_DES", "Segundo trimestre");
    asignar(v, "DECLARANTE", "NIF", "B95123451");
    asignar(v, "DECLARANTE", "NOMBRE", "TALLERES ALDAIA, S.L.");
    EXPECT_TRUE(calcular(v));
    EXPECT_EQ(texto(datos, "INTERNET", "XML_MODELO"), o.modelo);
    EXPECT_EQ(entero(datos, "INTERNET", "XML_EJERCICIO"), o.ejercicio);
    EXPECT_EQ(texto(datos, "INTERNET", "XML_PERIODO"), "Segundo trimestre");
    EXPECT_EQ(texto(datos, "INTERNET", "XML_COD_PERIODO"), "2");
    EXPECT_EQ(texto(datos, "INTERNET", "XML_NIF"), "B95123451");
    EXPECT_EQ(texto(datos, "INTERNET", "XML_NOMBRE"), "TALLERES ALDAIA, S.L.");
    EXPECT_EQ(texto(datos, "INTERNET", "XML_ORIGEN"), o.origen);
  }
}

TEST_F(ValoresInternet, AnUnknownModelFailsTheModelStepsAndTheOthersStillRun) {
  const rt::CollectionRef v = nueva("999");
  asignar(v, "DECLARANTE", "LETRA", "A");
  asignar(v, "DECLARANTE", "NIF", "12345678Z");
  EXPECT_FALSE(calcular(v));
  EXPECT_EQ(texto(v, "INTERNET", "XML_ELEM"), "A  ");
  EXPECT_EQ(texto(datos, "INTERNET", "TIPO_RESULTADO"), "");
  EXPECT_EQ(texto(v, "INTERNET", "XML_IMP_TOT"), "");
  // Zero is none of the payment codes 1 to 3 of the known models; it shows that nothing was
  // written here.
  EXPECT_EQ(entero(v, "INTERNET", "XML_FP_XML"), 0);
  EXPECT_EQ(texto(datos, "INTERNET", "XML_NIF"), "12345678Z");
  // EJERCICIO was not set and reads as 0. The last two characters of "0" are one digit, so the
  // code ends in "0" and not "00".
  EXPECT_EQ(texto(datos, "INTERNET", "XML_ORIGEN"), "QRN999" + std::string("0"));
  // A model that is not known writes nothing and fails without a box.
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(ValoresInternet, AFaultShowsTheStepsTitleAndTheLaterStepsStillRun) {
  // Without its INTERNET object every step that writes there faults; the
  // account step does not write there and still runs.
  const rt::CollectionRef v = declaracion("300", "DEC_300", {{"TOTAL", "5"}}, false, {"49", "1", "5", "123"});
  // Only the declaration loses the object; datos keeps its own INTERNET.
  v->Remove("INTERNET");
  EXPECT_FALSE(calcular(v));
  // The padding proves that the account step ran, even though steps that write to the missing
  // object failed in the same call.
  EXPECT_EQ(texto(v, "DECLARANTE", "CODENT"), "0049");
  EXPECT_EQ(texto(datos, "INTERNET", "XML_NIF"), "");
  const std::vector<std::string> titulos = cajas.titles();
  // Each step reports under its own title, unlike the print values, whose faults share one title.
  for (const char* titulo : {"booObtenerDireccionXML", "booObtenerTipoResultadoXML", "booObtenerImporteResultadoXML",
                             "booObtenerFormaPagoXML"})
    EXPECT_THAT(titulos, Contains(titulo));
  EXPECT_THAT(titulos, ::testing::Not(Contains("booObtenerDatosDomiciliacion")));
}

}  // namespace
}  // namespace internet_test
