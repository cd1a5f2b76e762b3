// Every "|"-separated installation file is read by one rule: a comment line
// led by a tab and a blank line hold no record, and a bad line is rejected in
// one box that names the file and the line, whichever library loads it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "filing/clsGestor_XML.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsGestorErrores.h"
#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsGestorParametros.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/InstallationFile.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::BoxRecorder;
using quarnel::test::TempDir;

// Loads the installation file at `ruta`, the other files of the installation
// coming from the default installation; true when the load succeeded.
using Carga = std::function<bool(const std::string& ruta)>;

bool CargarObjetos(const std::string& objetos, const std::string& propiedades) {
  auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
  almacen->strFicheroObjetos(objetos);
  almacen->strFicheroPropiedades(propiedades);
  rt::ObjectRef referencia = almacen;
  return clsGestorObjetos().booCargar(referencia);
}

struct Fichero {
  const char* nombre;  // the file, as installed ("_PRN/MENSAJES.TXT")
  Carga cargar;
  bool rechazaLineas;  // a bad line fails the load (the filing layout takes any line)
  friend void PrintTo(const Fichero& f, std::ostream* os) { *os << f.nombre; }
};

const Fichero kFicheros[] = {
    {"_PRN/PAR_ENTRADA.TXT", [](const std::string& r) { return clsGestorParametros().booCargarConfiguracion(r); },
     true},
    {"_PRN/MENSAJES.TXT",
     [](const std::string& r) {
       clsGestorMensajes g;
       g.strFichero(r);
       return g.booCargar();
     },
     true},
    {"_PRN/F_LOG.TXT", [](const std::string& r) { return clsGestorErrores().booCargarFormato(r); }, true},
    {"_PRN/F_ENT.TXT", [](const std::string& r) { return clsProcesadorFicheros().booCargarFormato(r); }, true},
    {"_PRN/F_PDF.TXT", [](const std::string& r) { return clsProcesadorFicheros().booCargarFormato(r); }, true},
    {"_PRN/F_PDF_S.TXT", [](const std::string& r) { return clsProcesadorFicheros().booCargarFormato(r); }, true},
    {"_OBJ/OBJ_OBJ.TXT",
     [](const std::string& r) { return CargarObjetos(r, quarnel::test::installPath("_OBJ/OBJ_PRO.TXT")); }, true},
    {"_OBJ/OBJ_PRO.TXT",
     [](const std::string& r) { return CargarObjetos(quarnel::test::installPath("_OBJ/OBJ_OBJ.TXT"), r); }, true},
    {"_PRN/F_XML.TXT", [](const std::string& r) { return clsGestor_XML().booCargarFormato(r); }, false},
    {"_PRN/DEF_IMP.TXT", [](const std::string& r) { return ClsProcesadorImpresion().booCargarDefinicion(r); }, true},
};

class FicheroInstalado : public testing::TestWithParam<Fichero> {
 protected:
  // The installed file with `antes` put before its first line and `despues`
  // after its last, written to the test's folder; gives its path.
  std::string copia(const std::string& antes, const std::string& despues) {
    std::string texto = rt::ReadAllBytes(quarnel::test::installPath(GetParam().nombre));
    if (!texto.empty() && texto.back() != '\n') texto += "\r\n";
    return carpeta_.write(rt::FileName(GetParam().nombre), antes + texto + despues);
  }
  // The number of lines of the installed file.
  static int lineas() {
    return static_cast<int>(rt::ReadAllLines(quarnel::test::installPath(GetParam().nombre)).size());
  }

  TempDir carpeta_;
};

TEST_P(FicheroInstalado, TheInstalledFileLoads) {
  BoxRecorder cajas;
  EXPECT_TRUE(GetParam().cargar(quarnel::test::installPath(GetParam().nombre)));
  EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front();
}

TEST_P(FicheroInstalado, ATabLedCommentAndBlankLinesHoldNoRecord) {
  BoxRecorder cajas;
  const std::string ruta = copia("\t; comentario tras un tabulador\r\n \t \r\n\r\n  ;otro\r\n", "\t;\tal final\r\n");
  EXPECT_TRUE(GetParam().cargar(ruta));
  EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front();
}

