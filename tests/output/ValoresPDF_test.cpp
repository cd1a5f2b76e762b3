// The barcode values of a declaration, the amount-to-pay test and the two
// invoice-series tables, on the installed object definitions.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Clock.h"
#include "runtime/Currency.h"
#include "tests/output/DeclaracionPDF.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/TestSupport.h"

namespace {

using ::testing::ElementsAre;

rt::Currency C(const char* texto) { return rt::Currency::parse(texto); }

class ValoresPDF : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed day, 20 January 2004, lets the tests compare the payment dates with literal texts.
    rt::setClock([] {
      rt::Date fecha;
      fecha.year = 2004;
      fecha.month = 1;
      fecha.day = 20;
      return fecha;
    });
  }
  // The clock is shared by the whole program and would carry over into later tests. One test also
  // installs a clock that refers to its own local counter, which must not be called once that test
  // has ended.
  void TearDown() override { rt::setClock(nullptr); }

  void crear(const std::string& modelo) { d.crear(modelo); }
  bool obtener(bool internet = false, bool qel = false, const std::string& facturas = "") {
    // Written on each call, so the default empty text also replaces the value left by an earlier
    // call in the same test.
    d.parametros->facturas = facturas;
    return PruebaSalida::ValoresPDF(dravon, d.declaracion, internet, qel);
  }
  std::string otros(const char* propiedad) const { return d.texto("OTROS", propiedad); }
  void serie(const char* libro, int fila, const std::string& serie, std::int32_t inicio, std::int32_t fin) {
    // Rows are numbered with two digits in the property names: row 2 of EMI is EMI_SERIE_02, row
    // 12 of REC is REC_SERIE_12.
    const std::string nn = (fila < 10 ? "0" : "") + std::to_string(fila);
    d.poner("FACTURAS", std::string(libro) + "_SERIE_" + nn, serie);
    d.poner("FACTURAS", std::string(libro) + "_INICIO_" + nn, rt::Variant(inicio));
    d.poner("FACTURAS", std::string(libro) + "_FIN_" + nn, rt::Variant(fin));
  }

  quarnel::test::BoxRecorder cajas;
  quarnel::test::DeclaracionPDF d;
  // Refers to a member of d, so d must be declared before it; members are built in the order of
  // declaration.
  clsDravonSalida& dravon = d.salida;
};

