// Every message code the system fetches must have a text in the installed
// MENSAJES.TXT: the codes the source asks for (strMensaje("NNN", ...) or a
// CodigosMensaje constant MSG_NNN) and the full list of codes in
// fixtures/codigos-mensaje.txt.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interfaces/CodigosMensaje.h"
#include "interfaces/clsGestorMensajes.h"
#include "runtime/CodePage.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

namespace {

// One row of the code list, without the code itself, which is the map key. tipo completes the
// "code|TYPE" key used to look up a text.
struct Codigo {
  std::string tipo;
  bool detalleDirecto = false;
};

// Fields are split on blanks, and a missing third field leaves detalle empty, so the flag stays
// false. A code listed twice keeps its last row. If the list cannot be opened the map comes back
// empty, which the first test rejects before it loops over nothing.
std::map<std::string, Codigo> CodigosDeLaLista() {
  std::map<std::string, Codigo> codigos;
  std::ifstream lista(quarnel::test::sourcePath("tests/outside/wendrel/fixtures/codigos-mensaje.txt"));
  std::string linea;
  while (std::getline(lista, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream campos(linea);
    std::string codigo, tipo, detalle;
    campos >> codigo >> tipo >> detalle;
    codigos[codigo] = Codigo{tipo, detalle == "D"};
  }
  return codigos;
}

// code|TYPE -> text, for language "C", read straight from the file.
std::map<std::string, std::string> TextosInstalados() {
  std::map<std::string, std::string> textos;
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::prnPath("MENSAJES.TXT"))) {
    if (linea.empty() || linea[0] == ';') continue;
    const std::size_t a = linea.find('|');
    const std::size_t b = linea.find('|', a + 1);
    const std::size_t c = linea.find('|', b + 1);
    // The first three bars delimit code, type and language, so the text may hold bars of its own.
    // The npos test must come first, because the substr after it relies on c.
    if (c == std::string::npos || linea.substr(b + 1, c - b - 1) != "C") continue;
    // The length leaves out the closing bar but keeps blanks before it. For "010|GRV|C|Texto |" c
    // is 9 and the size 17, so 6 characters are taken from position 10: "Texto ".
    textos[linea.substr(0, a) + "|" + linea.substr(a + 1, b - a - 1)] = linea.substr(c + 1, linea.size() - c - 2);
  }
  return textos;
}

// The codes the source tree asks the message manager for.
std::set<std::string> CodigosDelCodigoFuente() {
  // The backslash before the last quote matters to C++, not to the regex: a plain )" there would
  // end the raw string too early.
  const std::regex literal(R"(strMensaje\s*\(\s*"(\d{3})\")");
  // The word boundaries demand exactly three digits: MSG_094 matches, MSG_0941 does not.
  const std::regex constante(R"(\bMSG_(\d{3})\b)");
  std::set<std::string> codigos;
  for (const char* carpeta : {"runtime", "conversions", "interfaces", "outside", "validation", "progress", "filing",
                              "declarations", "output", "driver"}) {
    const std::filesystem::path raiz = std::filesystem::path(quarnel::test::sourcePath(carpeta));
    if (!std::filesystem::is_directory(raiz)) continue;
    for (const auto& f : std::filesystem::recursive_directory_iterator(raiz)) {
      const std::string ext = f.path().extension().string();
      if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(f.path(), std::ios::binary);
      // Reading the whole file lets \s* match a call split over several lines. The extra
      // parentheses keep the declaration from being parsed as a function.
      const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::regex* re : {&literal, &constante}) {
        for (std::sregex_iterator i(texto.begin(), texto.end(), *re), fin; i != fin; ++i) {
          codigos.insert((*i)[1].str());
        }
      }
    }
  }
  return codigos;
}

