// The record checks and the record loading as a host sees them: the real
// Quarnel program on a data file, read back through the error file and the
// boxes on standard error. A return that fails its checks ends the batch
// with its entries and "099", and the run ends with status 1.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsGestorMensajes.h"
#include "tests/driver/RegistrosDatos.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/TestSupport.h"

namespace dravon_test {
namespace {

using quarnel::test::Ejecucion;
using quarnel::test::Entrada;
using quarnel::test::LeerErrores;
using quarnel::test::Resultado;
using testing::ElementsAre;
using testing::HasSubstr;

// Returns the catalogue text that the program itself should write, so the expectations follow
// MENSAJES.TXT instead of repeating its wording. The catalogue is loaded on the first call and
// kept for all later ones.
std::string Mensaje(const char* codigo, const char* tipo) {
  static const std::shared_ptr<clsGestorMensajes> mensajes = [] {
    auto m = std::make_shared<clsGestorMensajes>();
    m->strFichero(quarnel::test::prnPath("MENSAJES.TXT"));
    m->booCargar();
    return m;
  }();
  return mensajes->strMensaje(codigo, tipo, "C");
}

class TuberiaQuarnel : public testing::Test {
 protected:
  // Runs a paper batch on these lines; the entries after the start entry
  // come back as "number|code|type|reference|text".
  Resultado Lote(const std::vector<std::string>& lineas) {
    std::string datos;
    for (const std::string& l : lineas) datos += l + "\r\n";
    e_.Datos(datos);
    const Resultado r = e_.Ejecutar({e_.Ini(false)});
    const std::vector<Entrada> todas = LeerErrores(e_.enDatos("ERRORES.TXT"));
    entradas_.clear();
    for (std::size_t i = 1; i < todas.size(); ++i) {
      const Entrada& x = todas[i];
      entradas_.push_back(x.numero + "|" + x.codigo + "|" + x.tipo + "|" + x.referencia + "|" + x.texto);
    }
    return r;
  }
  static std::string Cierre(const std::string& ref) { return "1|099|MEN|" + ref + "|" + Mensaje("099", "MEN"); }

  Ejecucion e_;
  std::vector<std::string> entradas_;
};

TEST_F(TuberiaQuarnel, ALayoutFaultIsReportedWithTheDriversReference) {
  // The year is written "2OO3" with letter O's, so R01 itself is at fault and the entry carries
  // REF0000001 although R04 gives HOST-1.
  const Resultado r = Lote({"R013002OO31T NNN", R04("HOST-1"), R05()});
  EXPECT_EQ(r.salida, 1) << r.cajas;
  ASSERT_EQ(entradas_.size(), 2u) << r.cajas;
  EXPECT_THAT(entradas_[0], testing::StartsWith("1|050|GRV|REF0000001|Registro R01, campo EJERCICIO"));
  EXPECT_EQ(entradas_[1], Cierre("REF0000001"));
  EXPECT_EQ(r.cajas, "");
}

TEST_F(TuberiaQuarnel, AReturnWithoutR05FailsItsConditionWithTheHostsReference) {
  const Resultado r = Lote({R01("300"), R04("  HOST-2")});
  EXPECT_EQ(r.salida, 1) << r.cajas;
  EXPECT_THAT(entradas_,
              ElementsAre("1|050|GRV|HOST-2|" + Mensaje("050", "GRV") + Mensaje("124", "GRV"), Cierre("HOST-2")));
}

TEST_F(TuberiaQuarnel, AnUnknownModelGives005) {
  // The records are well formed; just the model number, 301, is wrong.
  const Resultado r = Lote({R01("301"), R04("HOST-3"), R05()});
  EXPECT_EQ(r.salida, 1) << r.cajas;
  EXPECT_THAT(entradas_, ElementsAre("1|005|GRV|HOST-3|" + Mensaje("005", "GRV"), Cierre("HOST-3")));
}

TEST_F(TuberiaQuarnel, AnUndefinedBoxShowsItsBoxAndStopsTheReturn) {
  const Resultado r = Lote({R01("300"), R04("HOST-4"), R05(), P00("0012", "0000000000001", "00")});
  EXPECT_EQ(r.salida, 1);
  EXPECT_THAT(r.cajas, HasSubstr("[Cargar Declaración] " + Mensaje("159", "GRV") + "0012"));
  // The undefined box is told on standard error alone; the error file gets no entry but the
  // closing one.
  EXPECT_THAT(entradas_, ElementsAre(Cierre("HOST-4")));
}

TEST_F(TuberiaQuarnel, ABoxThatCannotTakeItsAmountIsRefusedByName) {
  for (const std::string casilla : {"6501", "1010"}) {
    const Resultado r = Lote({R01("300"), R04("HOST-5"), R05(), P00(casilla, "0000000000123", "45")});
    EXPECT_EQ(r.salida, 1);
    // Stops the test before the entries are indexed if the run left a different number.
    ASSERT_EQ(entradas_.size(), 2u) << r.cajas;
    EXPECT_THAT(entradas_[0], testing::StartsWith("1|050|GRV|HOST-5|" + Mensaje("050", "GRV")));
    EXPECT_THAT(entradas_[0], HasSubstr("casilla " + casilla));
    EXPECT_EQ(entradas_[1], Cierre("HOST-5"));
  }
}

TEST_F(TuberiaQuarnel, AThirteenthInvoiceSeriesIsReported) {
  std::vector<std::string> lineas{R01("390", "0A"), R04("HOST-6"), R05()};
  // Each series has its own name and a valid range, the last being S13 from 13 to 14, so the count
  // is what fails. Twelve pass and one entry names the thirteenth.
  for (int i = 1; i <= 13; ++i) lineas.push_back(F01("E", "S" + std::to_string(i), i, i + 1));
  const Resultado r = Lote(lineas);
  EXPECT_EQ(r.salida, 1);
  ASSERT_EQ(entradas_.size(), 2u) << r.cajas;
  EXPECT_THAT(entradas_[0], HasSubstr("series de facturas emitidas; la serie 'S13'"));
  EXPECT_EQ(entradas_[1], Cierre("HOST-6"));
}

}  // namespace
}  // namespace dravon_test
