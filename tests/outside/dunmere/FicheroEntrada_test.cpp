// The installed data-file layout and the example return: the example passes
// the layout check line by line, the documentation shows the same return,
// and the R records fill every object property the data file carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/CodePage.h"
#include "runtime/Collection.h"
#include "runtime/MessageBox.h"
#include "runtime/TextFile.h"
#include "tests/outside/dunmere/Ayudas.h"

namespace {

using dunmere_test::sourcePath;
using dunmere_test::Textos;

std::string RutaEjemplo() { return sourcePath("examples/sample-300.txt"); }

// Each test gets a new fixture with the installed layout loaded. A failed load is a fatal failure
// in SetUp, so the test body does not run against a processor that knows no record.
class FicheroEntrada : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(procesador_.booCargarFormato(dunmere_test::RutaFormatoEntrada())) << procesador_.strUltimoError();
  }

  // Reads the record type through the processor instead of cutting the line by hand. The empty
  // record name and the number 0 leave the choice of the field to its name. The error text is
  // dropped, so a caller sees a failed read only as an empty result.
  std::string tipo(const std::string& linea) {
    std::string error;
    return procesador_.strExtraerValorCampo(linea, "TIPO_REG", "", 0, error);
  }

  quarnel::test::BoxRecorder cajas_;
  clsProcesadorFicheros procesador_;
};

TEST_F(FicheroEntrada, ExampleReturnPassesTheLayoutCheckLineByLine) {
  std::vector<std::string> lineas = rt::ReadAllLines(RutaEjemplo());
  // A fatal check, because front() on an empty vector further down is undefined behaviour.
  ASSERT_FALSE(lineas.empty());
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    // A new collection for each line: the check appends to what it is given, so a shared one would
    // print the faults of earlier lines again.
    auto faltas = rt::Collection::create();
    EXPECT_TRUE(procesador_.booComprobarFormato(lineas[i], faltas))
        << "line " << i + 1 << ": " << ::testing::PrintToString(Textos(*faltas));
  }
  // One declaration: R01 first, exactly one R05, and the model 300.
  EXPECT_EQ(tipo(lineas.front()), "R01");
  std::string error;
  EXPECT_EQ(procesador_.strExtraerValorCampo(lineas.front(), "MODELO", "", 0, error), "300");
  EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return tipo(l) == "R01"; }), 1);
  EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return tipo(l) == "R05"; }), 1);
  EXPECT_TRUE(cajas_.boxes().empty());
}

TEST_F(FicheroEntrada, ExampleReturnIsWindows1252TextWithCrLf) {
  std::string bytes = rt::ReadAllBytes(RutaEjemplo());
  // Guards the subtraction below: size() is unsigned, and for a file of one byte size() - 2 would
  // wrap round and make substr throw.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(bytes[i - 1], '\r') << "line end at byte " << i;
    }
  }
  // An accented letter in its single Windows-1252 byte, not in UTF-8.
  EXPECT_NE(bytes.find("FABRICACI\xD3N"), std::string::npos);
  // 0xC3 leads the UTF-8 form of every letter from U+00C0 to U+00FF. The accented O above is the
  // byte D3 in Windows-1252 and would be C3 93 in UTF-8.
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos);
}

TEST_F(FicheroEntrada, DocumentationShowsTheExampleReturn) {
  std::string documento = rt::ReadAllBytes(sourcePath("docs/data-file.md"));
  for (const std::string& linea : rt::ReadAllLines(RutaEjemplo())) {
    // The document is searched as UTF-8, so each line is converted first. The added line feed
    // makes the text end where the example line does, with nothing after it; text in front of it,
    // such as an indent, is allowed.
    EXPECT_NE(documento.find(rt::AnsiToUtf8(linea) + "\n"), std::string::npos)
        << "missing from docs/data-file.md: " << rt::AnsiToUtf8(linea);
  }
}

