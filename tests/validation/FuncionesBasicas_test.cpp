// The module's text, number, path, splitting and collection routines (the INI
// value reader is reached through General, which makes it public).
#include "validation/FuncionesBasicas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/Fault.h"
#include "tests/validation/CarpetaDePrueba.h"
#include "validation/General.h"

namespace fb = FuncionesBasicas;

namespace {

// One row of the alignment table. The routine is a function pointer, so all the routines with this
// signature share one test body. The name must stay unique after its punctuation is replaced,
// because it becomes part of the test's name.
struct CasoAlineacion {
  const char* nombre;
  std::string (*rutina)(const std::string&, std::int16_t, const std::string&);
  std::string texto;
  std::int16_t ancho;
  std::string relleno;
  std::string esperado;
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the same
// namespace as the struct.
void PrintTo(const CasoAlineacion& caso, std::ostream* salida) {
  *salida << caso.nombre << ": '" << caso.texto << "' in " << caso.ancho;
}

std::string nombreDeCaso(const ::testing::TestParamInfo<CasoAlineacion>& info) {
  std::string nombre = info.param.nombre;
  // GoogleTest accepts only letters, digits and underscores here: "NumDer sign, width 0" becomes
  // "NumDer_sign__width_0". The cast matters because isalnum is undefined for negative char
  // values.
  for (char& c : nombre)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nombre;
}

class Alineacion : public ::testing::TestWithParam<CasoAlineacion> {};

TEST_P(Alineacion, GivesTheAlignedText) {
  const CasoAlineacion& caso = GetParam();
  EXPECT_EQ(caso.rutina(caso.texto, caso.ancho, caso.relleno), caso.esperado) << caso.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Alineacion,
    ::testing::Values(CasoAlineacion{"NumDer fills", fb::strAlinNumeroDer, "42", 5, "0", "00042"},
                      CasoAlineacion{"NumDer plus sign", fb::strAlinNumeroDer, "+7", 3, "0", "+07"},
                      CasoAlineacion{"NumDer minus sign", fb::strAlinNumeroDer, "-42", 6, "0", "-00042"},
                      CasoAlineacion{"NumDer keeps last", fb::strAlinNumeroDer, "1234567", 4, "0", "4567"},
                      CasoAlineacion{"NumDer blank no sign", fb::strAlinNumeroDer, " 5", 2, "0", " 5"},
                      CasoAlineacion{"NumDer blank cut", fb::strAlinNumeroDer, " 12", 2, "0", "12"},
                      CasoAlineacion{"NumDer first fill char", fb::strAlinNumeroDer, "7", 3, "*#", "**7"},
                      CasoAlineacion{"NumDer negative width", fb::strAlinNumeroDer, "-42", -1, "0", "-42"},
                      CasoAlineacion{"NumDer sign, width 0", fb::strAlinNumeroDer, "-42", 0, "0", "-42"},
                      CasoAlineacion{"NumDer empty fill", fb::strAlinNumeroDer, "42", 5, "", "42"},
                      CasoAlineacion{"NumIzq fills", fb::strAlinNumeroIzq, "42", 5, "0", "42000"},
                      CasoAlineacion{"NumIzq keeps first", fb::strAlinNumeroIzq, "123456", 3, "0", "123"},
                      CasoAlineacion{"NumIzq sign", fb::strAlinNumeroIzq, "-12345", 4, "0", "-123"},
                      CasoAlineacion{"CadIzq fills", fb::strAlinCadenaIzq, "ab", 4, " ", "ab  "},
                      CasoAlineacion{"CadIzq cuts", fb::strAlinCadenaIzq, "abcdef", 3, " ", "abc"},
                      CasoAlineacion{"CadIzq sign is text", fb::strAlinCadenaIzq, "-1", 3, "0", "-10"},
                      CasoAlineacion{"CadDer fills", fb::strAlinCadenaDer, "ab", 4, ".", "..ab"},
                      CasoAlineacion{"CadDer keeps last", fb::strAlinCadenaDer, "abcdef", 3, " ", "def"},
                      CasoAlineacion{"CadDer negative width", fb::strAlinCadenaDer, "ab", -3, " ", "ab"},
                      CasoAlineacion{"CadCen 1 missing", fb::strAlinCadenaCen, "ab", 3, "*", "*ab"},
                      CasoAlineacion{"CadCen 3 missing", fb::strAlinCadenaCen, "ab", 5, "*", "*ab**"},
                      CasoAlineacion{"CadCen 5 missing", fb::strAlinCadenaCen, "ab", 7, "*", "***ab**"},
                      CasoAlineacion{"CadCen 7 missing", fb::strAlinCadenaCen, "ab", 9, "*", "***ab****"},
                      CasoAlineacion{"CadCen cuts", fb::strAlinCadenaCen, "abcdef", 3, "*", "abc"},
                      CasoAlineacion{"CadCen empty fill", fb::strAlinCadenaCen, "ab", 9, "", "ab"},
                      CasoAlineacion{"CadCen width 0", fb::strAlinCadenaCen, "ab", 0, " ", ""}),
    nombreDeCaso);

// 40,000 characters exceed the 16-bit maximum of 32,767, so the text comes back whole even though
// a width of 5 would otherwise cut it. The parameterized suite is registered as Casos/Alineacion,
// so the shared name does not clash.
TEST(Alineacion, TextBeyondSixteenBitsComesBackUnchanged) {
  const std::string largo(40000, 'x');
  EXPECT_EQ(fb::strAlinCadenaIzq(largo, 5), largo);
  EXPECT_EQ(fb::strAlinNumeroDer(largo, 5), largo);
}

TEST(DblRound, HalvesGoTowardZero) {
  struct Caso {
    double numero;
    std::int16_t decimales;
    double esperado;
  };
  const Caso casos[] = {
      {2.5, 0, 2},      {3.5, 0, 3},   {2.51, 0, 3},   {-2.5, 0, -2},    {-2.51, 0, -3},
      {25, -1, 20},     {36, -1, 40},  {7, 2, 7},      {0.125, 2, 0.12}, {-0.125, 2, -0.12},
      {1.235, 2, 1.24}, {-7.5, 0, -7}, {150, -2, 100}, {151, -2, 200},   {0, 0, 0},
  };
  for (const Caso& caso : casos) {
    const rt::Variant resultado = fb::dblRound(caso.numero, caso.decimales);
    ASSERT_NE(resultado.get<double>(), nullptr) << caso.numero;
    EXPECT_DOUBLE_EQ(*resultado.get<double>(), caso.esperado) << caso.numero << " to " << caso.decimales;
  }
}

// A double ends near 1.8e308, so scaling 0.5 by 10^400 or 2.5 by 10^310 overflows. The caller gets
// an empty Variant instead of a fault and has to check for it.
TEST(DblRound, ANumberBeyondTheRangeGivesAnEmptyVariant) {
  EXPECT_TRUE(fb::dblRound(0.5, 400).isEmpty());
  EXPECT_TRUE(fb::dblRound(2.5, 310).isEmpty());
  EXPECT_TRUE(fb::dblRound(INFINITY, 0).isEmpty());
  // A whole number needs no product: it comes back as it is.
  EXPECT_DOUBLE_EQ(fb::dblRound(1e308, 300).toDouble(), 1e308);
}

TEST(DblMaxMin, GiveTheGreaterAndTheLesser) {
  EXPECT_EQ(fb::dblMax(1, 2), 2);
  EXPECT_EQ(fb::dblMax(3, -2), 3);
  EXPECT_EQ(fb::dblMin(1, 2), 1);
  EXPECT_EQ(fb::dblMin(3, -2), -2);
}

TEST(StrSustituirString, ReplacesAsAsked) {
  struct Caso {
    std::string donde, origen, destino;
    bool mayusculas;
    std::int16_t veces;
    std::string esperado;
  };
  const Caso casos[] = {
      {"aXbXc", "X", "-", true, 1, "a-bXc"},
      {"aXbXc", "X", "-", true, 2, "a-b-c"},
      {"aXbXc", "X", "-", true, -1, "a-b-c"},
      {"aXbXc", "X", "-", true, 5, "a-b-c"},
      {"aXbxc", "x", "-", false, -1, "a-b-c"},
      {"aXbxc", "x", "-", true, -1, "aXb-c"},
      {"abb", "ab", "a", true, -1, "a"},  // the replacement is searched again
      {"aXbXc", "X", "-", true, 0, "aXbXc"},
      {"", "X", "-", true, 1, ""},
      {"abc", "", "-", true, 1, "abc"},
      {"\xD1u\xF1o", "\xF1", "n", false, -1, "nuno"},  // Windows-1252 letters fold too
      // A replacement holding the search text: the search goes on after it.
      {"aba", "a", "aa", true, -1, "aabaa"},
      {"xAx", "a", "[A]", false, -1, "x[A]x"},
      // With a count the replacement is searched again, as many times as asked.
      {"a", "a", "aa", true, 3, "aaaa"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(fb::strSustituirString(caso.donde, caso.origen, caso.destino, caso.mayusculas, caso.veces), caso.esperado)
        << caso.donde << " " << caso.origen << "->" << caso.destino << " x" << caso.veces;
  }
}

// Each pass removes one letter, so 32,770 letters need 32,769 passes. Starting at -1 and dropping
// by one per pass, the count reaches -32,768 after 32,767 of them, before the work is done.
TEST(StrSustituirString, MorePassesThanTheCountHoldsIsOverflow) {
  // Each pass finds "aa" at position 1 again; the pass after the count has
  // reached -32,768 faults.
  const std::string muchas(32770, 'a');
  // Caught by hand because EXPECT_THROW checks only the type, and the fault's number matters here.
  try {
    fb::strSustituirString(muchas, "aa", "a", true, -1);
    FAIL() << "no fault";
  } catch (const rt::Fault& fault) {
    EXPECT_EQ(fault.number(), rt::kOverflow);
  }
  // A count that reaches its end first gives its result.
  EXPECT_EQ(fb::strSustituirString(std::string(20, 'a'), "aa", "a", true, -1), "a");
}

TEST(StrSustituirString, AnOccurrenceBeyondPosition32767IsOverflow) {
  const std::string texto = std::string(33000, '.') + "X";
  EXPECT_THROW(fb::strSustituirString(texto, "X", "-"), rt::Fault);
  // Nothing found: no fault, the text unchanged.
  EXPECT_EQ(fb::strSustituirString(std::string(33000, '.'), "X", "-"), std::string(33000, '.'));
  // A replacement near the limit that pushes the next search past it: with no
  // occurrence left there, the result comes back.
  const std::string cerca = std::string(32759, '.') + "a";
  EXPECT_EQ(fb::strSustituirString(cerca, "a", "aaaaaaaaaa", true, -1), std::string(32759, '.') + "aaaaaaaaaa");
  // With one left beyond it, the search faults.
  EXPECT_THROW(fb::strSustituirString(cerca + ".a", "a", "aaaaaaaaaa", true, -1), rt::Fault);
}

TEST(IntTrocear, SplitsIntoPiecesFromIndexOne) {
  struct Caso {
    std::string linea, separador;
    std::vector<std::string> piezas;
  };
  const Caso casos[] = {
      {"a;b;", ";", {"a", "b"}}, {"a;;b", ";", {"a", "", "b"}},        {";a", ";", {"", "a"}},
      {"a", ";", {"a"}},         {"uno--dos--", "--", {"uno", "dos"}}, {"a;b", "", {"a;b"}},
  };
  for (const Caso& caso : casos) {
    std::vector<std::string> destino{"old", "values", "here", "too", "many"};
    EXPECT_EQ(fb::intTrocear(caso.linea, caso.separador, destino), static_cast<std::int16_t>(caso.piezas.size()))
        << caso.linea;
    EXPECT_EQ(destino, caso.piezas) << caso.linea;
  }
}

// The count is 0 but the vector still holds one empty element, so callers must go by the returned
// count and not by the size.
TEST(IntTrocear, AnEmptyLineGivesZeroAndOneEmptyElement) {
  std::vector<std::string> destino{"x", "y"};
  EXPECT_EQ(fb::intTrocear("", ";", destino), 0);
  EXPECT_EQ(destino, std::vector<std::string>{""});
  destino = {"x"};
  EXPECT_EQ(fb::intTrocear("", "", destino), 0);
  EXPECT_EQ(destino, std::vector<std::string>{""});
}

// One character over 32,767 gives 0 as an empty line does, but here the old contents stay, so 0
// alone does not tell the two apart. At exactly 32,767 separators the piece count just fits the
// 16-bit result.
TEST(IntTrocear, ALineBeyondSixteenBitsLeavesTheArrayAlone) {
  std::vector<std::string> destino{"kept"};
  EXPECT_EQ(fb::intTrocear(std::string(32768, ';'), ";", destino), 0);
  EXPECT_EQ(destino, std::vector<std::string>{"kept"});
  // The longest line handled still splits.
  EXPECT_EQ(fb::intTrocear(std::string(32767, ';'), ";", destino), 32767);
}

TEST(Textos, BooStrVacioAndStrAddBS) {
  EXPECT_TRUE(fb::booStrVacio(""));
  EXPECT_TRUE(fb::booStrVacio("   "));
  EXPECT_FALSE(fb::booStrVacio(" a "));
  EXPECT_FALSE(fb::booStrVacio("\t"));  // only spaces are blanks

  EXPECT_EQ(fb::strAddBS(" /var/Tmp "), "/var/Tmp/");
  EXPECT_EQ(fb::strAddBS("/var/tmp/"), "/var/tmp/");
  // Empty or blank text turns into the root folder, not into an empty path.
  EXPECT_EQ(fb::strAddBS(""), "/");
  EXPECT_EQ(fb::strAddBS("   "), "/");
}

TEST(Colecciones, ClearEmptiesAndBorrarAlsoReleases) {
  rt::CollectionRef col = rt::Collection::create();
  col->Add(rt::Variant("a"), "k1");
  col->Add(rt::Variant(2));
  col->Add(rt::Variant(3.5), "k3");
  // This second reference keeps the collection alive after col is released, so the test can see
  // that it was emptied as well as let go.
  const rt::CollectionRef otraReferencia = col;

  EXPECT_EQ(fb::lngClearColeccion(col), 3);
  ASSERT_TRUE(col);
  EXPECT_EQ(col->Count(), 0);
  col->Add(rt::Variant("again"), "k1");  // the keys are free again

  // Only the item added after the clearing is left to count.
  EXPECT_EQ(fb::lngBorrarColeccion(col), 1);
  EXPECT_FALSE(col);
  EXPECT_EQ(otraReferencia->Count(), 0);

  // A reference to no collection counts as 0 items and raises no fault.
  rt::CollectionRef vacia;
  EXPECT_EQ(fb::lngBorrarColeccion(vacia), 0);
  EXPECT_EQ(fb::lngClearColeccion(vacia), 0);
}

using Ficheros = CarpetaDePrueba;

// The fixture has already pointed TMPDIR at the test's folder. The test may overwrite or unset it
// freely, because the fixture's TempDir puts the earlier value back when it is destroyed.
TEST_F(Ficheros, StrGetTempPathIsTmpdirEndingInSlash) {
  EXPECT_EQ(fb::strGetTempPath(), carpeta() + "/");
  ::setenv("TMPDIR", (carpeta() + "/").c_str(), 1);
  EXPECT_EQ(fb::strGetTempPath(), carpeta() + "/");
  ::setenv("TMPDIR", "", 1);
  EXPECT_EQ(fb::strGetTempPath(), "/tmp/");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(fb::strGetTempPath(), "/tmp/");
  // A folder that does not fit the query's buffer is a failed query.
  ::setenv("TMPDIR", ("/" + std::string(1100, 'd')).c_str(), 1);
  EXPECT_EQ(fb::strGetTempPath(), "");
}

TEST_F(Ficheros, BooExisteFileSeesFilesAndFolders) {
  escribir(ruta("f.txt"), "x");
  EXPECT_TRUE(fb::booExisteFile(ruta("f.txt")));
  EXPECT_TRUE(fb::booExisteFile(carpeta()));
  EXPECT_FALSE(fb::booExisteFile(ruta("missing.txt")));
  EXPECT_FALSE(fb::booExisteFile(""));
  EXPECT_FALSE(fb::booExisteFile("  "));
}

TEST_F(Ficheros, IniWrittenValuesReadBack) {
  const std::string ini = ruta("prueba.ini");
  EXPECT_NE(fb::INI_intEscribirString(ini, "PARAMETROS", "QEL", "valor uno"), 0);
  EXPECT_NE(fb::INI_intEscribirString(ini, "PARAMETROS", "IDIOMA", "C"), 0);
  // Sections and keys match without regard to case, so this replaces the first value. The key list
  // below therefore has two entries, and QEL keeps its first spelling and place.
  EXPECT_NE(fb::INI_intEscribirString(ini, "parametros", "qel", "valor dos"), 0);  // same key
  EXPECT_EQ(General().INI_strLeerString(ini, "Parametros", "Qel", "def"), "valor dos");
  EXPECT_EQ(General().INI_strLeerString(ini, "PARAMETROS", "OTRA", "def"), "def");

  std::vector<std::string> claves;
  EXPECT_EQ(fb::INI_intLeerSeccion(ini, "PARAMETROS", claves), 2);
  EXPECT_EQ(claves, (std::vector<std::string>{"QEL", "IDIOMA"}));
  EXPECT_EQ(fb::INI_intLeerSeccion(ini, "NINGUNA", claves), 0);
  // A section that is not found resets the vector to one empty element, as splitting an empty line
  // does.
  EXPECT_EQ(claves, std::vector<std::string>{""});
  EXPECT_EQ(fb::INI_intLeerSeccion(ruta("missing.ini"), "PARAMETROS", claves), 0);
}

// A failed write is reported by the 0 alone, with no fault, and the missing folders are not
// created.
TEST_F(Ficheros, IniWriteToAFolderThatDoesNotExistGivesZero) {
  EXPECT_EQ(fb::INI_intEscribirString(ruta("no/such/x.ini"), "S", "K", "V"), 0);
  EXPECT_FALSE(fb::booExisteFile(ruta("no")));
}

TEST_F(Ficheros, IniValueIsCutTo254Characters) {
  const std::string ini = ruta("largo.ini");
  const std::string largo(300, 'v');
  ASSERT_NE(fb::INI_intEscribirString(ini, "S", "K", largo), 0);
  EXPECT_EQ(General().INI_strLeerString(ini, "S", "K", ""), largo.substr(0, 254));
}

TEST_F(Ficheros, IniKeyListStopsAtItsBuffer) {
  // 1,000 keys of nine characters: with a zero after each, about 409 fit the
  // 4,096-character list, whole names only.
  std::string texto = "[S]\n";
  std::vector<std::string> todas;
  for (int i = 0; i < 1000; ++i) {
    char clave[32];
    std::snprintf(clave, sizeof clave, "CLAVE%04d", i);
    todas.emplace_back(clave);
    texto += std::string(clave) + "=1\n";
  }
  escribir(ruta("claves.ini"), texto);
  std::vector<std::string> claves;
  const std::int16_t cuenta = fb::INI_intLeerSeccion(ruta("claves.ini"), "S", claves);
  // These checks must stop the test, since std::equal below reads as many elements of todas as
  // claves holds and relies on the count staying under 1,000.
  ASSERT_GT(cuenta, 400);
  ASSERT_LT(cuenta, 410);
  ASSERT_EQ(claves.size(), static_cast<std::size_t>(cuenta));
  EXPECT_TRUE(std::equal(claves.begin(), claves.end(), todas.begin()));
  // Each key takes ten characters with its zero, and one more zero closes the list: 409 keys need
  // 4,091 characters, while 410 would need 4,101.
  EXPECT_LE(static_cast<std::size_t>(cuenta) * 10 + 1, fb::kTamSeccionIni);
}

}  // namespace
