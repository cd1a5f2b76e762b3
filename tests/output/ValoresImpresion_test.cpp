// The print values of a declaration, on the installed object definitions and
// message texts: signature, address, period, declaration type, telephone,
// variable-code descriptions, version of origin, the account rule of the
// annual summaries and model 390's stock texts.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/output/EntornoImpresion.h"

namespace {

using impresion_test::EntornoImpresion;
using ::testing::HasSubstr;
using P = PruebaSalida;

// The fixture adds nothing of its own: the declaration builder, the box recorder, the message
// lookup and the object under test come from EntornoImpresion.
class ValoresImpresion : public EntornoImpresion {};

TEST_F(ValoresImpresion, LineaDeFirma) {
  struct Caso {
    const char *dia, *mes, *ano, *lugar, *firma;
  };
  // The signature is place, day, month and year joined by single blanks, with the parts untrimmed:
  // "Lugar " and " 5" give three blanks between them, and an empty place leaves a leading blank. A
  // day that is 0, empty or not a number, a blank month, or a year that is 0 or empty gives an
  // empty signature.
  const Caso casos[] = {
      {"15", "abril", "2003", "Ostrelund", "Ostrelund 15 abril 2003"},
      {"05", "mayo", "2003", "", " 05 mayo 2003"},
      {" 5", " mayo", "2003 ", "Lugar ", "Lugar   5  mayo 2003 "},
      {"0", "abril", "2003", "Ostrelund", ""},
      {"", "abril", "2003", "Ostrelund", ""},
      {"15", "  ", "2003", "Ostrelund", ""},
      {"15", "abril", "0", "Ostrelund", ""},
      {"15", "abril", "", "Ostrelund", ""},
      {"x", "abril", "2003", "Ostrelund", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.dia) + "|" + c.mes + "|" + c.ano + "|" + c.lugar);
    auto v = nueva("300");
    asignar(v, "DECLARACION", "FIRMA_DIA", c.dia);
    asignar(v, "DECLARACION", "FIRMA_MES", c.mes);
    asignar(v, "DECLARACION", "FIRMA_ANO", c.ano);
    asignar(v, "DECLARACION", "FIRMA_LOC", c.lugar);
    // An incomplete date is not a failure: the step returns true for the rows with an empty
    // signature too.
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
    EXPECT_EQ(texto(v, "DECLARACION", "FIRMA_FEC"), c.firma);
  }
}

TEST_F(ValoresImpresion, DomicilioYTelefono) {
  struct Caso {
    const char *siglas, *via, *domicilio, *tfno, *telefono;
  };
  // The address is SIGLAS, a slash and VIA, untrimmed, and the slash stays when both are empty.
  // The telephone is kept exactly as typed, blanks included, when it reads as a number other than
  // zero; "0", "000000000" and "no" print as nothing.
  const Caso casos[] = {
      {"CL", "MAYOR 5", "CL/MAYOR 5", "944123456", "944123456"},
      {"", "", "/", "", ""},
      {" AV", "SOL ", " AV/SOL ", "0", ""},
      {"CL", "X", "CL/X", "000000000", ""},
      {"CL", "X", "CL/X", "94 412 34 56", "94 412 34 56"},
      {"CL", "X", "CL/X", "no", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tfno);
    auto v = nueva("300");
    asignar(v, "DECLARANTE", "SIGLAS", c.siglas);
    asignar(v, "DECLARANTE", "VIA", c.via);
    asignar(v, "DECLARANTE", "TFNO", c.tfno);
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
    EXPECT_EQ(texto(v, "DECLARANTE", "DOMICILIO"), c.domicilio);
    EXPECT_EQ(texto(v, "OTROS", "IMP_TELEFONO"), c.telefono);
  }
}