TEST_P(FicheroInstalado, ABadLineIsNamedByFileAndLine) {
  BoxRecorder cajas;
  // Two lines before the file, the bad line right after it.
  const std::string ruta = copia("; cabecera\r\n\r\n", "MALA|x|y\r\n");
  const int linea = lineas() + 3;
  if (!GetParam().rechazaLineas) {
    // The filing layout takes any line: missing fields are empty.
    EXPECT_TRUE(GetParam().cargar(ruta));
    EXPECT_TRUE(cajas.shown().empty()) << cajas.shown().front();
    return;
  }
  EXPECT_FALSE(GetParam().cargar(ruta));
  ASSERT_EQ(cajas.boxes().size(), 1u) << testing::PrintToString(cajas.shown());
  EXPECT_EQ(cajas.boxes()[0].text.rfind(rt::InstallationLineError(ruta, linea, ""), 0), 0u) << cajas.boxes()[0].text;
}

TEST_P(FicheroInstalado, AMissingFileIsNamed) {
  BoxRecorder cajas;
  const std::string ruta = carpeta_.file("NO_ESTA.TXT");
  EXPECT_FALSE(GetParam().cargar(ruta));
  ASSERT_FALSE(cajas.boxes().empty());
  EXPECT_NE(cajas.boxes()[0].text.find(ruta), std::string::npos) << cajas.boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Todos, FicheroInstalado, testing::ValuesIn(kFicheros),
                         [](const testing::TestParamInfo<Fichero>& p) {
                           std::string nombre = rt::FileName(p.param.nombre);
                           for (char& c : nombre) {
                             if (c == '.') c = '_';
                           }
                           return nombre;
                         });

// The one rule, line by line.
TEST(LineaInstalacion, BlanksTabsAndSemicolonsDecideWhatIsARecord) {
  struct Caso {
    const char* linea;
    bool blanca;
    bool comentario;
  };
  const Caso casos[] = {
      {"", true, false},         {" \t ", true, false}, {";x", false, true},     {"\t;x", false, true},
      {"  \t ; x", false, true}, {"A|B", false, false}, {"\tA|;", false, false}, {"A;B", false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(rt::IsBlankInstallationLine(c.linea), c.blanca) << "[" << c.linea << "]";
    EXPECT_EQ(rt::IsInstallationComment(c.linea), c.comentario) << "[" << c.linea << "]";
  }
}

TEST(LineaInstalacion, RecordsKeepTheirLineNumbers) {
  TempDir carpeta;
  const std::string ruta = carpeta.write("F.TXT", "; uno\r\nA|1\r\n\r\n\t;cuatro\nB|2\rC|3");
  const auto registros = rt::ReadInstallationFile(ruta);
  ASSERT_EQ(registros.size(), 3u);
  EXPECT_EQ(registros[0].line, 2);
  EXPECT_EQ(registros[0].text, "A|1");
  EXPECT_EQ(registros[1].line, 5);
  EXPECT_EQ(registros[2].line, 6);
  EXPECT_EQ(registros[2].text, "C|3");
  EXPECT_EQ(quarnel::test::faultOf([&] { rt::ReadInstallationFile(carpeta.path()); }), 5);
  EXPECT_EQ(quarnel::test::thrownFault([&] { rt::RejectInstallationLine(ruta, 7, "mal"); })->description(),
            ruta + ", línea 7: mal");
}

}  // namespace

namespace {

// docs/message-codes.md names every code of the installed message file, with
// the types the file gives it, and no other code.
TEST(TablaDeCodigos, NamesEveryInstalledCodeWithItsTypes) {
  std::map<std::string, std::set<std::string>> instalados;
  for (const rt::InstallationRecord& r : rt::ReadInstallationFile(quarnel::test::prnPath("MENSAJES.TXT"))) {
    const auto campos = rt::Split(r.text, '|', 4);
    ASSERT_EQ(campos.size(), 4u) << r.text;
    instalados[rt::Trim(campos[0])].insert(rt::UCase(rt::Trim(campos[1])));
  }
  std::map<std::string, std::set<std::string>> documentados;
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::sourcePath("docs/message-codes.md"))) {
    // "| 010 | `GRV` | meaning | detail |"
    if (linea.size() < 7 || linea.compare(0, 2, "| ") != 0 || !rt::AllDigits(linea.substr(2, 3))) continue;
    const auto celdas = rt::Split(linea, '|');
    ASSERT_GE(celdas.size(), 3u) << linea;
    std::set<std::string>& tipos = documentados[linea.substr(2, 3)];
    for (std::size_t i = celdas[2].find('`'); i != std::string::npos; i = celdas[2].find('`', i)) {
      const std::size_t fin = celdas[2].find('`', i + 1);
      tipos.insert(celdas[2].substr(i + 1, fin - i - 1));
      i = fin + 1;
    }
  }
  EXPECT_EQ(documentados, instalados);
}

}  // namespace
