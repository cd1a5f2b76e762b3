/*
 * Checks how clsValFecha splits a typed date into day, month and year and judges it in two stages,
 * format first and calendar second. Setting strValor runs the analysis, and changing the order,
 * the separators or a year bound runs it again on the stored text; the readers then show the
 * outcome. A format failure gives a code from 1 to 4 and empties every part, while a calendar
 * failure gives one from 10 to 16 and leaves the parts readable. Most tests run tables of inputs
 * through a new object per row, and a BoxRecorder shows whether a message box appeared.
 */
#include "validation/clsValFecha.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/MessageBox.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"
#include "tests/support/TestSupport.h"

namespace {

// The two flags and the code are stated separately because code 0 alone does not mean a valid
// date: "01/00/2003" is well formed, not valid, and has code 0.
struct Caso {
  std::string entrada;
  bool fmt;
  bool val;
  int error;
};

void esperar(const clsValFecha& f, const Caso& c) {
  EXPECT_EQ(f.booFmt_Correcto(), c.fmt) << "'" << c.entrada << "'";
  EXPECT_EQ(f.booVal_Correcto(), c.val) << "'" << c.entrada << "'";
  EXPECT_EQ(f.intError(), c.error) << "'" << c.entrada << "'";
}

// Every reader of parts and text forms, for checking that they are all empty.
void esperarVacio(const clsValFecha& f, const std::string& caso) {
  EXPECT_EQ(f.intDia(), 0) << caso;
  EXPECT_EQ(f.intMes(), 0) << caso;
  EXPECT_EQ(f.intAno(), 0) << caso;
  EXPECT_EQ(f.intAno_con_siglo(), 0) << caso;
  EXPECT_EQ(f.intNum_Digitos_Dia(), 0) << caso;
  EXPECT_EQ(f.intNum_Digitos_Mes(), 0) << caso;
  EXPECT_EQ(f.intNum_Digitos_Ano(), 0) << caso;
  EXPECT_EQ(f.strDia(), "") << caso;
  EXPECT_EQ(f.strMes(), "") << caso;
  EXPECT_EQ(f.strAno(), "") << caso;
  EXPECT_EQ(f.strDia_dd(), "") << caso;
  EXPECT_EQ(f.strMes_mm(), "") << caso;
  EXPECT_EQ(f.strAno_aa(), "") << caso;
  EXPECT_EQ(f.strAno_aaaa(), "") << caso;
  EXPECT_EQ(f.strAno_con_Siglo(), "") << caso;
  EXPECT_FALSE(f.booHay_Separador()) << caso;
  EXPECT_EQ(f.strSeparador(), "") << caso;
  EXPECT_EQ(f.strFecha(), "") << caso;
  EXPECT_EQ(f.strFechaS(), "") << caso;
  EXPECT_EQ(f.strFecha_ddmmaa(), "") << caso;
  EXPECT_EQ(f.strFecha_ddmmaaaa(), "") << caso;
  EXPECT_EQ(f.strFecha_aaaammdd(), "") << caso;
  // This form comes as a Variant, so "nothing" is tested as an empty Variant and not as "".
  EXPECT_TRUE(f.strFecha_aammdd().isEmpty()) << caso;
  // A separator passed in must not show up by itself: with no parts the result is "" and not "--".
  EXPECT_EQ(f.strFechaS_ddmmaa(rt::Variant("-")), "") << caso;
  EXPECT_EQ(f.strFechaS_ddmmaaaa(), "") << caso;
  EXPECT_EQ(f.strFechaS_aammdd(), "") << caso;
  EXPECT_EQ(f.strFechaS_aaaammdd(), "") << caso;
}

}  // namespace

