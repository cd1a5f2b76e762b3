/*
 * Checks how a parameter manager reads an INI text, judges its values against a file of
 * definitions and hands them out by key. The fixture loads the definitions first; a test then
 * writes an INI into a temporary folder, loads it and asks for values or for validation. Two ways
 * of failing are kept apart: a failed load shows a message box, which a recorder catches, while
 * validation returns its faults in a text. The texts to validate start from one complete INI in
 * which a helper swaps lines, so a refusal can be put down to the swapped ones.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "interfaces/clsGestorParametros.h"
#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

using namespace std::string_literals;

namespace {

// A complete parameter file for paper mode, its files in the given folder.
std::string IniCompleto(const std::string& carpeta) {
  // clang-format off
  return "; parámetros de prueba\r\n"
         "[PARAMETROS]\r\n"
         "F_DATOS=" + carpeta + "/datos.txt\r\n"
         "F_ERRORES=" + carpeta + "/errores.txt\r\n"
         "F_INTERNET=\r\n"
         "IDIOMA=C\r\n"
         "TIPO_CARACTERES=ASCII\r\n"
         "IMPRESORA=Oficina\r\n"
         "COP_ADM=1\r\n"
         "COP_INT=2\r\n"
         "FACTURAS=S\r\n"
         "PROG_AYUDA=N\r\n"
         "QEL=S\r\n"
         "[OTRA]\r\n"
         "F_DATOS=no se lee\r\n";
  // clang-format on
}

// Replaces (or with an empty value removes) one key line of an INI text.
std::string ConClave(std::string ini, const std::string& clave, const std::string& linea) {
  // The search includes the line break before the key, so a longer key with the same ending does
  // not match. The key must be present and must not open the text. The first match wins: F_DATOS
  // under [PARAMETROS] changes and the one under [OTRA] stays.
  const std::string inicio = "\r\n" + clave + "=";
  const std::size_t pos = ini.find(inicio);
  const std::size_t fin = ini.find("\r\n", pos + 2);
  // The cut runs from the start of the key to past its own line break. If the break before
  // "COP_ADM=1" is at 100, the line starts at 102 and its closing break is at 111, so 111 - 100 =
  // 11 characters go: nine of text and two of "\r\n". An empty replacement thus leaves no blank
  // line.
  ini.replace(pos + 2, fin - pos, linea.empty() ? "" : linea + "\r\n");
  return ini;
}

// Gives a test a manager with its definitions loaded, a folder and a recorder of message boxes.
// Members are destroyed in reverse order, so the manager goes before the recorder and the folder
// that it works with.
class GestorParametros : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(carpeta.path().empty());
    ASSERT_TRUE(gestor.booCargarConfiguracion(quarnel::test::prnPath("PAR_ENTRADA.TXT")));
  }

  // Loads an INI text; true when the load succeeded with a run to do.
  bool Cargar(const std::string& ini) {
    // Overwrites the same param.ini at each call, so a test can load several texts in turn. A
    // failure and a load with no run to do both come out as false.
    const std::string ruta = carpeta.write("param.ini", ini);
    bool hay = false;
    return gestor.booCargarParametros(ruta, hay) && hay;
  }

  quarnel::test::TempDir carpeta;
  quarnel::test::BoxRecorder cajas;
  clsGestorParametros gestor;
};

TEST_F(GestorParametros, ACompleteFileLoadsValidatesAndGivesItsValues) {
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  // Starts non-empty so that the empty text below proves that validation clears it when there is
  // no fault.
  std::string texto = "sin tocar";
  EXPECT_TRUE(gestor.booValidarParametros(texto));
  EXPECT_EQ(texto, "");
  EXPECT_EQ(gestor.strFicheroParametros(), carpeta.file("param.ini"));
  // The F_DATOS under [OTRA] must not win although it stands later in the file. The next lines
  // show that keys are found whatever their case, and that an unknown key reads the same as an
  // empty one.
  EXPECT_EQ(gestor.strValor("F_DATOS"), carpeta.file("datos.txt"));
  EXPECT_EQ(gestor.strValor("cop_int"), "2");
  EXPECT_EQ(gestor.strValor("F_INTERNET"), "");
  EXPECT_EQ(gestor.strValor("NO_EXISTE"), "");
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GestorParametros, ValuesAreReadAnewAtEachUse) {
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  EXPECT_EQ(gestor.strValor("IDIOMA"), "C");
  // C and E take one byte each, so the file keeps its size: a change of size alone could not
  // reveal this rewrite.
  carpeta.write("param.ini", ConClave(IniCompleto(carpeta.path()), "IDIOMA", "IDIOMA=E"));
  EXPECT_EQ(gestor.strValor("IDIOMA"), "E");
}

// The file is rewritten where it is (same file on disk, not replaced by a
// rename), with a value of another length so that the change shows in the
// size whatever the resolution of the file system's times.
TEST_F(GestorParametros, AChangeMadeInPlaceBetweenTwoReadsIsSeen) {
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  const std::string ruta = carpeta.file("param.ini");
  struct stat antes {};
  ASSERT_EQ(::stat(ruta.c_str(), &antes), 0);
  EXPECT_EQ(gestor.strValor("IMPRESORA"), "Oficina");
  EXPECT_EQ(gestor.strValor("IMPRESORA"), "Oficina");
  {
    // Truncating keeps the inode. The block closes the stream, so the new text has left its buffer
    // before stat and strValor look at the file. The printer name grows from 7 to 14 bytes, and
    // the file with it.
    std::ofstream fichero(ruta, std::ios::binary | std::ios::trunc);
    fichero << ConClave(IniCompleto(carpeta.path()), "IMPRESORA", "IMPRESORA=Sala de juntas");
  }
  struct stat despues {};
  ASSERT_EQ(::stat(ruta.c_str(), &despues), 0);
  ASSERT_EQ(despues.st_ino, antes.st_ino);  // the same file, changed in place
  EXPECT_EQ(gestor.strValor("IMPRESORA"), "Sala de juntas");
  EXPECT_EQ(gestor.strValor("impresora"), "Sala de juntas");
  EXPECT_EQ(gestor.strValor("IDIOMA"), "C");
}

TEST_F(GestorParametros, AFileRemovedGivesNoValuesUntilItIsBack) {
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  EXPECT_EQ(gestor.strValor("COP_ADM"), "1");
  ASSERT_EQ(::unlink(carpeta.file("param.ini").c_str()), 0);
  // No call to NuevaDeclaracion has been made in this test, and the loss of the file must show at
  // the very next read.
  EXPECT_EQ(gestor.strValor("COP_ADM"), "");
  carpeta.write("param.ini", ConClave(IniCompleto(carpeta.path()), "COP_ADM", "COP_ADM=3"));
  EXPECT_EQ(gestor.strValor("COP_ADM"), "3");
}

// Declaration by declaration, a change made in place, a file put in its
// place and a file removed all show from the next declaration on at the
// latest, for values asked for before and for values asked for first.
TEST_F(GestorParametros, DeclarationByDeclarationAChangeShowsAtTheNextDeclaration) {
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  const std::string ruta = carpeta.file("param.ini");
  gestor.NuevaDeclaracion();
  EXPECT_EQ(gestor.strValor("IMPRESORA"), "Oficina");
  EXPECT_EQ(gestor.strValor("IMPRESORA"), "Oficina");
  {
    std::ofstream fichero(ruta, std::ios::binary | std::ios::trunc);
    fichero << ConClave(ConClave(IniCompleto(carpeta.path()), "IMPRESORA", "IMPRESORA=Sala de juntas"), "COP_INT",
                        "COP_INT=7");
  }
  // The point from which the change must show. What a read between the rewrite and this call would
  // give is not checked.
  gestor.NuevaDeclaracion();
  EXPECT_EQ(gestor.strValor("IMPRESORA"), "Sala de juntas");
  EXPECT_EQ(gestor.strValor("COP_INT"), "7");

  // Built from the complete text again, so COP_INT goes back from 7 to 2 while COP_ADM becomes 4.
  // The rename puts a different file under the loaded path; a manager that kept the old file open
  // would go on reading 7.
  carpeta.write("otro.ini", ConClave(IniCompleto(carpeta.path()), "COP_ADM", "COP_ADM=4"));
  ASSERT_EQ(::rename(carpeta.file("otro.ini").c_str(), ruta.c_str()), 0);
  gestor.NuevaDeclaracion();
  EXPECT_EQ(gestor.strValor("COP_INT"), "2");
  EXPECT_EQ(gestor.strValor("COP_ADM"), "4");

  ASSERT_EQ(::unlink(ruta.c_str()), 0);
  gestor.NuevaDeclaracion();
  EXPECT_EQ(gestor.strValor("COP_ADM"), "");
  // IDIOMA is first asked for while the file is missing; the C expected further down shows that
  // this empty answer is not kept once the file is back.
  EXPECT_EQ(gestor.strValor("IDIOMA"), "");
  carpeta.write("param.ini", IniCompleto(carpeta.path()));
  gestor.NuevaDeclaracion();
  EXPECT_EQ(gestor.strValor("COP_ADM"), "1");
  EXPECT_EQ(gestor.strValor("IDIOMA"), "C");
}

// A second parameter file loaded by the same manager gives its own values,
// even where the first one's were asked for already.
TEST_F(GestorParametros, LoadingAnotherFileGivesThatFilesValues) {
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  EXPECT_EQ(gestor.strValor("COP_INT"), "2");
  // The first file stays on disk with COP_INT=2, so a 5 can only come from the newly loaded path.
  const std::string otro = carpeta.write("otro.ini", ConClave(IniCompleto(carpeta.path()), "COP_INT", "COP_INT=5"));
  bool hay = false;
  ASSERT_TRUE(gestor.booCargarParametros(otro, hay));
  ASSERT_TRUE(hay);
  EXPECT_EQ(gestor.strValor("COP_INT"), "5");
}

TEST_F(GestorParametros, NothingIsGivenBeforeAFileIsLoaded) {
  EXPECT_EQ(gestor.strFicheroParametros(), "");
  EXPECT_EQ(gestor.strValor("F_DATOS"), "");
  std::string texto;
  // The fixture has loaded the definitions, so this failure is down to the parameter file alone.
  EXPECT_FALSE(gestor.booValidarParametros(texto));
  EXPECT_THAT(texto, HasSubstr("fichero de parámetros"));
}

TEST_F(GestorParametros, AnEmptyCommandLineMeansNoRun) {
  for (const std::string linea : {"", "   ", " \t "}) {
    // Starts true so that a false afterwards proves the call wrote it. The call itself returns
    // true: having nothing to run is an outcome, not a failure.
    bool hay = true;
    EXPECT_TRUE(gestor.booCargarParametros(linea, hay)) << "[" << linea << "]";
    EXPECT_FALSE(hay);
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GestorParametros, ARelativePathBecomesTheFullPath) {
  carpeta.write("param.ini", IniCompleto(carpeta.path()));
  const std::string antes = std::filesystem::current_path().string();
  // The working directory belongs to the whole process, so it is put back right after the load.
  // The manager must have made the path absolute by then, since param.ini would no longer resolve
  // from the old directory.
  std::filesystem::current_path(carpeta.path());
  bool hay = false;
  const bool ok = gestor.booCargarParametros("param.ini", hay);
  std::filesystem::current_path(antes);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(hay);
  EXPECT_EQ(gestor.strFicheroParametros(), carpeta.file("param.ini"));
}

TEST_F(GestorParametros, QuotedPathsAndPathsWithBlanks) {
  const std::string ruta = carpeta.write("con blancos.ini", IniCompleto(carpeta.path()));
  struct Caso {
    std::string linea;
    bool cargado;
    std::string enLaCaja;  // part of the box text when the load fails
  };
  // An unquoted line that names an existing file is taken whole, blanks included. After a closing
  // quote only blanks may follow, so /extra is an error. In the last case neither "con" nor "con
  // otro" is a file, which gives the missing file message and not the one about extra arguments.
  const std::vector<Caso> casos = {
      {"\"" + ruta + "\"", true, ""},
      {"  \"" + ruta + "\"  ", true, ""},
      {ruta, true, ""},
      {"\"" + ruta + "\" /extra", false, "argumentos de más"},
      {"\"" + ruta, false, "comilla de cierre"},
      {"\"\"", false, "vacío"},
      {carpeta.file("con") + " otro", false, "No existe el fichero de parámetros"},
  };
  for (const Caso& caso : casos) {
    cajas.sink().clear();
    bool hay = false;
    EXPECT_EQ(gestor.booCargarParametros(caso.linea, hay), caso.cargado) << caso.linea;
    EXPECT_EQ(hay, caso.cargado) << caso.linea;
    if (caso.cargado) {
      EXPECT_EQ(gestor.strFicheroParametros(), ruta);
      EXPECT_TRUE(cajas.boxes().empty());
    } else {
      ASSERT_EQ(cajas.boxes().size(), 1u) << caso.linea;
      EXPECT_THAT(cajas.boxes()[0].text, HasSubstr(caso.enLaCaja)) << caso.linea;
      EXPECT_EQ(cajas.boxes()[0].title, "Fichero INI");
      // The cases that load come first in the table, so the path they left must have been cleared
      // by the failed load.
      EXPECT_EQ(gestor.strFicheroParametros(), "");
    }
  }
}

TEST_F(GestorParametros, AStrayWordAfterAnExistingFileIsReported) {
  const std::string ruta = carpeta.write("param.ini", IniCompleto(carpeta.path()));
  bool hay = false;
  // The whole line is no file but the part before the blank is, so the message speaks of the extra
  // word instead of a missing file.
  EXPECT_FALSE(gestor.booCargarParametros(ruta + " /DEPURAR", hay));
  EXPECT_FALSE(hay);
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_THAT(cajas.boxes()[0].text, AllOf(HasSubstr("argumentos de más"), HasSubstr("/DEPURAR")));
}

TEST_F(GestorParametros, AMissingFileOrAFolderIsAFailureNotANoRun) {
  // The folder exists, so existing is not enough: the path must lead to a file. Both cases return
  // false with a box, unlike an empty command line.
  for (const std::string& ruta : {carpeta.file("no-existe.ini"), carpeta.path()}) {
    cajas.sink().clear();
    bool hay = false;
    EXPECT_FALSE(gestor.booCargarParametros(ruta, hay)) << ruta;
    EXPECT_FALSE(hay);
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_THAT(cajas.boxes()[0].text, HasSubstr(ruta));
    EXPECT_EQ(cajas.boxes()[0].icon, rt::MsgIcon::Exclamation);
  }
}

TEST_F(GestorParametros, AnUnreadableFileIsReported) {
  // Mode 0 closes the file to everyone but root, while 0711 lets another user pass through the
  // folder without listing it. The failure is then about reading the file and not about reaching
  // it.
  const std::string ruta = carpeta.write("param.ini", IniCompleto(carpeta.path()));
  ::chmod(ruta.c_str(), 0);
  ::chmod(carpeta.path().c_str(), 0711);
  // Root reads every file: the load runs as a user the file is closed to.
  EXPECT_TRUE(quarnel::test::asUnprivilegedUser([&] {
    bool hay = false;
    return !gestor.booCargarParametros(ruta, hay) && cajas.boxes().size() == 1 &&
           cajas.boxes()[0].text.find("No se puede leer") != std::string::npos &&
           cajas.boxes()[0].text.find(ruta) != std::string::npos;
  })) << "the load of an unreadable file fails with one box naming it";
}

TEST_F(GestorParametros, AMalformedFileIsRefusedNamingTheLine) {
  struct Caso {
    std::string ini;
    std::string enLaCaja;
  };
  const std::vector<Caso> casos = {
      {"[OTRA]\r\nF_DATOS=x\r\n", "no contiene la sección [PARAMETROS]"},
      {"", "no contiene la sección [PARAMETROS]"},
      {"[PARAMETROS]\r\nF_DATOS x\r\n", "línea 2"},
      {"[PARAMETROS\r\nF_DATOS=x\r\n", "línea 1: falta el corchete"},
      {"F_DATOS=x\r\n[PARAMETROS]\r\n", "fuera de toda sección"},
      {"[PARAMETROS]\r\nF_DATOS=a\r\nf_datos=b\r\n", "línea 3: la clave F_DATOS aparece por segunda vez"},
      {"[PARAMETROS]\r\nA=1\r\n[parametros]\r\nB=2\r\n", "línea 3: la sección [PARAMETROS] aparece por segunda vez"},
      {"[PARAMETROS]\r\n=x\r\n", "falta el nombre de la clave"},
      {"\xEF\xBB\xBF[PARAMETROS]\r\nA=1\r\n", "marca de UTF-8"},
      {"[PARAMETROS]\r\nA=1\0\x01\r\n"s, "caracteres nulos"},
  };
  for (const Caso& caso : casos) {
    cajas.sink().clear();
    EXPECT_FALSE(Cargar(caso.ini)) << caso.enLaCaja;
    ASSERT_EQ(cajas.boxes().size(), 1u) << caso.enLaCaja;
    EXPECT_THAT(cajas.boxes()[0].text, AllOf(HasSubstr(caso.enLaCaja), HasSubstr("param.ini")));
  }
}

// The validation text names each key at fault and what to put right.
TEST_F(GestorParametros, InvalidOrMissingValuesAreNamedInTheText) {
  const std::string base = IniCompleto(carpeta.path());
  struct Caso {
    std::string ini;
    std::vector<std::string> enElTexto;
  };
  // A value of blanks counts as missing. COP_ADM may not be left out here because the base text
  // has F_INTERNET empty. Removing F_DATOS leaves the one under [OTRA] in the file, and that one
  // must not satisfy the rule. The folder "falta" is not created, hence the fault about F_ERRORES.
  const std::vector<Caso> casos = {
      {ConClave(base, "F_DATOS", ""), {"F_DATOS", "obligatorio"}},
      {ConClave(base, "F_ERRORES", "F_ERRORES=   "), {"F_ERRORES", "obligatorio"}},
      {ConClave(base, "COP_ADM", "COP_ADM=abc"), {"COP_ADM", "\"abc\"", "número entero entre 0 y 99"}},
      {ConClave(base, "COP_INT", "COP_INT=150"), {"COP_INT", "\"150\"", "entre 0 y 99"}},
      {ConClave(base, "COP_INT", "COP_INT=-1"), {"COP_INT", "entre 0 y 99"}},
      {ConClave(base, "COP_ADM", "COP_ADM=1.5"), {"COP_ADM", "número entero"}},
      {ConClave(base, "COP_ADM", ""), {"COP_ADM", "obligatorio cuando F_INTERNET está vacío"}},
      {ConClave(base, "IDIOMA", "IDIOMA=X"), {"IDIOMA", "\"X\"", "C, E"}},
      {ConClave(base, "TIPO_CARACTERES", "TIPO_CARACTERES=UTF8"), {"TIPO_CARACTERES", "ASCII, ANSI"}},
      {ConClave(base, "FACTURAS", "FACTURAS=si"), {"FACTURAS", "S, N"}},
      {ConClave(base, "IMPRESORA", "IMPRESORA=../../etc"), {"IMPRESORA", "\"/\""}},
      {ConClave(base, "F_ERRORES", "F_ERRORES=" + carpeta.file("falta/errores.txt")),
       {"F_ERRORES", "la carpeta \"" + carpeta.file("falta") + "\" no existe"}},
      {ConClave(base, "F_INTERNET", "F_INTERNET=" + carpeta.path()), {"F_INTERNET", "carpeta"}},
  };
  for (const Caso& caso : casos) {
    // These texts are well formed, so the load must accept them; judging the values waits for
    // booValidarParametros.
    ASSERT_TRUE(Cargar(caso.ini));
    std::string texto;
    EXPECT_FALSE(gestor.booValidarParametros(texto)) << caso.enElTexto[0];
    EXPECT_THAT(texto, HasSubstr(carpeta.file("param.ini")));
    for (const std::string& parte : caso.enElTexto) EXPECT_THAT(texto, HasSubstr(parte));
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

// A path is Windows-1252 text, as the whole file is: "envío" in that code
// page names the folder a Linux user sees. A path written in UTF-8 (the file
// saved in that encoding by mistake), or holding a byte Windows-1252 leaves
// undefined, is refused naming the parameter and the encoding.
TEST_F(GestorParametros, APathMustBeWindows1252Text) {
  const std::string base = IniCompleto(carpeta.path());
  carpeta.folder("env\xEDo");  // made as "envío" in UTF-8
  ASSERT_TRUE(Cargar(ConClave(base, "F_ERRORES", "F_ERRORES=" + carpeta.file("env\xEDo/errores.txt"))));
  std::string texto;
  // Passing means the byte 0xED was converted before the folder was looked up: the folder on disk
  // carries the two bytes of "í" in UTF-8, and F_ERRORES is refused when its folder does not
  // exist.
  EXPECT_TRUE(gestor.booValidarParametros(texto)) << texto;

  struct Caso {
    std::string clave, valor;
    std::vector<std::string> enElTexto;
  };
  // The bytes 0xC3, 0xAD and 0x91 are all defined in Windows-1252, so the first three paths can
  // only be refused by noticing that they form UTF-8 letters. 0x81 and 0x9D have no character in
  // that code page and are reported by their value.
  const std::vector<Caso> casos = {
      {"F_DATOS", carpeta.file("env\xC3\xADo/datos.txt"), {"F_DATOS", "UTF-8", "Windows-1252"}},
      {"F_ERRORES", carpeta.file("env\xC3\xADo/errores.txt"), {"F_ERRORES", "UTF-8", "Windows-1252"}},
      {"F_INTERNET", carpeta.file("\xC3\x91.zip"), {"F_INTERNET", "UTF-8"}},
      {"F_DATOS", carpeta.file("x\x81.txt"), {"F_DATOS", "0x81", "Windows-1252 no define"}},
      {"F_INTERNET", carpeta.file("x\x9D.zip"), {"F_INTERNET", "0x9D"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.valor);
    ASSERT_TRUE(Cargar(ConClave(base, caso.clave, caso.clave + "=" + caso.valor)));
    EXPECT_FALSE(gestor.booValidarParametros(texto));
    for (const std::string& parte : caso.enElTexto) EXPECT_THAT(texto, HasSubstr(parte));
  }
  // Other texts may hold any byte: only paths reach the system.
  ASSERT_TRUE(Cargar(ConClave(base, "IMPRESORA", "IMPRESORA=Impresi\xC3\xB3n")));
  EXPECT_TRUE(gestor.booValidarParametros(texto)) << texto;
}

TEST_F(GestorParametros, EveryFaultIsListedOnItsOwnLine) {
  std::string ini = ConClave(IniCompleto(carpeta.path()), "F_DATOS", "");
  ini = ConClave(ini, "COP_ADM", "COP_ADM=x");
  ini = ConClave(ini, "IDIOMA", "IDIOMA=Z");
  ASSERT_TRUE(Cargar(ini));
  std::string texto;
  EXPECT_FALSE(gestor.booValidarParametros(texto));
  // One line break goes with each fault, so three faults give three.
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 3) << texto;
  EXPECT_THAT(texto, AllOf(HasSubstr("F_DATOS"), HasSubstr("COP_ADM"), HasSubstr("IDIOMA")));
}

TEST_F(GestorParametros, InInternetModeTheCopyCountsMayBeLeftOut) {
  std::string ini = ConClave(IniCompleto(carpeta.path()), "F_INTERNET", "F_INTERNET=" + carpeta.file("envio.zip"));
  // Both count lines are gone after this. The later text has to bring COP_INT back as a second
  // line behind IDIOMA, because ConClave can only replace a line that is there.
  ini = ConClave(ConClave(ini, "COP_ADM", ""), "COP_INT", "");
  ASSERT_TRUE(Cargar(ini));
  std::string texto;
  EXPECT_TRUE(gestor.booValidarParametros(texto)) << texto;
  // A count that is given must still be a count.
  ASSERT_TRUE(Cargar(ConClave(ini, "IDIOMA", "IDIOMA=C\r\nCOP_INT=muchas")));
  EXPECT_FALSE(gestor.booValidarParametros(texto));
  EXPECT_THAT(texto, HasSubstr("COP_INT"));
}

TEST_F(GestorParametros, AMissingDataFileIsLeftToTheRun) {
  // The run reports a data file it cannot read; validation only checks that one is named.
  ASSERT_TRUE(Cargar(IniCompleto(carpeta.path())));
  ASSERT_FALSE(rt::FileExists(carpeta.file("datos.txt")));
  std::string texto;
  EXPECT_TRUE(gestor.booValidarParametros(texto)) << texto;
}

// A file the run writes that is a file it reads, or the other file it
// writes, is refused in the one text the caller shows, naming both
// parameters; the files themselves are not touched.
TEST_F(GestorParametros, AnOutputFileThatIsAnInputOrTheOtherOutputIsRefused) {
  const std::string datos = carpeta.write("datos.txt", "R01 datos del anfitrión\r\n");
  const std::string ini = carpeta.file("param.ini");
  // The link's target is relative, so it resolves from the link's own folder. The folder "sub"
  // must exist for "sub/../datos.txt" to lead anywhere.
  ASSERT_EQ(::symlink("datos.txt", carpeta.file("enlace.txt").c_str()), 0);
  ASSERT_EQ(::mkdir(carpeta.file("sub").c_str(), 0755), 0);
  struct Caso {
    const char* nombre;
    std::string errores;   // F_ERRORES
    std::string internet;  // F_INTERNET
    std::vector<std::string> enElTexto;
  };
  // Different spellings count as one file once resolved: through "..", through a link, or from the
  // working directory. No salida.txt exists when validation runs, so its case cannot be settled by
  // comparing files on disk and must rest on the path. In the last case both outputs are the data
  // file, which breaks three rules at once.
  const Caso casos[] = {
      {"ErroresEsDatos", datos, "", {"F_ERRORES indica el mismo fichero que F_DATOS", "uno de entrada"}},
      {"ErroresEsElIni", ini, "", {"F_ERRORES indica el mismo fichero que el fichero de parámetros"}},
      {"InternetEsDatos",
       carpeta.file("errores.txt"),
       carpeta.file("sub/../datos.txt"),
       {"F_INTERNET indica el mismo fichero que F_DATOS"}},
      {"InternetEsElIniRelativo",
       carpeta.file("errores.txt"),
       "param.ini",
       {"F_INTERNET indica el mismo fichero que el fichero de parámetros"}},
      {"InternetEsErrores",
       carpeta.file("salida.txt"),
       carpeta.file("sub/../salida.txt"),
       {"F_INTERNET indica el mismo fichero que F_ERRORES", "debe ser distinto"}},
      {"ErroresEsUnEnlaceADatos", carpeta.file("enlace.txt"), "", {"F_ERRORES indica el mismo fichero que F_DATOS"}},
      {"AmbosEsDatos",
       datos,
       datos,
       {"F_ERRORES indica el mismo fichero que F_DATOS", "F_INTERNET indica el mismo fichero que F_DATOS",
        "F_INTERNET indica el mismo fichero que F_ERRORES"}},
  };
  const std::string antes = rt::ReadAllBytes(datos);
  const std::string actual = std::filesystem::current_path().string();
  std::filesystem::current_path(carpeta.path());  // relative paths are taken from here
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::string texto = ConClave(IniCompleto(carpeta.path()), "F_ERRORES", "F_ERRORES=" + caso.errores);
    if (!caso.internet.empty()) {
      texto = ConClave(texto, "F_INTERNET", "F_INTERNET=" + caso.internet);
    }
    ASSERT_TRUE(Cargar(texto));
    // Read after Cargar, which writes a new param.ini for the case; a copy taken before the loop
    // would not match.
    const std::string contenidoIni = rt::ReadAllBytes(ini);
    std::string mensaje;
    EXPECT_FALSE(gestor.booValidarParametros(mensaje));
    for (const std::string& parte : caso.enElTexto) EXPECT_THAT(mensaje, HasSubstr(parte));
    // Counts faults, not expected fragments: ErroresEsDatos looks for two fragments of a single
    // fault and expects one line break, while AmbosEsDatos looks for three faults and expects
    // three.
    EXPECT_EQ(std::count(mensaje.begin(), mensaje.end(), '\n'), static_cast<long>(caso.enElTexto.size() == 3 ? 3 : 1))
        << mensaje;
    EXPECT_EQ(rt::ReadAllBytes(datos), antes);
    EXPECT_EQ(rt::ReadAllBytes(ini), contenidoIni);
  }
  std::filesystem::current_path(actual);
  EXPECT_TRUE(cajas.boxes().empty());
  // Distinct files pass.
  ASSERT_TRUE(
      Cargar(ConClave(IniCompleto(carpeta.path()), "F_INTERNET", "F_INTERNET=" + carpeta.file("sub/envio.zip"))));
  std::string mensaje;
  EXPECT_TRUE(gestor.booValidarParametros(mensaje)) << mensaje;
}

TEST_F(GestorParametros, ValidationNeedsTheDefinitions) {
  // This manager gets no call to booCargarConfiguracion: loading works without the definitions,
  // validating does not.
  clsGestorParametros sinDefiniciones;
  bool hay = false;
  ASSERT_TRUE(sinDefiniciones.booCargarParametros(carpeta.write("param.ini", IniCompleto(carpeta.path())), hay));
  std::string texto;
  EXPECT_FALSE(sinDefiniciones.booValidarParametros(texto));
  EXPECT_THAT(texto, HasSubstr("definiciones"));
}

TEST_F(GestorParametros, ABadDefinitionLineIsRejectedNamingFileAndLine) {
  // These two lines make the line under test number 3 in the file. They also define F_DATOS, so
  // that a second definition of that key is a repeat.
  const std::string cabecera = "; definiciones\r\nF_DATOS|S|FICHERO||fichero de datos\r\n";
  struct Caso {
    std::string linea;
    std::string motivo;
  };
  // A line has five fields: key, whether it is required, type, allowed values and description. The
  // first case has four. In 99..0 the minimum exceeds the maximum, in C,,E the middle value is
  // empty, and SI_VACIO: lacks the key it depends on.
  const std::vector<Caso> casos = {
      {"COP_ADM|S|ENTERO|0..99", "cinco campos"},
      {"COP_ADM|X|ENTERO|0..99|copias", "OBLIGATORIO"},
      {"COP_ADM|S|NUMERO||copias", "TIPO"},
      {"COP_ADM|S|ENTERO|99..0|copias", "mínimo..máximo"},
      {"COP_ADM|S|ENTERO|0-99|copias", "mínimo..máximo"},
      {"IDIOMA|N|LISTA|C,,E|idioma", "valor vacío"},
      {"IDIOMA|N|TEXTO|C|idioma", "no admite VALORES"},
      {"MAL CLAVE|N|TEXTO||algo", "nombre de clave"},
      {"F_DATOS|S|FICHERO||otra vez", "ya está definido"},
      {"COP_ADM|SI_VACIO:|ENTERO|0..9|copias", "SI_VACIO"},
      {"COP_ADM|N|ENTERO|0..9|", "descripción"},
  };
  for (const Caso& caso : casos) {
    quarnel::test::BoxRecorder propias;
    clsGestorParametros otro;
    const std::string ruta = carpeta.write("PAR_ENTRADA.TXT", cabecera + caso.linea + "\r\n");
    EXPECT_FALSE(otro.booCargarConfiguracion(ruta)) << caso.linea;
    ASSERT_EQ(propias.boxes().size(), 1u) << caso.linea;
    EXPECT_THAT(propias.boxes()[0].text, AllOf(HasSubstr(ruta + ", línea 3: "), HasSubstr(caso.motivo))) << caso.linea;
  }
}

TEST_F(GestorParametros, DefinitionFilesThatCannotServeAreRefused) {
  struct Caso {
    std::string contenido;  // empty: no file at all
    std::string motivo;
  };
  // The third text is well formed line by line; its fault is a condition on a key that the file
  // does not define.
  const std::vector<Caso> casos = {
      {"", "no existe"},
      {"; solo comentarios\r\n\r\n", "no define ningún parámetro"},
      {"COP_ADM|SI_VACIO:F_INTERNET|ENTERO|0..9|copias\r\n", "F_INTERNET, que no está definido"},
  };
  for (const Caso& caso : casos) {
    quarnel::test::BoxRecorder propias;
    clsGestorParametros otro;
    const std::string ruta = carpeta.file("DEF.TXT");
    // Takes away the file of an earlier case, so that empty contents mean no file. Removing a file
    // that is not there is no error.
    std::filesystem::remove(ruta);
    if (!caso.contenido.empty()) carpeta.write("DEF.TXT", caso.contenido);
    EXPECT_FALSE(otro.booCargarConfiguracion(ruta));
    ASSERT_EQ(propias.boxes().size(), 1u);
    EXPECT_THAT(propias.boxes()[0].text, AllOf(HasSubstr(ruta), HasSubstr(caso.motivo)));
  }
}

TEST(GestorParametrosClase, IsCreatedByItsClassIdentity) {
  // Made through the class identity and without the fixture, so neither definitions nor parameters
  // are loaded and strValor gives its empty answer.
  auto gestor = rt::CreateObjectAs<clsGestorParametros>(ClassIds::kGestorParametros);
  ASSERT_NE(gestor, nullptr);
  EXPECT_EQ(gestor->strValor("F_DATOS"), "");
}

}  // namespace