TEST_F(FicheroEntrada, LayoutFileIsWindows1252) {
  std::string bytes = rt::ReadAllBytes(dunmere_test::RutaFormatoEntrada());
  EXPECT_NE(bytes.find("Per\xEDodo"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos);
}

// Every object property that a data file carries outside the box records,
// as OBJECT.PROPERTY.
const std::set<std::string> kPropiedadesDeRegistrosR = {
    "DECLARACION.MODELO",      "DECLARACION.EJERCICIO",   "DECLARACION.PERIODO",   "DECLARACION.COMPLEM",
    "DECLARACION.SOL_APLAZ",   "DECLARACION.REC_DEUDA",   "DECLARACION.REF_DECL",  "DECLARACION.FIRMA_LOC",
    "DECLARACION.FIRMA_DIA",   "DECLARACION.FIRMA_MES",   "DECLARACION.FIRMA_ANO", "DECLARACION.ACTIVIDAD_1",
    "DECLARACION.ACTIVIDAD_2", "DECLARACION.ACTIVIDAD_3", "DECLARANTE.NIF",        "DECLARANTE.NOMBRE",
    "DECLARANTE.PROVINCIA",    "DECLARANTE.ACT_EPI",      "DECLARANTE.ACT_DES",    "DECLARANTE.CODENT",
    "DECLARANTE.CODSUC",       "DECLARANTE.DIGCON",       "DECLARANTE.NUMCTA",     "DECLARANTE.SIGLAS",
    "DECLARANTE.VIA",          "DECLARANTE.TFNO",         "DECLARANTE.LETRA",      "DECLARANTE.PISO",
    "DECLARANTE.MANO",         "DEC_300.COD_VAR",         "DEC_300.SIN_ACT",       "DEC_310.SIN_ACT",
    "DEC_310.COD_VAR",         "DEC_310.EPIGRAFE_1",      "DEC_310.EPIGRAFE_2",    "DEC_310.EPIGRAFE_3",
    "DEC_310.EPIGRAFE_4",      "DEC_310.EPIGRAFE_5",      "DEC_310.EPIGRAFE_6",    "DEC_331.SIN_ACT",
    "DEC_331.DEV_ANT",         "DEC_331.COD_VAR1",        "DEC_331.COD_VAR2",      "DEC_390.SIN_ACT",
    "DEC_390.COD_VAR",         "DEC_391.SIN_ACT",         "DEC_391.COD_VAR",       "DEC_391.EPIGRAFE_1",
    "DEC_391.EPIGRAFE_2",      "DEC_391.EPIGRAFE_3",      "DEC_391.EPIGRAFE_4",    "DEC_391.EPIGRAFE_5",
    "DEC_391.EPI_ACT_1",       "DEC_391.EPI_ACT_2",       "DEC_391.EPI_ACT_3",
};

TEST_F(FicheroEntrada, RRecordsFillEveryPropertyOnce) {
  const std::vector<std::string> registros = {"R01", "R02", "R03", "R04", "R05", "R06",
                                              "R07", "R10", "R11", "R12", "R13", "R14"};
  // A multiset, so that a property filled by two fields or by two records keeps both entries and
  // is caught by the count below; a set would merge them unseen.
  std::multiset<std::string> llenadas;
  for (const std::string& registro : registros) {
    // The record type alone is enough: the entries of the missing fields
    // come back empty.
    auto entradas = rt::Collection::create();
    EXPECT_TRUE(procesador_.booObtenerValoresRegistro(registro, entradas)) << registro;
    EXPECT_GT(entradas->Count(), 0) << registro;
    for (const rt::Variant& v : *entradas) {
      rt::CollectionRef e = v.toCollection();
      llenadas.insert(e->Item("OBJETO").toString() + "." + e->Item("PROPIEDAD").toString());
    }
  }
  for (const std::string& p : llenadas) EXPECT_EQ(llenadas.count(p), 1u) << p;
  // Equality works both ways: it fails for a listed property that no record fills and for a filled
  // one that the list lacks. A property added to one of these records has to be added to the list
  // as well.
  EXPECT_EQ(std::set<std::string>(llenadas.begin(), llenadas.end()), kPropiedadesDeRegistrosR);
}

TEST_F(FicheroEntrada, BoxAndInvoiceRecordsCarryNoObjectEntries) {
  for (const std::string& linea :
       {std::string("P00IM0012000000000012345"), std::string("F01EA       000000001000000150")}) {
    auto entradas = rt::Collection::create();
    EXPECT_TRUE(procesador_.booObtenerValoresRegistro(linea, entradas));
    // True with nothing added means the record is known but none of its fields fills an object
    // property; an unknown record returns false instead.
    EXPECT_EQ(entradas->Count(), 0) << linea;
  }
}

}  // namespace
