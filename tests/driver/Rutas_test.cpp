// The files and paths of a run as a host meets them, on real runs of the
// program: paths in Windows-1252 that name the folders a Linux user sees,
// the permissions of what the run makes, symbolic links at the output paths,
// a data file without line ends, and what a run leaves in the program folder
// and in the temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/CodePage.h"
#include "runtime/System.h"
#include "runtime/TextFile.h"
#include "tests/support/Ejecucion.h"

namespace fs = std::filesystem;
using namespace quarnel::test;
using ::testing::HasSubstr;

namespace {

constexpr char kFalloArranque[] = "Inicializar Objetos";
constexpr char kErroresAnteriores[] = "0|094|MEN|----------|errores anteriores\r\n";
constexpr uid_t kOtroUsuario = 65534;

// The mode bits of a file (its link itself with `lstat`); -1 when missing.
int Modo(const std::string& ruta) {
  struct stat st {};
  return rt::FileStatus(ruta, st) ? static_cast<int>(st.st_mode & 07777) : -1;
}
// True when the system has a file of that name (UTF-8, as the system names it).
bool ExisteEnElSistema(const std::string& nombreSistema) {
  struct stat st {};
  return ::lstat(nombreSistema.c_str(), &st) == 0;
}
bool EsEnlace(const std::string& ruta) {
  struct stat st {};
  return rt::LinkStatus(ruta, st) && S_ISLNK(st.st_mode);
}
bool EsFichero(const std::string& ruta) {
  struct stat st {};
  return rt::LinkStatus(ruta, st) && S_ISREG(st.st_mode);
}
// Makes a symbolic link at `ruta` to `destino` (both Windows-1252), owned by `dueño`.
void Enlazar(const std::string& destino, const std::string& ruta, uid_t dueño = ::geteuid()) {
  ASSERT_EQ(::symlink(rt::SystemPath(destino).c_str(), rt::SystemPath(ruta).c_str()), 0) << ruta;
  ASSERT_EQ(::lchown(rt::SystemPath(ruta).c_str(), dueño, dueño), 0) << ruta;
}

// The program folder renamed (the system's name `nombreSistema`, UTF-8) for
// as long as the object lives, then put back.
class CarpetaRenombrada {
 public:
  CarpetaRenombrada(const Ejecucion& e, const std::string& nombreSistema)
      : original_(e.programa()), renombrada_(e.programa() + nombreSistema) {
    ok_ = ::rename(original_.c_str(), renombrada_.c_str()) == 0;
  }
  ~CarpetaRenombrada() {
    if (ok_) ::rename(renombrada_.c_str(), original_.c_str());
  }
  bool ok() const { return ok_; }
  std::string programa() const { return renombrada_ + "/Quarnel"; }