TEST(CodigosMensaje, EveryListedCodeHasATextOfItsType) {
  const auto codigos = CodigosDeLaLista();
  ASSERT_FALSE(codigos.empty());
  const auto textos = TextosInstalados();
  for (const auto& [codigo, datos] : codigos) {
    // A map's count is 0 or 1, so this asks whether the code exists under the listed type.
    EXPECT_EQ(textos.count(codigo + "|" + datos.tipo), 1u) << codigo << " " << datos.tipo;
  }
}

TEST(CodigosMensaje, EveryCodeTheSourceAsksForHasAText) {
  quarnel::test::BoxRecorder cajas;
  clsGestorMensajes gestor;
  gestor.strFichero(quarnel::test::prnPath("MENSAJES.TXT"));
  ASSERT_TRUE(gestor.booCargar());
  const std::set<std::string> codigos = CodigosDelCodigoFuente();
  // The constant table alone names every code.
  EXPECT_GE(codigos.size(), CodigosDeLaLista().size());
  // strMensaje answers an unknown code with the code in brackets, such as "[094]", so any other
  // answer means a text was found.
  for (const std::string& codigo : codigos) {
    // A code asked for under another type still finds its text.
    EXPECT_NE(gestor.strMensaje(codigo, "MEN", "C"), "[" + codigo + "]") << codigo;
  }
}

TEST(CodigosMensaje, EachConstantHoldsTheDigitsOfItsName) {
  const std::string tabla = rt::ReadAllBytes(quarnel::test::sourcePath("interfaces/CodigosMensaje.h"));
  const std::regex definicion(R"(MSG_(\d{3})\[\]\s*=\s*"([^"]*)\")");
  int vistas = 0;
  for (std::sregex_iterator i(tabla.begin(), tabla.end(), definicion), fin; i != fin; ++i, ++vistas) {
    EXPECT_EQ((*i)[1].str(), (*i)[2].str());
  }
  // Guards against a pattern that matches nothing, and against constants added or removed without
  // updating the list.
  EXPECT_EQ(vistas, static_cast<int>(CodigosDeLaLista().size()));
  EXPECT_STREQ(CodigosMensaje::MSG_094, "094");
}

TEST(CodigosMensaje, TextsThatADetailFollowsEndInABlank) {
  const auto textos = TextosInstalados();
  for (const auto& [codigo, datos] : CodigosDeLaLista()) {
    if (!datos.detalleDirecto) continue;
    // at() throws when the text is missing, which fails the test instead of adding an empty entry.
    const std::string& texto = textos.at(codigo + "|" + datos.tipo);
    ASSERT_FALSE(texto.empty()) << codigo;
    EXPECT_EQ(texto.back(), ' ') << codigo << ": \"" << texto << "\"";
  }
}

TEST(CodigosMensaje, PeriodDescriptionsAreAllDifferent) {
  // The filing check compares periods by their description.
  const auto textos = TextosInstalados();
  std::set<std::string> vistas;
  for (const char* codigo : {"137", "138", "139", "140", "141", "142", "143", "144", "145", "146", "147", "148", "203",
                             "288", "289", "290"}) {
    const std::string texto = textos.at(std::string(codigo) + "|MEN");
    EXPECT_FALSE(texto.empty()) << codigo;
    // insert gives second == false for a value already present. Trimming and upper-casing first
    // makes texts that differ just in case or outer blanks count as equal.
    EXPECT_TRUE(vistas.insert(rt::UCase(rt::Trim(texto))).second) << codigo << " repite " << texto;
  }
}

TEST(CodigosMensaje, FormTextsCanBeShownInTheOemCodePage) {
  // Form texts reach the barcode record, which is converted to code page 850.
  const auto textos = TextosInstalados();
  for (const auto& [clave, texto] : textos) {
    // Skips the three digits and the bar: "137|MEN" leaves "MEN".
    if (clave.substr(4) != "MEN") continue;
    // A character without an equivalent in the OEM page would not survive the way there and back.
    EXPECT_EQ(rt::OemToAnsi(rt::AnsiToOem(texto)), texto) << clave;
  }
}

}  // namespace
