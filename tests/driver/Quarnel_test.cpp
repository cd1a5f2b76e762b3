// The Quarnel program run as a host runs it: command line, start-up and its
// failures, the data-file loop, cancellation, the error file and the result
// copies, and the one-run-per-folder lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "runtime/CodePage.h"
#include "tests/support/Ejecucion.h"

namespace fs = std::filesystem;
using namespace quarnel::test;

namespace {

constexpr char kAnterior[] = "lo que dejó la ejecución anterior\r\n";
constexpr char kErroresAnteriores[] = "0|094|MEN|----------|errores anteriores\r\n";
constexpr char kFalloArranque[] = "Inicializar Objetos";

const char* const kCopias[] = {"QELPAR.TXT", "QELDAT.TXT", "QELERR.TXT"};

// What a folder holds: each name with its size and modification time.
std::map<std::string, std::string> Contenido(const std::string& carpeta) {
  std::map<std::string, std::string> result;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    struct stat info {};
    ::lstat(e.path().c_str(), &info);
    result[e.path().string()] = std::to_string(info.st_size) + "@" + std::to_string(info.st_mtim.tv_sec) + "." +
                                std::to_string(info.st_mtim.tv_nsec);
  }
  return result;
}

std::set<std::string> Numeros(const std::vector<Entrada>& entradas) {
  std::set<std::string> numeros;
  for (const Entrada& e : entradas) numeros.insert(e.numero);
  return numeros;
}

// The code of the last entry of declaration `numero` ("" when it has none):
// "098" when it closed correct, "099" when it failed.
std::string Cierre(const std::vector<Entrada>& entradas, const std::string& numero) {
  std::string codigo;
  for (const Entrada& e : entradas) {
    if (e.numero == numero) codigo = e.codigo;
  }
  return codigo;
}

// The start entry every run past start-up writes first.
void EsEntradaInicial(const Entrada& e, const std::string& datos) {
  EXPECT_EQ(e.numero, "0");
  EXPECT_EQ(e.codigo, "094");
  EXPECT_EQ(e.tipo, "MEN");
  EXPECT_EQ(e.referencia, "----------");
  EXPECT_EQ(e.texto.rfind("Inicio del proceso de declaraciones ", 0), 0u) << e.texto;
  EXPECT_EQ(e.texto.substr(e.texto.size() - datos.size()), datos);
}

// ---- No command line ---------------------------------------------------------

TEST(QuarnelTest, WithoutACommandLineNothingIsTouchedAndTheRunSucceeds) {
  for (const std::vector<std::string>& argumentos :
       {std::vector<std::string>{}, std::vector<std::string>{"   "}, std::vector<std::string>{""}}) {
    Ejecucion e;
    e.Ini();
    e.Datos(Declaracion300());
    const auto antes = Contenido(e.programa());
    const auto datosAntes = Contenido(e.datos());
    const Resultado r = e.Ejecutar(argumentos);
    EXPECT_EQ(r.salida, 0);
    EXPECT_EQ(r.cajas, "");
    EXPECT_EQ(Contenido(e.programa()), antes) << "no lock, no copy, no deletion";
    auto datosDespues = Contenido(e.datos());
    datosDespues.erase(e.enDatos("stderr.txt"));
    EXPECT_EQ(datosDespues, datosAntes);
  }
}

// ---- Start-up failures --------------------------------------------------------

struct FalloArranque {
  const char* caso;
  // Breaks the installation or the parameter file; gives the command line.
  std::function<std::vector<std::string>(Ejecucion&)> preparar;
  // The box titles expected, in order (the start-up failure box last).
  std::vector<std::string> cajas;
  // True when the failing step comes after the old error file was deleted.
  bool borraErrores;
};