 private:
  std::string original_, renombrada_;
  bool ok_ = false;
};

// ---- Paths ------------------------------------------------------------------------

// "envío/DATOS.TXT", written in the parameter file in Windows-1252 as every
// text of it is, names the folder that a Linux user sees as "envío" (UTF-8),
// also from a program folder and with a printer of accented names; the texts
// written back keep the host's bytes.
TEST(RutasTest, AnAccentedPathNamesTheFolderALinuxUserSees) {
  Ejecucion e;
  const std::string carpeta = e.enDatos("envío");
  const std::string datos = carpeta + "/DATOS.TXT";
  ASSERT_TRUE(rt::MakeFolder(carpeta));
  writeFile(datos, Declaracion300());
  const std::string ini =
      e.Ini(false, {"F_DATOS=" + datos, "F_ERRORES=" + carpeta + "/ERRORES.TXT", "IMPRESORA=Impresión"});
  const std::string iniEnvio = carpeta + "/PARAM.INI";
  ASSERT_TRUE(rt::RenameFile(ini, iniEnvio));
  Resultado r;
  {
    CarpetaRenombrada programa(e, "-a\xC3\xB1o");  // "-año"
    ASSERT_TRUE(programa.ok());
    Arranque arranque;
    arranque.programa = programa.programa();
    // The host names the parameter file as the system does: in UTF-8.
    r = e.Esperar(e.Lanzar({rt::SystemPath(iniEnvio)}, arranque));
  }
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_TRUE(ExisteEnElSistema(e.datos() + "/env\xC3\xADo/ERRORES.TXT"));  // on disk, as the system names it
  const std::vector<Entrada> entradas = LeerErrores(carpeta + "/ERRORES.TXT");
  ASSERT_EQ(entradas.size(), 2u);
  EXPECT_THAT(entradas[0].texto, ::testing::EndsWith(" " + datos));  // "envío" in Windows-1252
  EXPECT_EQ(entradas[1].codigo, "098");
  EXPECT_EQ(readFile(e.enPrograma("QELDAT.TXT")), Declaracion300());
  EXPECT_EQ(readFile(e.enPrograma("QELPAR.TXT")), readFile(iniEnvio));
  EXPECT_EQ(rt::FolderEntries(e.enPrograma("_IMPRESION")), std::vector<std::string>{"Impresión"});
  EXPECT_EQ(rt::FolderEntries(e.enPrograma("_IMPRESION/Impresión")).size(), 1u);
}

TEST(RutasTest, AnAccentedFilingFileIsWrittenWhereTheHostLooks) {
  Ejecucion e;
  e.Datos(Declaracion300());
  ASSERT_TRUE(rt::MakeFolder(e.enDatos("envío")));
  const std::string envio = e.enDatos("envío/ENVÍO.ZIP");
  const Resultado r = e.Ejecutar({e.Ini(true, {"F_INTERNET=" + envio})});
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_TRUE(EsFichero(envio));
  EXPECT_TRUE(ExisteEnElSistema(e.datos() + "/env\xC3\xADo/ENV\xC3\x8DO.ZIP"));
}

// A path saved in UTF-8 by mistake, or with a byte Windows-1252 leaves
// undefined, would name another file: start-up refuses it before it deletes
// anything.
TEST(RutasTest, AHostPathThatIsNoWindows1252TextFailsStartUp) {
  struct Caso {
    std::string clave, valor, enLaCaja;
  };
  const std::vector<Caso> casos = {
      {"F_DATOS", "env\xC3\xADo/DATOS.TXT", "UTF-8"},
      {"F_ERRORES", "env\xC3\xADo/ERRORES.TXT", "UTF-8"},
      {"F_INTERNET", "ENV\xC3\x8DO.ZIP", "UTF-8"},
      {"F_DATOS", "DATOS\x81.TXT", "0x81"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.valor);
    Ejecucion e;
    e.Datos(Declaracion300());
    e.Escribir("ERRORES.TXT", kErroresAnteriores);
    const Resultado r = e.Ejecutar({e.Ini(false, {caso.clave + "=" + e.enDatos(caso.valor)})});
    EXPECT_EQ(r.salida, 4);
    EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Fichero INI", kFalloArranque})) << r.cajas;
    EXPECT_THAT(r.cajas, HasSubstr(caso.clave));
    EXPECT_THAT(r.cajas, HasSubstr(caso.enLaCaja));
    EXPECT_THAT(r.cajas, HasSubstr("Windows-1252"));
    EXPECT_EQ(readFile(e.enDatos("ERRORES.TXT")), kErroresAnteriores);
    EXPECT_FALSE(exists(e.enPrograma("QELDAT.TXT")));
  }
}

// Paths the system gives (the program folder, $TMPDIR, the command line) are
// taken in as Windows-1252; one that Windows-1252 cannot hold fails start-up
// with a box naming it, never a path with "?" in it.
TEST(RutasTest, ASystemPathWindows1252CannotHoldFailsStartUp) {
  const std::string kJapones = "\xE6\x97\xA5";  // 日
  struct Caso {
    const char* que;
    std::function<Arranque(const Ejecucion&, std::vector<std::string>&)> preparar;
    const char* enLaCaja;
  };
  const Caso casos[] = {
      {"TMPDIR",
       [&](const Ejecucion&, std::vector<std::string>&) {
         Arranque a;
         a.entorno = {"TMPDIR=/tmp/" + kJapones};
         return a;
       },
       "TMPDIR"},
      {"command line",
       [&](const Ejecucion& e, std::vector<std::string>& argumentos) {
         const std::string nombre = e.datos() + "/" + kJapones + ".INI";
         fs::copy_file(argumentos[0], nombre);
         argumentos[0] = nombre;
         return Arranque{};
       },
       "línea de órdenes"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    Ejecucion e;
    e.Datos(Declaracion300());
    e.Escribir("ERRORES.TXT", kErroresAnteriores);
    std::vector<std::string> argumentos = {e.Ini()};
    const Arranque arranque = caso.preparar(e, argumentos);
    const Resultado r = e.Esperar(e.Lanzar(argumentos, arranque));
    EXPECT_EQ(r.salida, 4);
    EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Inicializando Aplicación", kFalloArranque})) << r.cajas;
    EXPECT_THAT(r.cajas, HasSubstr(caso.enLaCaja));
    EXPECT_THAT(r.cajas, HasSubstr("Windows-1252"));
    EXPECT_EQ(readFile(e.enDatos("ERRORES.TXT")), kErroresAnteriores);
  }
  // The program folder.
  Ejecucion e;
  e.Datos(Declaracion300());
  const std::string ini = e.Ini();
  Resultado r;
  {
    CarpetaRenombrada programa(e, "-" + kJapones);
    ASSERT_TRUE(programa.ok());
    Arranque arranque;
    arranque.programa = programa.programa();
    r = e.Esperar(e.Lanzar({ini}, arranque));
  }
  EXPECT_EQ(r.salida, 4);
  EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Inicializando Aplicación", kFalloArranque})) << r.cajas;
  EXPECT_THAT(r.cajas, HasSubstr("carpeta del programa " + e.programa() + "-?"));
  EXPECT_FALSE(exists(e.enPrograma("QEL.LCK")));
}

// ---- Permissions ------------------------------------------------------------------

// What the run makes takes 0666 less the umask; the copies of the host's
// files are no more readable than the files themselves.
TEST(RutasTest, NewFilesHonourTheUmaskAndCopiesOfHostFilesStayAsPrivate) {
  Ejecucion e;
  e.Datos(Declaracion300());
  const std::string ini = e.Ini(true);
  ASSERT_EQ(::chmod(e.enDatos("DATOS.TXT").c_str(), 0600), 0);
  ASSERT_EQ(::chmod(ini.c_str(), 0600), 0);
  // An earlier run left copies readable by all.
  writeFile(e.enPrograma("QELDAT.TXT"), "anterior");
  ASSERT_EQ(::chmod(e.enPrograma("QELDAT.TXT").c_str(), 0644), 0);

  const mode_t anterior = ::umask(027);
  const Resultado r = e.Ejecutar({ini});
  ::umask(anterior);
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_EQ(Modo(e.enPrograma("QELDAT.TXT")), 0600);
  EXPECT_EQ(Modo(e.enPrograma("QELPAR.TXT")), 0600);
  for (const std::string& nuevo : {e.enDatos("ERRORES.TXT"), e.enDatos("ENVIO.ZIP"), e.enPrograma("QELERR.TXT"),
                                   e.enPrograma("QELNET.TXT"), e.enPrograma("QELPDF.TXT")}) {
    EXPECT_EQ(Modo(nuevo), 0640) << nuevo;
  }
  for (const std::string& impresora : rt::FolderEntries(e.enPrograma("_IMPRESION"))) {
    for (const std::string& trabajo : rt::FolderEntries(e.enPrograma("_IMPRESION/" + impresora))) {
      EXPECT_EQ(Modo(e.enPrograma("_IMPRESION/" + impresora + "/" + trabajo)), 0640) << trabajo;
    }
  }
}

// ---- Symbolic links at the output paths ---------------------------------------------

// Start-up deletes the file of the error file's name: a link there goes
// itself (dangling or not), and the new error file is a regular file at that
// path; what the link pointed to is never touched.
TEST(RutasTest, ALinkAtTheErrorFileIsDeletedNeverFollowed) {
  for (const bool colgante : {true, false}) {
    SCOPED_TRACE(colgante ? "dangling" : "to a file");
    Ejecucion e;
    e.Datos(Declaracion300());
    const std::string destino = e.enDatos("OTRO.TXT");
    if (!colgante) e.Escribir("OTRO.TXT", "del anfitrión");
    Enlazar(destino, e.enDatos("ERRORES.TXT"));
    const Resultado r = e.Ejecutar({e.Ini()});
    EXPECT_EQ(r.salida, 0) << r.cajas;
    EXPECT_TRUE(EsFichero(e.enDatos("ERRORES.TXT")));
    EXPECT_EQ(LeerErrores(e.enDatos("ERRORES.TXT")).size(), 2u);
    if (colgante) {
      EXPECT_FALSE(exists(destino));
    } else {
      EXPECT_EQ(readFile(destino), "del anfitrión");
    }
  }
}

// A runnable copy of the program for another user: the program folder
// writable by that user (for QEL.LCK and the result files), the host's files
// readable.
void ParaOtroUsuario(const Ejecucion& e) {
  ASSERT_EQ(::chmod(e.programa().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(e.datos().c_str(), 0755), 0);
}

TEST(RutasTest, ALinkAtTheErrorFileThatCannotBeDeletedFailsStartUp) {
  QUARNEL_REQUIRE(::geteuid() == 0, "running the program as another user needs root");
  Ejecucion e;
  e.Datos(Declaracion300());
  ParaOtroUsuario(e);
  // A shared sticky folder (as /tmp) and a link of root's there, which the
  // other user may not delete.
  const std::string compartida = e.enDatos("compartida");
  ASSERT_TRUE(rt::MakeFolder(compartida));
  ASSERT_EQ(::chmod(compartida.c_str(), 01777), 0);
  const std::string errores = compartida + "/ERRORES.TXT";
  Enlazar(e.enDatos("OTRO.TXT"), errores);
  const std::string ini = e.Ini(false, {"F_ERRORES=" + errores});
  Arranque arranque;
  arranque.usuario = static_cast<int>(kOtroUsuario);
  const Resultado r = e.Esperar(e.Lanzar({ini}, arranque));
  EXPECT_EQ(r.salida, 4);
  EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Inicializando Aplicación", kFalloArranque})) << r.cajas;
  EXPECT_THAT(r.cajas, HasSubstr("No se puede borrar el enlace simbólico " + errores));
  EXPECT_TRUE(EsEnlace(errores));
  EXPECT_FALSE(exists(e.enDatos("OTRO.TXT")));
}

// Another user's link at F_INTERNET in a shared sticky folder (as in /tmp)
// is not followed, as the kernel would not follow it: start-up fails before
// it deletes anything, and the file the link points to is not replaced. A
// link the kernel would follow (the program's user's own) keeps working.
TEST(RutasTest, AnotherUsersLinkAtTheFilingFileIsNotFollowed) {
  QUARNEL_REQUIRE(::geteuid() == 0, "giving a link to another user needs root");
  for (const uid_t dueño : {kOtroUsuario, ::geteuid()}) {
    const bool ajeno = dueño == kOtroUsuario;
    SCOPED_TRACE(ajeno ? "another user's link" : "the program's user's link");
    Ejecucion e;
    e.Datos(Declaracion300());
    e.Escribir("ERRORES.TXT", kErroresAnteriores);
    const std::string victima = e.Escribir("VICTIMA.TXT", "de nadie más");
    const std::string compartida = e.enDatos("compartida");
    ASSERT_TRUE(rt::MakeFolder(compartida));
    ASSERT_EQ(::chmod(compartida.c_str(), 01777), 0);
    const std::string envio = compartida + "/ENVIO.ZIP";
    Enlazar(victima, envio, dueño);
    const Resultado r = e.Ejecutar({e.Ini(true, {"F_INTERNET=" + envio})});
    EXPECT_TRUE(EsEnlace(envio));
    if (ajeno) {
      EXPECT_EQ(r.salida, 4);
      EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Fichero INI", kFalloArranque})) << r.cajas;
      EXPECT_THAT(r.cajas, HasSubstr("F_INTERNET indica el enlace simbólico " + envio));
      EXPECT_EQ(readFile(victima), "de nadie más");
      EXPECT_EQ(readFile(e.enDatos("ERRORES.TXT")), kErroresAnteriores);
    } else {
      EXPECT_EQ(r.salida, 0) << r.cajas;
      EXPECT_EQ(readFile(victima).rfind("PK", 0), 0u) << "the archive replaced the file the link points to";
    }
  }
}

// ---- The data file ------------------------------------------------------------------

// A line of more than 1 MiB is no record of any layout: the read stops with
// a box naming the file and the line, and the run fails, so that a file
// without line ends never fills the memory.
TEST(RutasTest, ALineOfMoreThanOneMebibyteStopsTheRead) {
  Ejecucion e;
  // A sparse file: one record, then 8 MiB of zero bytes without a line end.
  const std::string disperso = e.Escribir("DISPERSO.TXT", "R0130020031T NNN\r\n");
  ASSERT_EQ(::truncate(disperso.c_str(), 8 << 20), 0);
  struct Caso {
    std::string datos;
    int linea;
  };
  const Caso casos[] = {{"/dev/zero", 1}, {disperso, 2}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.datos);
    const Resultado r = e.Ejecutar({e.Ini(false, {"F_DATOS=" + caso.datos})});
    EXPECT_EQ(r.salida, 1);
    EXPECT_EQ(r.titulos(), std::vector<std::string>{"Leer Fichero de Datos"}) << r.cajas;
    EXPECT_THAT(r.cajas, HasSubstr("La línea " + std::to_string(caso.linea) + " del fichero " + caso.datos));
    const std::vector<Entrada> entradas = LeerErrores(e.enDatos("ERRORES.TXT"));
    ASSERT_EQ(entradas.size(), 1u) << "the start entry, and no declaration";
    EXPECT_EQ(entradas[0].codigo, "094");
  }
}

// A data file an editor saved as UTF-8 starts with that encoding's mark:
// the first return fails, and its entry says why.
TEST(RutasTest, ADataFileThatStartsWithAUtf8MarkIsToldSo) {
  Ejecucion e;
  e.Datos("\xEF\xBB\xBF" + Declaracion300());
  const Resultado r = e.Ejecutar({e.Ini()});
  EXPECT_EQ(r.salida, 1) << r.cajas;
  const std::vector<Entrada> entradas = LeerErrores(e.enDatos("ERRORES.TXT"));
  ASSERT_GE(entradas.size(), 2u);
  EXPECT_EQ(entradas[1].codigo, "050");
  EXPECT_THAT(entradas[1].texto, ::testing::StartsWith("Tipo de registro desconocido"));
  EXPECT_THAT(entradas[1].texto, HasSubstr("marca de UTF-8"));
  EXPECT_THAT(entradas[1].texto, HasSubstr("Windows-1252"));
}

// ---- What runs leave behind ---------------------------------------------------------

// A run killed while it wrote leaves its writers' temporary files; the next
// run of the same program folder removes them, and nothing in the host's
// folders.
TEST(RutasTest, ARunRemovesWhatAKilledRunLeftInItsProgramFolder) {
  Ejecucion e;
  e.Datos(Declaracion300());
  const std::string trabajos = e.enPrograma("_IMPRESION/PDF");
  ASSERT_TRUE(rt::MakeFolders(trabajos));
  const std::vector<std::string> abandonados = {e.enPrograma(".QELDAT.TXT.a1B2c3"), e.enPrograma(".QELERR.TXT.zZ9yY8"),
                                                e.enPrograma(".QELPDF.TXT.000000"), e.enPrograma(".QELNET.TXT.qwerty"),
                                                e.enPrograma(".QELPAR.TXT.AbCdEf"), trabajos + "/.trabajo-x1Y2z3"};
  const std::vector<std::string> ajenos = {e.enPrograma(".QELDAT.TXT.corto"), e.enPrograma(".OTRO.TXT.a1B2c3"),
                                           e.enPrograma("notas.txt"),         e.enDatos(".ERRORES.TXT.a1B2c3"),
                                           e.enDatos(".trabajo-x1Y2z3"),      e.enDatos(".DATOS.TXT.a1B2c3")};
  for (const std::string& f : abandonados) writeFile(f, "medio escrito");
  for (const std::string& f : ajenos) writeFile(f, "de otro");
  // A link with a temporary's name is no file of the program's.
  Enlazar(e.enDatos("notas.txt"), e.enPrograma(".QELPAR.TXT.enlace"));

  const Resultado r = e.Ejecutar({e.Ini()});
  EXPECT_EQ(r.salida, 0) << r.cajas;
  for (const std::string& f : abandonados) EXPECT_FALSE(exists(f)) << f;
  for (const std::string& f : ajenos) EXPECT_EQ(readFile(f), "de otro") << f;
  EXPECT_TRUE(EsEnlace(e.enPrograma(".QELPAR.TXT.enlace")));
  EXPECT_EQ(rt::FolderEntries(trabajos).size(), 1u) << "this run's job";
}

// After any run that was not killed outright, the temporary folder holds
// nothing of it: a run that succeeds, one that fails, one in internet mode,
// one cancelled with SIGTERM while it prints.
TEST(RutasTest, NoRunLeavesAnythingInTheTemporaryFolder) {
  Ejecucion e;
  TempDir temporal;
  const std::vector<std::string> entorno = {"TMPDIR=" + temporal.path()};
  const std::string conHallazgos = readFile(sourcePath("examples/sample-300-findings.txt"));
  struct Caso {
    const char* que;
    std::string datos;
    bool internet;
    int salida;
  };
  const Caso casos[] = {
      {"printed", Declaracion300() + Declaracion300(), false, 0},
      {"failed", Declaracion300() + conHallazgos, false, 1},
      {"filed", Declaracion300(), true, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    e.Datos(caso.datos);
    const Resultado r = e.Ejecutar({e.Ini(caso.internet)}, entorno);
    EXPECT_EQ(r.salida, caso.salida) << r.cajas;
    EXPECT_THAT(rt::FolderEntries(temporal.path()), ::testing::IsEmpty());
  }
  // Cancelled while it prints: a batch long enough to be under way.
  std::string lote;
  for (int i = 0; i < 400; ++i) lote += Declaracion300();
  e.Datos(lote);
  const pid_t pid = e.Lanzar({e.Ini()}, entorno);
  // Printing: the barcode images' folder is there.
  auto imprime = [&] {
    for (const std::string& nombre : rt::FolderEntries(temporal.path())) {
      if (nombre.rfind("quarnel-pdf-", 0) == 0) return true;
    }
    return false;
  };
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!imprime() && std::chrono::steady_clock::now() < limite) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(imprime());
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  const Resultado r = e.Esperar(pid);
  EXPECT_EQ(r.salida, 2) << r.cajas;
  EXPECT_THAT(rt::FolderEntries(temporal.path()), ::testing::IsEmpty());
}

}  // namespace