TEST(clsValFecha, CodigosDeFormatoYDeCalendario) {
  // The year takes at most four digits. In "01/05/2003/" another character follows it directly and
  // the year fails with 3; in "01/05/20031" a fifth digit is left over, which gives 4. Whatever
  // stands after the day must stand after the month too: "01-05.2003" changes the separator and
  // "0105x2003" starts without one, so both give 2. For February, day 31 gives 14 as in any short
  // month, 30 gives 15, and 29 gives 16 outside leap years, 1900 included.
  const std::vector<Caso> casos = {
      {"1/5/03", true, true, 0},
      {"01052003", true, true, 0},
      {"01-05-2003", true, true, 0},
      {"01.05.2003", true, true, 0},
      // Format: day, month, year, left-over characters.
      {" 01/05/2003", false, false, 1},
      {"/05/2003", false, false, 1},
      {"01x05x2003", false, false, 1},
      {"01-05.2003", false, false, 2},
      {"01//2003", false, false, 2},
      {"0105x2003", false, false, 2},
      {"01/05/", false, false, 3},
      {"01/05", false, false, 3},
      {"01/05/2003/", false, false, 3},
      {"01/05/20031", false, false, 4},
      {"01/05/2003 ", false, false, 3},
      {"010520031", false, false, 4},
      // Calendar: the format stays correct.
      {"32/01/2003", true, false, 10},
      {"00/01/2003", true, false, 10},
      {"0/1/2003", true, false, 10},
      {"01/13/2003", true, false, 11},
      {"01/05/2501", true, false, 12},
      {"01/05/1499", true, false, 13},
      {"31/04/2003", true, false, 14},
      {"31/02/2003", true, false, 14},
      {"31/06/2003", true, false, 14},
      {"31/09/2003", true, false, 14},
      {"31/11/2003", true, false, 14},
      {"31/12/2003", true, true, 0},
      {"31/08/2003", true, true, 0},
      {"30/02/2004", true, false, 15},
      {"29/02/1900", true, false, 16},
      {"29/02/2003", true, false, 16},
      {"29/02/2004", true, true, 0},
      {"29/02/2000", true, true, 0},
      {"28/02/2003", true, true, 0},
      {"30/04/2003", true, true, 0},
      // Month 0 has no calendar line: well formed, not valid, no code.
      {"01/00/2003", true, false, 0},
      {"31/00/2003", true, false, 0},
      {"32/00/2003", true, false, 10},
      {"01/00/2501", true, false, 12},
      // The first test that fails gives the code.
      {"32/13/2600", true, false, 10},
      {"31/13/2600", true, false, 11},
  };
  // Created before the first value is set, so that it sees every row. A wrong date is an ordinary
  // result and must not raise a box.
  quarnel::test::BoxRecorder cajas;
  for (const Caso& c : casos) {
    clsValFecha f;
    f.strValor(c.entrada);
    esperar(f, c);
    // The text comes back exactly as given, even when refused: " 01/05/2003" keeps its leading
    // blank.
    EXPECT_EQ(f.strValor(), c.entrada);
    // Only a format failure empties the parts; rows with a calendar code are left out because
    // theirs are still filled.
    if (!c.fmt) esperarVacio(f, "'" + c.entrada + "'");
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST(clsValFecha, SigloDeLosAnosCortos) {
  struct CasoAno {
    std::string entrada;
    int digitos, ano, conSiglo;
    std::string strConSiglo, aa;
    int error;
  };
  // The number of digits typed decides the century. One digit counts from 2000. Two digits split
  // at 50: 49 is 2049, 50 is 1950. Three digits split at 500: 499 is 2499, 500 is 1500. Four
  // digits stand as typed, so "049" becomes 2049 while "0049" stays the year 49, below the lower
  // bound, and gives 13.
  const std::vector<CasoAno> casos = {
      {"1/5/7", 1, 7, 2007, "2007", "07", 0},       {"1/5/0", 1, 0, 2000, "2000", "00", 0},
      {"1/5/03", 2, 3, 2003, "2003", "03", 0},      {"1/5/49", 2, 49, 2049, "2049", "49", 0},
      {"1/5/50", 2, 50, 1950, "1950", "50", 0},     {"1/5/99", 2, 99, 1999, "1999", "99", 0},
      {"1/5/499", 3, 499, 2499, "2499", "99", 0},   {"1/5/500", 3, 500, 1500, "1500", "00", 0},
      {"1/5/049", 3, 49, 2049, "2049", "49", 0},    {"1/5/0049", 4, 49, 49, "0049", "49", 13},
      {"1/5/2003", 4, 2003, 2003, "2003", "03", 0},
  };
  for (const CasoAno& c : casos) {
    clsValFecha f;
    f.strValor(c.entrada);
    // Only the format is required here, since the "0049" row is well formed but fails the calendar
    // check.
    ASSERT_TRUE(f.booFmt_Correcto()) << c.entrada;
    EXPECT_EQ(f.intNum_Digitos_Ano(), c.digitos) << c.entrada;
    EXPECT_EQ(f.intAno(), c.ano) << c.entrada;
    EXPECT_EQ(f.intAno_con_siglo(), c.conSiglo) << c.entrada;
    // Both text forms carry the full year in four places, so the year 49 reads "0049".
    EXPECT_EQ(f.strAno_con_Siglo(), c.strConSiglo) << c.entrada;
    EXPECT_EQ(f.strAno_aaaa(), c.strConSiglo) << c.entrada;
    EXPECT_EQ(f.strAno_aa(), c.aa) << c.entrada;
    EXPECT_EQ(f.intError(), c.error) << c.entrada;
  }
}

TEST(clsValFecha, PartesYFormasDeTexto) {
  clsValFecha f;
  f.strValor("1/5/03");
  ASSERT_TRUE(f.booVal_Correcto());
  EXPECT_EQ(f.intDia(), 1);
  EXPECT_EQ(f.intMes(), 5);
  EXPECT_EQ(f.intAno(), 3);
  EXPECT_EQ(f.strDia(), "1");
  EXPECT_EQ(f.strMes(), "5");
  // The text keeps the digits as typed, "03", where intAno gives the number 3.
  EXPECT_EQ(f.strAno(), "03");
  EXPECT_EQ(f.intNum_Digitos_Dia(), 1);
  EXPECT_EQ(f.intNum_Digitos_Mes(), 1);
  EXPECT_EQ(f.strDia_dd(), "01");
  EXPECT_EQ(f.strMes_mm(), "05");
  EXPECT_TRUE(f.booHay_Separador());
  EXPECT_EQ(f.strSeparador(), "/");
  // strFecha and strFechaS follow the order set in Formato, here day first, and use the four-digit
  // year even though two digits were typed.
  EXPECT_EQ(f.strFecha(), "01052003");
  EXPECT_EQ(f.strFechaS(), "01/05/2003");
  EXPECT_EQ(f.strFecha_ddmmaa(), "010503");
  EXPECT_EQ(f.strFecha_ddmmaaaa(), "01052003");
  EXPECT_EQ(f.strFecha_aammdd().toString(), "030501");
  EXPECT_EQ(f.strFecha_aaaammdd(), "20030501");
  EXPECT_EQ(f.strFechaS_ddmmaa(), "01/05/03");
  EXPECT_EQ(f.strFechaS_ddmmaaaa(), "01/05/2003");
  EXPECT_EQ(f.strFechaS_aammdd(), "03/05/01");
  EXPECT_EQ(f.strFechaS_aaaammdd(), "2003/05/01");
  // The argument: its first character unless that is a blank.
  EXPECT_EQ(f.strFechaS_aammdd(rt::Variant("-")), "03-05-01");
  // Only the first character of the argument is used, so the "x" is dropped.
  EXPECT_EQ(f.strFechaS_ddmmaaaa(rt::Variant(".x")), "01.05.2003");
  EXPECT_EQ(f.strFechaS_ddmmaaaa(rt::Variant(" ")), "01/05/2003");
  EXPECT_EQ(f.strFechaS_ddmmaaaa(rt::Variant("")), "01/05/2003");
  // A number is turned into text first: 0 becomes the separator "0", so 01, 05 and 2003 are joined
  // as "01" "0" "05" "0" "2003".
  EXPECT_EQ(f.strFechaS_ddmmaaaa(rt::Variant(std::int16_t{0})), "0100502003");

  // The separator found in the text is the default one.
  f.strValor("1-5-2003");
  EXPECT_EQ(f.strFechaS(), "01-05-2003");
  EXPECT_EQ(f.strFechaS_aaaammdd(), "2003-05-01");

  // No separator in the text: "/" by default, "0" as the one found.
  f.strValor("01052003");
  // The "0" reported as the separator is not used for building text: the forms below fall back to
  // "/".
  EXPECT_FALSE(f.booHay_Separador());
  EXPECT_EQ(f.strSeparador(), "0");
  EXPECT_EQ(f.strFechaS_ddmmaaaa(), "01/05/2003");

  // Every form is there when only the calendar check failed.
  f.strValor("31/04/03");
  ASSERT_EQ(f.intError(), 14);
  EXPECT_EQ(f.strFecha(), "31042003");
  EXPECT_EQ(f.strFechaS_ddmmaa(), "31/04/03");
  EXPECT_EQ(f.strFecha_aammdd().toString(), "030431");
}

TEST(clsValFecha, OrdenAnoMesDia) {
  struct CasoOrden {
    std::string entrada;
    int error;
    std::string fecha;
  };
  // The codes name the part that failed, not its place in the text. The year comes first here, yet
  // a bad year still gives 3, and a stray character behind the day gives 1. The last row fails
  // only on the calendar, so its text form is still there.
  const std::vector<CasoOrden> casos = {
      {"2003/05/01", 0, "20030501"},
      {"03/5/1", 0, "20030501"},
      {"20030501", 0, "20030501"},
      {"2003-5-1", 0, "20030501"},
      {"030501", 1, ""},  // 0305 is the year, 01 the month, no day is left
      {"2003/05/01/", 1, ""},
      {"2003/05-01", 2, ""},
      {"x2003/05/01", 3, ""},
      {"2003/05/011", 4, ""},
      {"2003/02/29", 16, "20030229"},
  };
  for (const CasoOrden& c : casos) {
    clsValFecha f;
    f.Formato(tipffAAAAMMDD);
    EXPECT_EQ(f.Formato(), tipffAAAAMMDD);
    f.strValor(c.entrada);
    EXPECT_EQ(f.intError(), c.error) << c.entrada;
    EXPECT_EQ(f.strFecha(), c.fecha) << c.entrada;
  }
  clsValFecha f;
  f.Formato(tipffAAAAMMDD);
  f.strValor("03/5/1");
  // strFechaS follows the chosen order, while strFecha_ddmmaaaa keeps the order in its name
  // whatever Formato says.
  EXPECT_EQ(f.strFechaS(), "2003/05/01");
  EXPECT_EQ(f.strFecha_ddmmaaaa(), "01052003");
}

TEST(clsValFecha, LosAjustesReanalizanElValor) {
  clsValFecha f;
  EXPECT_EQ(f.Formato(), tipffDDMMAAAA);
  EXPECT_EQ(f.strSeparadores_Validos(), "/-.");
  EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
  EXPECT_EQ(f.intAno_Mayor_Valido(), 2500);

  f.strValor("01/05/2003");
  ASSERT_TRUE(f.booVal_Correcto());
  f.Formato(tipffAAAAMMDD);  // year 01, month 05, day 20 and "03" left over
  EXPECT_EQ(f.intError(), 4);
  EXPECT_FALSE(f.booFmt_Correcto());
  f.Formato(tipffDDMMAAAA);
  EXPECT_TRUE(f.booVal_Correcto());

  // Any other order analyses nothing.
  f.Formato(static_cast<tipFormatoFecha>(7));
  // The value 7 is neither of the two orders, so the stored text gives no parts and no code: not
  // well formed, yet intError is 0.
  EXPECT_FALSE(f.booFmt_Correcto());
  EXPECT_EQ(f.intError(), 0);
  EXPECT_EQ(f.strFecha(), "");
  EXPECT_EQ(f.strFechaS(), "");
  f.Formato(tipffDDMMAAAA);

  f.strValor("01x05x2003");
  ASSERT_EQ(f.intError(), 1);
  // An empty list lets any character separate the parts, so the stored "01x05x2003" becomes valid
  // without being set again.
  f.strSeparadores_Validos("");
  EXPECT_TRUE(f.booVal_Correcto());
  EXPECT_EQ(f.strSeparador(), "x");
  // Naming separators again brings the restriction back, and "x" is refused until the list
  // contains it.
  f.strSeparadores_Validos("/");
  EXPECT_EQ(f.intError(), 1);
  f.strSeparadores_Validos("x");
  EXPECT_TRUE(f.booVal_Correcto());
  f.strSeparadores_Validos("/-.");

  f.strValor("01/05/2003");
  f.intAno_Mayor_Valido(2002);
  EXPECT_EQ(f.intAno_Mayor_Valido(), 2002);
  // The date set before is judged again as soon as the bound moves: 2003 is now above 2002.
  EXPECT_EQ(f.intError(), 12);
  f.intAno_Mayor_Valido(2003);
  EXPECT_TRUE(f.booVal_Correcto());  // the upper bound is inclusive
  f.intAno_Menor_Valido(2003);       // not below the upper bound: ignored
  EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
  // The upper bound has to go up first. The lower one must stay below it, so 2003 was refused
  // while the upper bound was 2003 and is accepted under 2500.
  f.intAno_Mayor_Valido(2500);
  f.intAno_Menor_Valido(2003);
  EXPECT_EQ(f.intAno_Menor_Valido(), 2003);
  EXPECT_TRUE(f.booVal_Correcto());  // the lower bound is inclusive
  f.intAno_Menor_Valido(2004);
  EXPECT_EQ(f.intError(), 13);
}

TEST(clsValFecha, LimitesDeAnoFueraDeRangoSeIgnoran) {
  clsValFecha f;
  // 1400 and 2600 lie outside the default range of 1500 to 2500 and are ignored without an error;
  // the bounds can narrow that range but not widen it.
  f.intAno_Menor_Valido(1400);
  f.intAno_Mayor_Valido(2600);
  f.intAno_Mayor_Valido(1500);  // not above the lower bound
  f.intAno_Menor_Valido(2500);  // not below the upper bound
  EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
  EXPECT_EQ(f.intAno_Mayor_Valido(), 2500);
  // Three digits from 500 up count from 1000, so this is the year 1500, exactly the lower bound.
  f.strValor("1/5/500");
  EXPECT_TRUE(f.booVal_Correcto());
  f.strValor("31/12/2500");
  EXPECT_TRUE(f.booVal_Correcto());
}

TEST(clsValFecha, VacioYMismoValor) {
  quarnel::test::BoxRecorder cajas;
  clsValFecha f;
  esperarVacio(f, "new");
  EXPECT_EQ(f.strValor(), "");
  EXPECT_EQ(f.intError(), 0);
  EXPECT_FALSE(f.booFmt_Correcto());

  // A calendar failure comes first so that there are filled parts and a code to clear: setting ""
  // has to remove both.
  f.strValor("32/01/2003");
  ASSERT_EQ(f.intError(), 10);
  f.strValor("");
  esperarVacio(f, "emptied");
  EXPECT_EQ(f.intError(), 0);
  EXPECT_FALSE(f.booFmt_Correcto());
  EXPECT_FALSE(f.booVal_Correcto());
  EXPECT_EQ(f.strValor(), "");
  // A setting changed while empty analyses nothing.
  f.Formato(tipffAAAAMMDD);
  EXPECT_FALSE(f.booFmt_Correcto());
  EXPECT_TRUE(cajas.boxes().empty());

  // A separator argument that cannot be text: a box titled with the member,
  // code 100, and the same text again is not analysed again.
  f.Formato(tipffDDMMAAAA);
  f.strValor("01/05/2003");
  // An object has no text form, so turning the argument into a separator faults. The member
  // answers "", shows the box and sets code 100, although the date itself is valid.
  EXPECT_EQ(f.strFechaS_ddmmaa(rt::Variant(std::make_shared<rt::Object>())), "");
  EXPECT_EQ(f.intError(), 100);
  // The recorder was still empty just above, so this one box comes from the call with the object.
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "Get_strFechaS_ddmmaa");
  EXPECT_EQ(cajas.boxes()[0].text, "[13]:No coinciden los tipos");
  f.strValor("01/05/2003");
  EXPECT_EQ(f.intError(), 100);
  // A different text does start a new analysis, which clears code 100.
  f.strValor("02/05/2003");
  EXPECT_EQ(f.intError(), 0);
  EXPECT_TRUE(f.booVal_Correcto());
}