TEST_F(ValoresImpresion, DescripcionDelPeriodo) {
  struct Caso {
    const char *modelo, *periodo, *codigo;
  };
  // The valid periods depend on the model: 300 and 310 take quarters 1 to 3 here, 320, 330 and 331
  // take letters, 390 and 391 take "0". Blanks and case do not matter, so " d " gives 148. A
  // period that does not fit a known model gives the error text in place of a code, as "4" does
  // for 300.
  const Caso casos[] = {
      {"300", "1", "288"},         {"300", "2", "289"}, {"310", "3", "290"},   {"300", "4", "-- ERROR --"},
      {"320", "E", "137"},         {"320", "e", "137"}, {"330", " d ", "148"}, {"331", "S", "145"},
      {"320", "1", "-- ERROR --"}, {"390", "0", "203"}, {"391", "0", "203"},   {"391", "1", "-- ERROR --"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " " + c.periodo);
    EXPECT_EQ(P::CodigoPeriodo(dravon, c.modelo, c.periodo), c.codigo);
    auto v = nueva(c.modelo);
    asignar(v, "DECLARACION", "PERIODO", c.periodo);
    P::ValoresImpresion(dravon, v, true);
    // Both sides depend on the message lookup with the same code. The error rows therefore expect
    // whatever the lookup gives for "-- ERROR --".
    EXPECT_EQ(texto(v, "DECLARACION", "PER_DES"), men(c.codigo));
  }
  // The loop compares looked-up texts with each other, so this line ties one code to its literal
  // wording.
  EXPECT_EQ(men("137"), "Enero");
  // An unknown model gives an empty code, which is distinct from the error text for a wrong period
  // of a known model.
  EXPECT_EQ(P::CodigoPeriodo(dravon, "999", "1"), "");
}

TEST_F(ValoresImpresion, TipoDeDeclaracionYComplementaria) {
  struct Caso {
    bool aplazamiento, deuda, complementaria;
    const char *tipo, *compl_;
  };
  // When SOL_APLAZ and REC_DEUDA are both set, REC_DEUDA wins and the text is 213, not 212.
  // COMPLEM fills its own value, 228, beside 213 in the third row.
  const Caso casos[] = {
      {false, false, false, "", ""},
      {true, false, false, "212", ""},
      {false, true, true, "213", "228"},
      {true, true, false, "213", ""},
  };
  for (const Caso& c : casos) {
    auto v = nueva("300");
    asignar(v, "DECLARACION", "SOL_APLAZ", c.aplazamiento);
    asignar(v, "DECLARACION", "REC_DEUDA", c.deuda);
    asignar(v, "DECLARACION", "COMPLEM", c.complementaria);
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
    // An empty code in the table stands for an empty text, so no message is looked up for it.
    EXPECT_EQ(texto(v, "OTROS", "TIPO_DECL"), *c.tipo ? men(c.tipo) : "");
    EXPECT_EQ(texto(v, "OTROS", "DECL_COMPL"), *c.compl_ ? men(c.compl_) : "");
  }
}

TEST_F(ValoresImpresion, DescripcionDelCodigoVariable) {
  struct Caso {
    const char *modelo, *objeto, *codigo, *importe_prop, *importe, *mensaje;
  };
  // The description needs an amount above zero and a code that matches exactly: "1" with 12.5
  // gives message 712, while 0, -3, the unknown code "5" and the untrimmed " 1" give an empty
  // text. The property that holds the amount changes with the model, and model 320 keeps its
  // values in DEC_300.
  const Caso casos[] = {
      {"300", "DEC_300", "1", "VAR_VAL", "12.5", "712"},
      {"300", "DEC_300", "1", "VAR_VAL", "0", ""},
      {"300", "DEC_300", "1", "VAR_VAL", "-3", ""},
      {"300", "DEC_300", " 1", "VAR_VAL", "12.5", ""},
      {"300", "DEC_300", "5", "VAR_VAL", "12.5", ""},
      {"320", "DEC_300", "2", "VAR_VAL", "1", "277"},
      {"310", "DEC_310", "3", "INT_DEMORA_2", "1", "278"},
      {"390", "DEC_390", "4", "VAR_VAL", "1", "279"},
      {"391", "DEC_391", "2", "INTERESES_DEMORA_2", "0.01", "277"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " '" + c.codigo + "' " + c.importe);
    auto v = nueva(c.modelo);
    asignar(v, c.objeto, std::string(c.objeto) == "DEC_331" ? "COD_VAR1" : "COD_VAR", c.codigo);
    asignar(v, c.objeto, c.importe_prop, rt::Currency::parse(c.importe));
    asignar(v, "DEC_390", "A_DEV", rt::Currency::parse("1"));  // keeps the account rule out
    asignar(v, "DEC_391", "A_DEVOLVER", rt::Currency::parse("1"));
    asignar(v, "DECLARACION", "VAR2_DES", "sin tocar");
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
    EXPECT_EQ(texto(v, "DECLARACION", "VAR1_DES"), *c.mensaje ? men(c.mensaje) : "");
    EXPECT_EQ(texto(v, "DECLARACION", "VAR2_DES"), "sin tocar");  // only model 331 writes it
  }
}