std::vector<std::string> ConIni(Ejecucion& e, const std::vector<std::string>& extra = {}) {
  return {e.Ini(false, extra)};
}
std::function<std::vector<std::string>(Ejecucion&)> Quitar(const std::string& fichero) {
  return [fichero](Ejecucion& e) {
    fs::remove(e.enPrograma(fichero));
    return ConIni(e);
  };
}
std::function<std::vector<std::string>(Ejecucion&)> Estropear(const std::string& fichero) {
  return [fichero](Ejecucion& e) {
    writeFile(e.enPrograma(fichero), "esto|no|es\r\nuna definición válida de nada\r\n");
    return ConIni(e);
  };
}

class QuarnelArranqueTest : public ::testing::TestWithParam<FalloArranque> {};

TEST_P(QuarnelArranqueTest, FailsWithItsBoxesAndLeavesTheResultFilesAsTheyWere) {
  const FalloArranque& caso = GetParam();
  Ejecucion e;
  e.Datos(Declaracion300());
  for (const char* copia : kCopias) writeFile(e.enPrograma(copia), kAnterior);
  writeFile(e.enDatos("ERRORES.TXT"), kErroresAnteriores);
  const std::vector<std::string> argumentos = caso.preparar(e);

  const Resultado r = e.Ejecutar(argumentos);
  EXPECT_EQ(r.salida, 4) << r.cajas;
  const std::vector<std::string> titulos = r.titulos();
  ASSERT_GE(titulos.size(), caso.cajas.size()) << r.cajas;
  // The boxes the step shows, then the start-up failure box, last.
  EXPECT_TRUE(std::equal(caso.cajas.rbegin(), caso.cajas.rend(), titulos.rbegin())) << r.cajas;
  for (const char* copia : kCopias) EXPECT_EQ(readFile(e.enPrograma(copia)), kAnterior) << copia;
  EXPECT_FALSE(exists(e.enPrograma("QELNET.TXT")));
  EXPECT_EQ(readFile(e.enDatos("DATOS.TXT")), Declaracion300()) << "the data file is never touched";
  if (caso.borraErrores) {
    EXPECT_FALSE(exists(e.enDatos("ERRORES.TXT"))) << "deleted at start-up, not written again";
  } else {
    EXPECT_EQ(readFile(e.enDatos("ERRORES.TXT")), kErroresAnteriores);
  }
}

// The box of a fault while an installation file is read comes from the
// manager that reads it; the run adds its own.
const FalloArranque kFallosArranque[] = {
    {"SinDefinicionesDeParametros", Quitar("_PRN/PAR_ENTRADA.TXT"), {kFalloArranque}, false},
    {"DefinicionesDeParametrosMalFormadas", Estropear("_PRN/PAR_ENTRADA.TXT"), {kFalloArranque}, false},
    {"FicheroDeParametrosInexistente",
     [](Ejecucion& e) { return std::vector<std::string>{e.enDatos("NOEXISTE.INI")}; },
     {"Fichero INI", kFalloArranque},
     false},
    {"FicheroDeParametrosMalFormado",
     [](Ejecucion& e) { return std::vector<std::string>{e.Escribir("MAL.INI", "F_DATOS=sin seccion\r\n")}; },
     {"Fichero INI", kFalloArranque},
     false},
    {"ParametroNoValido",
     [](Ejecucion& e) { return ConIni(e, {"COP_ADM=muchas"}); },
     {"Fichero INI", kFalloArranque},
     false},
    {"FaltaUnParametroObligatorio",
     [](Ejecucion& e) { return ConIni(e, {"F_ERRORES="}); },
     {"Fichero INI", kFalloArranque},
     false},
    {"FicheroDeErroresIgualAlDeDatos",
     [](Ejecucion& e) { return ConIni(e, {"F_ERRORES=" + e.enDatos("DATOS.TXT")}); },
     {"Fichero INI", kFalloArranque},
     false},
    {"SinDefinicionesDeObjetos", Quitar("_OBJ/OBJ_OBJ.TXT"), {kFalloArranque}, false},
    {"PropiedadesMalFormadas", Estropear("_OBJ/OBJ_PRO.TXT"), {kFalloArranque}, false},
    {"FormatoDelFicheroDeDatosMalFormado", Estropear("_PRN/F_ENT.TXT"), {kFalloArranque}, false},
    {"SinFormatoDelRegistroPDF", Quitar("_PRN/F_PDF.TXT"), {kFalloArranque}, false},
    {"SinFormatoDelRegistroPDFSimplificado", Quitar("_PRN/F_PDF_S.TXT"), {kFalloArranque}, false},
    {"SinFormatoXML", Quitar("_PRN/F_XML.TXT"), {kFalloArranque}, false},
    {"SinFormatoDelFicheroDeErrores", Quitar("_PRN/F_LOG.TXT"), {kFalloArranque}, true},
    {"SinDefinicionDeImpresos", Quitar("_PRN/DEF_IMP.TXT"), {kFalloArranque}, true},
    {"SinMensajes", Quitar("_PRN/MENSAJES.TXT"), {kFalloArranque}, true},
};