TEST_F(ValoresPDF, AIngresarSegunElImporteDeCadaModelo) {
  struct Caso {
    const char* modelo;
    const char* objeto;
    const char* propiedad;
    const char* importe;
    bool ingresar;
  };
  // clang-format off
  const Caso casos[] = {
      {"300", "DEC_300", "TOTAL", "0.01", true},        {"300", "DEC_300", "TOTAL", "0", false},
      {"320", "DEC_300", "TOTAL", "5", true},           {"330", "DEC_300", "TOTAL", "-5", false},
      {"310", "DEC_310", "TOTAL_DEUDA", "1", true},     {"390", "DEC_390", "TOT_DT", "1", true},
      {"391", "DEC_391", "TOTAL_DEUDA_TRIBUTARIA", "1", true}, {"331", "DEC_331", "RES_DEV", "100", false},
      {"999", "DEC_300", "TOTAL", "100", false},
  };
  // clang-format on
  for (const Caso& c : casos) {
    crear(c.modelo);
    d.poner(c.objeto, c.propiedad, rt::Variant(C(c.importe)));
    // The amount must be above zero, so 0.01 is enough while 0 and -5 are not. Model 331 gives
    // false even with RES_DEV at 100, and the unknown model 999 gives false without a box.
    EXPECT_EQ(dravon.booAIngresar(d.declaracion), c.ingresar) << c.modelo << " " << c.importe;
  }
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(ValoresPDF, TipoDeEntradaYOperacionCajaYOrigenes) {
  struct Caso {
    const char* modelo;
    const char* total;
    bool internet, qel;
    const char *entrada, *operacion, *caja, *origenPdf, *origenGrab;
  };
  // With nothing to pay the entry is D and the operation 1. With an amount to pay the operation is
  // 3, and the entry is F with both flags off and R with both on. PDF_ORIGEN_PDF follows the qel
  // flag: 1 when set, 2 when not.
  const Caso casos[] = {
      {"331", "100", false, false, "D", "1", "", "2", "1"},
      {"300", "0", false, true, "D", "1", "", "1", "1"},
      {"300", "0.01", false, false, "F", "3", "", "2", "1"},
      {"300", "0.01", true, true, "R", "3", "INTERNET", "1", "2"},
  };
  for (const Caso& c : casos) {
    crear(c.modelo);
    // Set for model 331 too, where the 100 must have no effect because that model does not read
    // this total.
    d.poner("DEC_300", "TOTAL", rt::Variant(C(c.total)));
    ASSERT_TRUE(obtener(c.internet, c.qel));
    EXPECT_EQ(otros("PDF_TIPO_ENTRADA"), c.entrada) << c.modelo << c.total;
    EXPECT_EQ(otros("PDF_TIPO_OPERACION"), c.operacion);
    EXPECT_EQ(otros("PDF_CAJA"), c.caja);
    EXPECT_EQ(otros("PDF_ORIGEN_PDF"), c.origenPdf);
    EXPECT_EQ(otros("PDF_ORIGEN_GRAB"), c.origenGrab);
    EXPECT_EQ(otros("PDF_FEC_INGRESO_8"), "20040120");
    EXPECT_EQ(otros("PDF_FEC_INGRESO_6"), "040120");
  }
}

TEST_F(ValoresPDF, ResultadoEnCentimosEjercicioYPeriodo) {
  struct Caso {
    const char* modelo;
    const char* objeto;
    const char* propiedad;
    const char* importe;
    std::int32_t ejercicio;
    const char* resultado;
    const char* ejercicioGB;
  };
  // The result is in cents without a separator: 12.5 gives "1250", and a refund of 1.75 gives
  // "-175". Zero gives an empty text, not "0". The year keeps two digits, so a year of 0 gives
  // "00".
  const Caso casos[] = {
      {"300", "DEC_300", "TOTAL", "0", 2003, "", "03"},
      {"331", "DEC_331", "RES_DEV", "1.75", 0, "-175", "00"},
      {"300", "DEC_300", "TOTAL", "3", 2004, "300", "04"},
      {"300", "DEC_300", "TOTAL", "12.5", 2004, "1250", "04"},
  };
  for (const Caso& c : casos) {
    crear(c.modelo);
    d.poner(c.objeto, c.propiedad, rt::Variant(C(c.importe)));
    d.poner("DECLARACION", "EJERCICIO", rt::Variant(c.ejercicio));
    // The letter goes through unchanged for model 300 as well: this step copies the period and
    // does not check it against the model.
    d.poner("DECLARACION", "PERIODO", "E");
    ASSERT_TRUE(obtener());
    EXPECT_EQ(otros("PDF_RESULTADO"), c.resultado) << c.importe;
    EXPECT_EQ(otros("PDF_EJERCICIO_GB"), c.ejercicioGB);
    EXPECT_EQ(otros("PDF_PERIODO"), "E");
  }
}

TEST_F(ValoresPDF, ActividadFacturasYDomiciliacion) {
  crear("300");
  // The first character goes to ACT_CL and the rest to AP_EPIG, so "A123" becomes "A" and "123".
  d.poner("DECLARANTE", "ACT_EPI", "A123");
  // A bank code of blanks counts as none, so PDF_DOMICILIACION stays empty.
  d.poner("DECLARANTE", "CODENT", "   ");
  ASSERT_TRUE(obtener(false, false, "s"));
  EXPECT_EQ(d.texto("DECLARANTE", "ACT_CL"), "A");
  EXPECT_EQ(d.texto("DECLARANTE", "AP_EPIG"), "123");
  // The invoice parameter is compared without case: "s" gives T, while "N" below gives P.
  EXPECT_EQ(otros("PDF_FACTURAS"), "T");
  EXPECT_EQ(otros("PDF_DOMICILIACION"), "");

  crear("300");
  d.poner("DECLARANTE", "AP_EPIG", "999");
  d.poner("DECLARANTE", "CODENT", "0049");
  ASSERT_TRUE(obtener(false, false, "N"));
  EXPECT_EQ(d.texto("DECLARANTE", "ACT_CL"), "");
  EXPECT_EQ(d.texto("DECLARANTE", "AP_EPIG"), "999");  // left as it was
  EXPECT_EQ(otros("PDF_FACTURAS"), "P");
  EXPECT_EQ(otros("PDF_DOMICILIACION"), "S");
  // A model 300 return carries no invoice tables.
  EXPECT_EQ(otros("PDF_FACTURAS_EMI"), "");
  EXPECT_EQ(otros("PDF_FACTURAS_REC"), "");
}

// Both payment dates come from one reading of the clock: a step that runs
// across midnight still gives one date twice.
TEST_F(ValoresPDF, LasDosFechasDeIngresoSonDeUnaLecturaDelReloj) {
  int lecturas = 0;
  // Replaces the clock of SetUp. The first reading is 31 December 2003 and later ones are 1
  // January 2004, so a second reading for the short date would show up as "040101". Anything that
  // read the clock before the step would use up the first date.
  rt::setClock([&lecturas] {
    rt::Date fecha;
    fecha.year = lecturas == 0 ? 2003 : 2004;
    fecha.month = lecturas == 0 ? 12 : 1;
    fecha.day = lecturas == 0 ? 31 : 1;
    ++lecturas;
    return fecha;
  });
  crear("300");
  ASSERT_TRUE(obtener());
  EXPECT_EQ(otros("PDF_FEC_INGRESO_8"), "20031231");
  EXPECT_EQ(otros("PDF_FEC_INGRESO_6"), "031231");
}

TEST_F(ValoresPDF, TablasDeFacturas) {
  crear("390");
  ASSERT_TRUE(obtener());
  // The table has a fixed length of 390 even with no series: 12 rows of 26 make 312, and 78 blanks
  // fill the rest.
  EXPECT_EQ(otros("PDF_FACTURAS_EMI"), std::string(390, ' '));
  EXPECT_EQ(otros("PDF_FACTURAS_REC"), std::string(390, ' '));

  serie("EMI", 1, " A ", 1, 250);
  serie("REC", 12, "SERIE-12", 999999999, 0);
  const std::string emitidas = dravon.strTablaFacturasEmitidasPDF(d.declaracion);
  // A row is the trimmed series in 8 characters and two numbers of 9 digits with leading zeros. "
  // A ", 1 and 250 give "A" with seven blanks, "000000001" and "000000250".
  EXPECT_EQ(emitidas, "A       000000001000000250" + std::string(11 * 26, ' ') + std::string(390 - 12 * 26, ' '));
  const std::string recibidas = dravon.strTablaFacturasRecibidasPDF(d.declaracion);
  ASSERT_EQ(recibidas.size(), 390u);
  // Row 12 starts at 11 * 26 = 286; an unused row keeps its place as blanks. A final number of
  // zero is written as nine blanks, not as zeros.
  EXPECT_EQ(recibidas.substr(11 * 26, 26), "SERIE-12999999999         ");
  ASSERT_TRUE(obtener());
  EXPECT_EQ(otros("PDF_FACTURAS_EMI"), emitidas);
  EXPECT_EQ(otros("PDF_FACTURAS_REC"), recibidas);
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(ValoresPDF, UnaFilaQueNoSePuedeFormarFallaElPaso) {
  crear("391");
  serie("EMI", 2, "A", -1, 5);          // a negative number
  serie("EMI", 3, "A", 1000000000, 5);  // ten digits in nine
  serie("REC", 1, "SERIEDEMAS", 1, 5);  // ten characters in eight
  EXPECT_EQ(dravon.strTablaFacturasEmitidasPDF(d.declaracion), "");
  // One box for each bad row: building goes on after the first failure, yet the whole table comes
  // back empty.
  EXPECT_THAT(cajas.titles(), ElementsAre("strTablaFacturasEmitidasPDF", "strTablaFacturasEmitidasPDF"));
  cajas.clear();
  EXPECT_EQ(dravon.strTablaFacturasRecibidasPDF(d.declaracion), "");
  EXPECT_THAT(cajas.titles(), ElementsAre("strTablaFacturasRecibidasPDF"));
  cajas.clear();
  d.poner("DEC_391", "TOTAL_DEUDA_TRIBUTARIA", rt::Variant(C("10")));
  EXPECT_FALSE(obtener());                    // never an empty table in the record
  EXPECT_EQ(otros("PDF_TIPO_ENTRADA"), "F");  // the other values are written all the same
  EXPECT_EQ(otros("PDF_FACTURAS"), "P");
  // The step builds both tables, which gives two boxes for the issued rows and one for the
  // received row.
  EXPECT_EQ(cajas.shown().size(), 3u);
}

TEST_F(ValoresPDF, AIngresarSinDeclaracionDaFalsoConSuCaja) {
  crear("300");
  // The empty collection lacks the objects the test reads, which is a fault with a box, unlike an
  // unknown model.
  EXPECT_FALSE(dravon.booAIngresar(rt::Collection::create()));
  EXPECT_THAT(cajas.titles(), ElementsAre("booAIngresar"));
}

}  // namespace