TEST_F(ValoresImpresion, Modelo331TieneDosCodigosVariables) {
  auto v = nueva("331");
  // Each code is paired with its own amount: VAR1_VAL of 10 lets code 2 print message 277, while
  // VAR2_VAL of 0 holds back the text of code 4.
  asignar(v, "DEC_331", "COD_VAR1", "2");
  asignar(v, "DEC_331", "VAR1_VAL", rt::Currency::parse("10"));
  asignar(v, "DEC_331", "COD_VAR2", "4");
  asignar(v, "DEC_331", "VAR2_VAL", rt::Currency::parse("0"));
  EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
  EXPECT_EQ(texto(v, "DECLARACION", "VAR1_DES"), men("277"));
  EXPECT_EQ(texto(v, "DECLARACION", "VAR2_DES"), "");
  // The same declaration is run again with only this amount changed, so the second text must be
  // worked out anew, from empty to message 279.
  asignar(v, "DEC_331", "VAR2_VAL", rt::Currency::parse("1"));
  EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
  EXPECT_EQ(texto(v, "DECLARACION", "VAR2_DES"), men("279"));
}

TEST_F(ValoresImpresion, VersionDeOrigen) {
  // PROG_AYUDA is trimmed and compared without case against "S" alone. " s " gives "V3.1 1-2002";
  // an empty value and even "SI" fall to "V3.1 2-2002".
  const std::pair<const char*, const char*> casos[] = {
      {" s ", "V3.1 1-2002"}, {"S", "V3.1 1-2002"}, {"N", "V3.1 2-2002"}, {"", "V3.1 2-2002"}, {"SI", "V3.1 2-2002"}};
  for (const auto& [ayuda, version] : casos) {
    parametrosDePapel({{"PROG_AYUDA", ayuda}});
    auto v = nueva("300");
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
    EXPECT_EQ(texto(v, "OTROS", "VERSION_ORIGEN"), version) << ayuda;
  }
}

// A model outside the seven: the values are written all the same, and the
// step fails without a box.
TEST_F(ValoresImpresion, UnModeloDesconocidoFallaTrasEscribirLosValores) {
  auto v = nueva("999");
  asignar(v, "DECLARANTE", "SIGLAS", "CL");
  // A leftover text that must be gone afterwards. It shows that the step writes an empty
  // description for an unknown model instead of leaving the property alone.
  asignar(v, "DECLARACION", "VAR1_DES", "antes");
  EXPECT_FALSE(P::ValoresImpresion(dravon, v, false));
  // VIA was not set, so the address ends at its slash.
  EXPECT_EQ(texto(v, "DECLARANTE", "DOMICILIO"), "CL/");
  EXPECT_EQ(texto(v, "DECLARACION", "VAR1_DES"), "");
  EXPECT_EQ(texto(v, "OTROS", "VERSION_ORIGEN"), "V3.1 2-2002");
  EXPECT_TRUE(cajas.boxes().empty());
}

// A fault (here: the declarant's object missing) shows a box with the
// operation's name, the other values are still written, the result is false.
TEST_F(ValoresImpresion, UnFalloSeMuestraYLosDemasValoresSeEscriben) {
  auto v = nueva("300");
  // Taking the object out of the collection makes the values read from DECLARANTE fault, while
  // DECLARACION and OTROS remain usable.
  v->Remove("DECLARANTE");
  asignar(v, "DECLARACION", "COMPLEM", true);
  EXPECT_FALSE(P::ValoresImpresion(dravon, v, false));
  // Stops here if no box was shown, because the loop below would pass on an empty list.
  ASSERT_FALSE(cajas.titles().empty());
  // The number of boxes is left open, but whichever value faults, the title is that of the whole
  // operation.
  for (const std::string& t : cajas.titles()) EXPECT_EQ(t, "booObtenerValoresImpresion");
  EXPECT_EQ(texto(v, "OTROS", "DECL_COMPL"), men("228"));
  EXPECT_EQ(texto(v, "OTROS", "VERSION_ORIGEN"), "V3.1 2-2002");
}

