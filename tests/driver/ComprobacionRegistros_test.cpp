// The record checks of a declaration, run through the pipeline: every line
// against its layout, then R01 first and exactly one R05. Each finding is a
// "050" entry; the declaration then closes with "099" and nothing is loaded.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/driver/EntornoDravon.h"

namespace dravon_test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class ComprobacionRegistros : public EntornoDravon {
 protected:
  // The fault texts the data-file layout gives for a line.
  std::vector<std::string> fallosDe(const std::string& linea) {
    auto fallos = rt::Collection::create();
    EXPECT_FALSE(procesador->booComprobarFormato(linea, fallos)) << linea;
    std::vector<std::string> textos;
    for (const rt::Variant& f : *fallos) textos.push_back(f.toString());
    return textos;
  }
  std::string condicion(const char* codigo) const { return "050|GRV|" + texto("050", "GRV") + texto(codigo, "GRV"); }
};

TEST_F(ComprobacionRegistros, EveryFaultOfEveryBrokenLineIsOneEntryWithTheDriversReference) {
  // Two broken lines with two faults each: a year that is no number and a
  // flag that is none; a box that is no number and a misplaced sign.
  const std::string r01 = "R013002OO31T QNN";
  const std::string p00 = "P00IM00X100000000-012300";
  std::vector<std::string> esperadas;
  for (const std::string& linea : {r01, p00}) {
    const std::vector<std::string> fallos = fallosDe(linea);
    ASSERT_EQ(fallos.size(), 2u) << linea;
    for (const std::string& f : fallos) esperadas.push_back("050|GRV|" + f + "|REF0000001");
  }
  esperadas.push_back(cierre099("REF0000001"));

  EXPECT_FALSE(procesar({r01, R04("HOST-1"), R05(), p00}));
  EXPECT_THAT(entradas(), ElementsAreArray(esperadas));
  // Nothing further ran: no model object, no load, no box.
  EXPECT_EQ(estado.objetosCreados, 0);
  EXPECT_EQ(registros->Count(), 4);
  EXPECT_TRUE(cajas.boxes().empty());
  EXPECT_EQ(progreso.curProgreso(), rt::Currency());
}

// A data file saved as UTF-8 starts with that encoding's byte-order mark,
// which hides the first record's type: the entry says what the host cannot
// see; a line without the mark keeps the layout's text as it is.
TEST_F(ComprobacionRegistros, ALineThatStartsWithAUtf8MarkSaysSo) {
  const std::string marca = "\xEF\xBB\xBF";
  const std::vector<std::string> fallos = fallosDe(marca + R01("300"));
  ASSERT_EQ(fallos, std::vector<std::string>{"Tipo de registro desconocido '" + marca + "'"});
  EXPECT_FALSE(procesar({marca + R01("300"), R04("HOST-5"), R05()}));
  EXPECT_THAT(entradas(), ElementsAre("050|GRV|" + fallos[0] +
                                          ": la línea empieza por una marca de UTF-8; guarde el fichero de datos "
                                          "como texto Windows-1252 sin marca|REF0000001",
                                      cierre099("REF0000001")));
}

TEST_F(ComprobacionRegistros, AFirstRecordOtherThanR01) {
  EXPECT_FALSE(procesar({R05(), R01("300"), R04("HOST-2")}));
  EXPECT_THAT(entradas(), ElementsAre(condicion("051") + "|HOST-2", cierre099("HOST-2")));
  EXPECT_EQ(estado.objetosCreados, 0);
  EXPECT_EQ(progreso.curProgreso(), rt::Currency::fromLong(15));
}

TEST_F(ComprobacionRegistros, NoR05OrTwo) {
  for (const std::vector<std::string>& lineas : {std::vector<std::string>{R01("300"), R04("HOST-3")},
                                                 std::vector<std::string>{R01("300"), R05(), R04("HOST-3"), R05()}}) {
    errores->Clear();
    EXPECT_FALSE(procesar(lineas));
    EXPECT_THAT(entradas(), ElementsAre(condicion("124") + "|HOST-3", cierre099("HOST-3")));
  }
}

TEST_F(ComprobacionRegistros, BothConditionsAreVerifiedAndReportedInOrder) {
  EXPECT_FALSE(procesar({R04("HOST-4"), R01("300")}));
  EXPECT_THAT(entradas(), ElementsAre(condicion("051") + "|HOST-4", condicion("124") + "|HOST-4", cierre099("HOST-4")));
}

TEST_F(ComprobacionRegistros, ASoundDeclarationPassesBothChecks) {
  procesar({R01("300"), R05()});
  EXPECT_EQ(estado.validaciones, 1);
}

}  // namespace
}  // namespace dravon_test