INSTANTIATE_TEST_SUITE_P(Pasos, QuarnelArranqueTest, ::testing::ValuesIn(kFallosArranque),
                         [](const auto& prueba) { return std::string(prueba.param.caso); });

// ---- One run per program folder ---------------------------------------------

TEST(QuarnelTest, ASecondRunOnTheSameProgramFolderFailsAndTouchesNothingOfTheFirst) {
  Ejecucion e;
  e.Datos(Declaracion300());
  const std::string ini = e.Ini();
  for (const char* copia : kCopias) writeFile(e.enPrograma(copia), kAnterior);
  writeFile(e.enDatos("ERRORES.TXT"), kErroresAnteriores);
  // The run in progress holds the program folder's lock.
  const int fd = ::open(e.enPrograma("QEL.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const auto antes = Contenido(e.programa());

  const Resultado r = e.Ejecutar({ini});
  EXPECT_EQ(r.salida, 4);
  EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Ejecución en Curso", kFalloArranque})) << r.cajas;
  EXPECT_NE(r.cajas.find(e.programa()), std::string::npos) << "the box names the folder";
  EXPECT_EQ(Contenido(e.programa()), antes);
  EXPECT_EQ(readFile(e.enDatos("ERRORES.TXT")), kErroresAnteriores);

  // Once the first run is over the folder is free again.
  ::close(fd);
  const Resultado otra = e.Ejecutar({ini});
  for (const std::string& titulo : otra.titulos()) EXPECT_NE(titulo, "Ejecución en Curso");
}

// ---- A fault that ends the program --------------------------------------------

TEST(QuarnelTest, AComponentThatCannotBeCreatedEndsTheProgramSilently) {
  Ejecucion e;
  e.Datos(Declaracion300());
  const std::string ini = e.Ini();
  // The program still starts (its libraries come from the build), but the
  // progress window's library is not in the program folder, where the
  // component loader looks for it.
  fs::remove(e.enPrograma("libQuarnel_Lumbek.so"));
  const auto antes = Contenido(e.programa());
  const Resultado r = e.Ejecutar({ini}, {"LD_LIBRARY_PATH=" + programPath()});
  EXPECT_EQ(r.salida, 3);
  EXPECT_EQ(r.cajas, "");
  EXPECT_EQ(Contenido(e.programa()), antes);
}

// ---- The data-file loop, the error file and the result copies ---------------

class QuarnelLoopTest : public ::testing::Test {
 protected:
  // Runs the batch on `datos`; checks what every run past start-up leaves:
  // the start entry first, QELERR.TXT equal to the error file, QELPAR.TXT
  // and QELDAT.TXT equal to the parameter and data files.
  Resultado Lote(const std::string& datos, bool internet = false) {
    e_.Datos(datos);
    const std::string ini = e_.Ini(internet);
    const Resultado r = e_.Ejecutar({ini});
    entradas_ = LeerErrores(e_.enDatos("ERRORES.TXT"));
    EXPECT_FALSE(entradas_.empty()) << r.cajas;
    if (!entradas_.empty()) EsEntradaInicial(entradas_.front(), e_.enDatos("DATOS.TXT"));
    EXPECT_EQ(readFile(e_.enPrograma("QELERR.TXT")), readFile(e_.enDatos("ERRORES.TXT")));
    EXPECT_FALSE(exists(e_.enDatos("ERRORES.TXT.parcial"))) << "the journal became the error file";
    EXPECT_EQ(readFile(e_.enPrograma("QELPAR.TXT")), readFile(ini));
    EXPECT_EQ(readFile(e_.enPrograma("QELDAT.TXT")), datos);
    return r;
  }
  // The entries after the start entry, without it (its text holds the time).
  std::vector<std::string> Resto() const {
    std::vector<std::string> resto;
    for (std::size_t i = 1; i < entradas_.size(); ++i) {
      const Entrada& x = entradas_[i];
      resto.push_back(x.numero + "|" + x.codigo + "|" + x.tipo + "|" + x.referencia + "|" + x.texto);
    }
    return resto;
  }

  Ejecucion e_;
  std::vector<Entrada> entradas_;
};

TEST_F(QuarnelLoopTest, TheCommandLineNamesOneParameterFileBlanksIncluded) {
  e_.Datos("\r\n");
  const std::string ini = e_.Ini();
  const std::string conBlancos = e_.enDatos("con blancos.ini");
  fs::copy_file(ini, conBlancos);
  EXPECT_EQ(e_.Ejecutar({conBlancos}).salida, 0);
  EXPECT_EQ(readFile(e_.enPrograma("QELPAR.TXT")), readFile(ini));
  // Anything after the parameter file is refused.
  const Resultado r = e_.Ejecutar({ini, "otra"});
  EXPECT_EQ(r.salida, 4);
  EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Fichero INI", kFalloArranque})) << r.cajas;
}

TEST_F(QuarnelLoopTest, AFileOfBlankLinesHoldsNoDeclarationAndAPaperRunSucceeds) {
  const Resultado r = Lote("\r\n   \r\n\t \r\n\n\r");
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_EQ(r.cajas, "");
  EXPECT_EQ(entradas_.size(), 1u) << "the start entry alone";
}

TEST_F(QuarnelLoopTest, AnInternetRunWithoutDeclarationsFailsWithABoxAndFilesNothing) {
  const Resultado r = Lote("\r\n  \r\n", true);
  EXPECT_EQ(r.salida, 1);
  EXPECT_EQ(r.titulos(), std::vector<std::string>{"Leer Fichero de Datos"}) << r.cajas;
  EXPECT_EQ(entradas_.size(), 1u);
  EXPECT_FALSE(exists(e_.enDatos("ENVIO.ZIP")));
}

TEST_F(QuarnelLoopTest, LinesBeforeTheFirstR01FormAGroupThatFailsAndEndsTheBatch) {
  const Resultado r = Lote("P00IM6516000000000200000\r\n" + Declaracion300() + Declaracion300());
  EXPECT_EQ(r.salida, 1) << r.cajas;
  const std::set<std::string> numeros = Numeros(entradas_);
  EXPECT_EQ(numeros.count("2"), 0u) << "no later declaration is processed";
  EXPECT_EQ(numeros.count("3"), 0u);
  for (const Entrada& x : entradas_) {
    if (x.numero == "1") {
      EXPECT_EQ(x.referencia, "REF0000001");
    }
  }
  EXPECT_EQ(Cierre(entradas_, "1"), "099") << "its first record is not an R01";
}

TEST_F(QuarnelLoopTest, EachReturnOfAPaperBatchIsNumberedAndClosed) {
  const Resultado r = Lote(Declaracion300() + Declaracion300() + Declaracion300());
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_EQ(Numeros(entradas_), (std::set<std::string>{"0", "1", "2", "3"}));
  for (const char* numero : {"1", "2", "3"}) EXPECT_EQ(Cierre(entradas_, numero), "098") << numero;
  for (const Entrada& x : entradas_) EXPECT_NE(x.tipo, "GRV") << x.texto;
}

TEST_F(QuarnelLoopTest, AnInternetRunFilesItsReturnAtTheEnd) {
  const Resultado r = Lote(Declaracion300(), true);
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_EQ(Cierre(entradas_, "1"), "098");
  EXPECT_TRUE(exists(e_.enDatos("ENVIO.ZIP")));
  EXPECT_TRUE(exists(e_.enPrograma("QELNET.TXT")));
}

TEST_F(QuarnelLoopTest, TheEndOfRunFindingsAreWrittenAfterTheReturns) {
  // Two returns of one declarant cannot be filed together.
  const Resultado r = Lote(Declaracion300() + Declaracion300(), true);
  EXPECT_EQ(r.salida, 1) << r.cajas;
  EXPECT_EQ(Cierre(entradas_, "1"), "098");
  EXPECT_EQ(Cierre(entradas_, "2"), "098");
  ASSERT_GE(entradas_.size(), 4u);
  const Entrada& ultima = entradas_.back();
  EXPECT_EQ(ultima.numero, "0");
  EXPECT_EQ(ultima.codigo, "110");
  EXPECT_EQ(ultima.tipo, "GRV");
  EXPECT_FALSE(exists(e_.enDatos("ENVIO.ZIP")));
}

TEST_F(QuarnelLoopTest, OnlyAnExactR01OpensADeclaration) {
  // "r01" lines open nothing: the whole file is one group, processed at its
  // end, which fails.
  std::string d = Declaracion300();
  d.replace(0, 3, "r01");
  const Resultado r = Lote(d + d);
  EXPECT_EQ(r.salida, 1);
  EXPECT_EQ(Numeros(entradas_), (std::set<std::string>{"0", "1"}));
  EXPECT_EQ(Cierre(entradas_, "1"), "099");
}

TEST_F(QuarnelLoopTest, BlankLinesAnywhereDoNotChangeTheOutcome) {
  const Resultado sin = Lote(Declaracion300() + Declaracion300());
  const std::vector<std::string> sinBlancos = Resto();
  // The same returns with blank lines before, between and inside them.
  std::string conBlancos = "\r\n  \r\n";
  for (int i = 0; i < 2; ++i) {
    const std::string d = Declaracion300();
    std::size_t corte = d.find("\r\n", d.find("\r\n") + 2) + 2;
    conBlancos += d.substr(0, corte) + "\t\r\n   \r\n" + d.substr(corte) + "\r\n";
  }
  const Resultado con = Lote(conBlancos);
  EXPECT_EQ(con.salida, sin.salida);
  EXPECT_EQ(Resto(), sinBlancos);
  EXPECT_EQ(con.cajas, sin.cajas);
}

TEST_F(QuarnelLoopTest, LinesMayEndInCrLfInLfOrInCr) {
  const Resultado crlf = Lote(Declaracion300() + Declaracion300());
  const std::vector<std::string> esperado = Resto();
  for (const char* fin : {"\n", "\r"}) {
    std::string datos = Declaracion300() + Declaracion300();
    for (std::size_t p = datos.find("\r\n"); p != std::string::npos; p = datos.find("\r\n", p + 1)) {
      datos.replace(p, 2, fin);
    }
    datos += "\x1a";  // a final Ctrl-Z, as some hosts write
    const Resultado r = Lote(datos);
    EXPECT_EQ(r.salida, crlf.salida) << r.cajas;
    EXPECT_EQ(Resto(), esperado);
  }
}

TEST_F(QuarnelLoopTest, AnOemDataFileIsReadAsOemWhenTheParameterSaysAscii) {
  // A declarant's name with letters that the two code pages place apart.
  std::string ansi = Declaracion300();
  const std::size_t nombre = ansi.find("ALDAIA");
  ASSERT_NE(nombre, std::string::npos);
  ansi.replace(nombre, 6, "ÑANDÚA");
  const std::string oem = rt::AnsiToOem(ansi);
  ASSERT_NE(oem, ansi);
  auto registro = [&](const std::string& datos, const char* tipo) {
    e_.Datos(datos);
    const Resultado r = e_.Ejecutar({e_.Ini(false, {std::string("TIPO_CARACTERES=") + tipo})});
    EXPECT_EQ(r.salida, 0) << r.cajas;
    return readFile(e_.enPrograma("QELPDF.TXT"));
  };
  const std::string comoAnsi = registro(ansi, "ANSI");
  ASSERT_NE(comoAnsi.find(rt::AnsiToOem("ÑANDÚA")), std::string::npos) << "the barcode record holds the name";
  EXPECT_EQ(registro(oem, "ascii"), comoAnsi) << "the letter case of the value does not count";
  EXPECT_NE(registro(oem, "ANSI"), comoAnsi);
}

TEST_F(QuarnelLoopTest, AFailedDeclarationStopsTheBatchWithTheEntriesWrittenSoFar) {
  // The second return is broken; the third and fourth are never processed.
  const Resultado r = Lote(Declaracion300() + "R0130020031T NNN\r\nXYZ registro que nadie conoce\r\n" +
                           Declaracion300() + Declaracion300());
  EXPECT_EQ(r.salida, 1) << r.cajas;
  const std::set<std::string> numeros = Numeros(entradas_);
  EXPECT_EQ(numeros.count("3"), 0u);
  EXPECT_EQ(numeros.count("4"), 0u);
  EXPECT_EQ(Cierre(entradas_, "1"), "098");
  EXPECT_EQ(Cierre(entradas_, "2"), "099");
  EXPECT_EQ(entradas_.back().numero, "2") << "nothing follows the failed return";
}

TEST_F(QuarnelLoopTest, AMissingDataFileFailsTheLoopButTheErrorFileIsStillWritten) {
  writeFile(e_.enPrograma("QELDAT.TXT"), kAnterior);
  const std::string ini = e_.Ini(false, {"F_DATOS=" + e_.enDatos("NOEXISTE.TXT")});
  const Resultado r = e_.Ejecutar({ini});
  EXPECT_EQ(r.salida, 1);
  EXPECT_EQ(r.titulos(), std::vector<std::string>{"Leer Fichero de Datos"}) << r.cajas;
  // The fault is described in Spanish, as every other text of the program.
  EXPECT_NE(r.cajas.find("] No se encuentra el fichero: " + e_.enDatos("NOEXISTE.TXT")), std::string::npos) << r.cajas;
  EXPECT_EQ(readFile(e_.enPrograma("QELDAT.TXT")), kAnterior) << "the copy fails silently";
  const auto entradas = LeerErrores(e_.enDatos("ERRORES.TXT"));
  ASSERT_EQ(entradas.size(), 1u);
  EsEntradaInicial(entradas.front(), e_.enDatos("NOEXISTE.TXT"));
  EXPECT_EQ(readFile(e_.enPrograma("QELERR.TXT")), readFile(e_.enDatos("ERRORES.TXT")));
}

TEST_F(QuarnelLoopTest, EachCopyReplacesTheResultFileAndNeverWritesIntoIt) {
  // Each result file is another name of a file of the host's: a copy that
  // wrote into the file in place would change that file too.
  for (const char* copia : kCopias) {
    const std::string otro = e_.Escribir(std::string("VIEJO_") + copia, kAnterior);
    ASSERT_EQ(::link(otro.c_str(), e_.enPrograma(copia).c_str()), 0);
  }
  const auto antes = Contenido(e_.programa());
  Lote("\r\n");
  for (const char* copia : kCopias) {
    EXPECT_EQ(readFile(e_.enDatos(std::string("VIEJO_") + copia)), kAnterior) << copia;
  }
  // No temporary file is left behind: the program folder holds nothing new
  // but the lock and the print processor's output folder.
  std::set<std::string> nuevos;
  for (const auto& entrada : fs::directory_iterator(e_.programa())) {
    if (!antes.count(entrada.path().string())) nuevos.insert(entrada.path().filename().string());
  }
  nuevos.erase("_IMPRESION");
  EXPECT_EQ(nuevos, (std::set<std::string>{"QEL.LCK"}));
}

// A cancel request (Ctrl-C, or a termination request) is taken between two
// lines: the run stops reading, writes its entries and ends with status 2.
class QuarnelCancelTest : public QuarnelLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuarnelCancelTest, ACancelledRunWritesItsEntriesAndEndsWithStatus2) {
  // Long enough a file that the request comes while it is being read; the
  // return at its end is never reached.
  std::string datos(1'000'000, '\n');
  datos += Declaracion300();
  e_.Datos(datos);
  const std::string ini = e_.Ini();
  const pid_t pid = e_.Lanzar({ini});
  // The progress window catches the signal once it is shown, just before
  // the first line is read.
  ASSERT_TRUE(EsperarVentana(e_, pid));
  ASSERT_EQ(::kill(pid, GetParam()), 0);
  const Resultado r = e_.Esperar(pid);
  EXPECT_EQ(r.salida, 2) << r.cajas;
  const auto entradas = LeerErrores(e_.enDatos("ERRORES.TXT"));
  ASSERT_EQ(entradas.size(), 1u) << "the start entry, and no declaration";
  EsEntradaInicial(entradas.front(), e_.enDatos("DATOS.TXT"));
  EXPECT_EQ(readFile(e_.enPrograma("QELERR.TXT")), readFile(e_.enDatos("ERRORES.TXT")));
}

TEST_F(QuarnelLoopTest, ASecondRunWhileTheFirstIsReadingFailsAndLeavesTheFirstAlone) {
  std::string datos(1'000'000, '\n');
  e_.Datos(datos);
  const pid_t primera = e_.Lanzar({e_.Ini()});
  EsperarVentana(e_, primera);
  // The second run has its own host files, in another folder.
  TempDir otra;
  const std::string ini =
      otra.write("OTRA.INI", "[PARAMETROS]\r\nF_DATOS=" + otra.file("D.TXT") + "\r\nF_ERRORES=" + otra.file("E.TXT") +
                                 "\r\nCOP_ADM=0\r\nCOP_INT=0\r\n");
  otra.write("D.TXT", Declaracion300());
  otra.write("E.TXT", kErroresAnteriores);
  const Resultado segunda = e_.Ejecutar({ini});
  ::kill(primera, SIGINT);
  const Resultado r = e_.Esperar(primera);

  EXPECT_EQ(segunda.salida, 4);
  const std::vector<std::string> titulos = segunda.titulos();
  EXPECT_NE(std::find(titulos.begin(), titulos.end(), "Ejecución en Curso"), titulos.end());
  EXPECT_EQ(readFile(otra.file("E.TXT")), kErroresAnteriores) << "the second run deletes nothing";
  // The first run ends as it would have, with its own files.
  EXPECT_EQ(r.salida, 2);
  EXPECT_EQ(readFile(e_.enPrograma("QELPAR.TXT")), readFile(e_.enDatos("PARAM.INI")));
  EXPECT_EQ(readFile(e_.enPrograma("QELDAT.TXT")), datos);
  EXPECT_EQ(readFile(e_.enPrograma("QELERR.TXT")), readFile(e_.enDatos("ERRORES.TXT")));
  EXPECT_EQ(LeerErrores(e_.enDatos("ERRORES.TXT")).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Senales, QuarnelCancelTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& prueba) { return prueba.param == SIGINT ? "SIGINT" : "SIGTERM"; });

}  // namespace