// The annual summaries on paper lose the bank account when nothing is to be
// refunded; a refund of either sign, or internet mode, keeps it.
TEST_F(ValoresImpresion, CuentaDeLosResumenesAnuales) {
  struct Caso {
    const char *modelo, *propiedad, *importe;
    bool internet, vacia;
  };
  // Only a zero amount on paper empties the account: -1 and 5 both keep it, and so does zero in
  // internet mode. The model 300 row shows that the rule does not reach the other returns.
  const Caso casos[] = {
      {"390", "A_DEV", "0", false, true},      {"390", "A_DEV", "0", true, false},
      {"390", "A_DEV", "-1", false, false},    {"390", "A_DEV", "5", false, false},
      {"391", "A_DEVOLVER", "0", false, true}, {"391", "A_DEVOLVER", "7", false, false},
      {"300", "A_DEV", "0", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modelo) + " " + c.importe + (c.internet ? " internet" : " papel"));
    // The recorder lives through the whole loop, so it is emptied for the check of no boxes to
    // concern this row alone.
    cajas.clear();
    auto v = nueva(c.modelo);
    for (auto [p, t] : {std::pair{"CODENT", "2095"}, {"CODSUC", "0611"}, {"DIGCON", "91"}, {"NUMCTA", "9110000036"}})
      asignar(v, "DECLARANTE", p, t);
    // For the model 300 row the zero goes into DEC_390, an object that does not decide that
    // model's account.
    asignar(v, std::string(c.modelo) == "391" ? "DEC_391" : "DEC_390", c.propiedad, rt::Currency::parse(c.importe));
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, c.internet));
    EXPECT_TRUE(cajas.boxes().empty());
    EXPECT_EQ(texto(v, "DECLARANTE", "CODENT"), c.vacia ? "" : "2095");
    EXPECT_EQ(texto(v, "DECLARANTE", "NUMCTA"), c.vacia ? "" : "9110000036");
  }
}

TEST_F(ValoresImpresion, ExistenciasDelModelo390) {
  struct Caso {
    const char *total, *inicial, *final_, *strInicial, *strFinal;
  };
  // Two zeros print as "0" only when ID_TOT is not zero; with ID_TOT at zero both texts are empty.
  // Once one stock has an amount, the other's zero prints as nothing. Amounts are rounded to cents
  // with a dot for thousands and a comma for decimals: 1234.505 becomes "1.234,51".
  const Caso casos[] = {
      {"100", "0", "0", "0", "0"},
      {"0", "0", "0", "", ""},
      {"100", "0", "1234.505", "", "1.234,51"},
      {"0", "-5.5", "1000000", "-5,50", "1.000.000,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.total) + " " + c.inicial + " " + c.final_);
    auto v = nueva("390");
    asignar(v, "DECLARACION", "ID_TOT", rt::Currency::parse(c.total));
    asignar(v, "DEC_390", "IA_EXIS_INI", rt::Currency::parse(c.inicial));
    asignar(v, "DEC_390", "IA_EXIS_FIN", rt::Currency::parse(c.final_));
    EXPECT_TRUE(P::Existencias(dravon, v));
    EXPECT_EQ(texto(v, "DEC_390", "IA_EXIS_INI_STR"), c.strInicial);
    EXPECT_EQ(texto(v, "DEC_390", "IA_EXIS_FIN_STR"), c.strFinal);
  }
}

TEST_F(ValoresImpresion, ExistenciasSinElObjetoDelModeloEsUnFallo) {
  auto v = nueva("390");
  v->Remove("DEC_390");
  // Existencias is called directly, so its fault carries its own title and not that of
  // ValoresImpresion.
  EXPECT_FALSE(P::Existencias(dravon, v));
  ASSERT_FALSE(cajas.titles().empty());
  EXPECT_EQ(cajas.titles()[0], "booObtenerInforAdicExistencias");
}

}  // namespace
