// The life of a run as a host sees it: the boxes on standard error, whatever
// becomes of standard error; questions asked only where someone can answer
// them; Ctrl-C, SIGTERM and SIGHUP, also while the run waits for its data
// file; the program folder's lock shared by several users.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/Ejecucion.h"

namespace fs = std::filesystem;
using namespace quarnel::test;
using std::chrono::seconds;

namespace {

// The user the tests run the program as, beside root.
constexpr int kOtroUsuario = 65534;

// A data file long enough that a signal sent once the window is shown comes
// while it is being read; the return at its end is never reached.
std::string DatosLargos() { return std::string(1'000'000, '\n') + Declaracion300(); }

// The lines written on standard error.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::istringstream in(texto);
  for (std::string linea; std::getline(in, linea);) lineas.push_back(linea);
  return lineas;
}

// What every run that got past start-up leaves when it was stopped before
// its first return: the error file with the start entry alone, and its copy.
void SoloLaEntradaInicial(const Ejecucion& e) {
  const std::vector<Entrada> entradas = LeerErrores(e.enDatos("ERRORES.TXT"));
  ASSERT_EQ(entradas.size(), 1u);
  EXPECT_EQ(entradas[0].codigo, "094");
  EXPECT_EQ(readFile(e.enPrograma("QELERR.TXT")), readFile(e.enDatos("ERRORES.TXT")));
}

// A pseudo-terminal: the test holds its master side.
class Terminal {
 public:
  Terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    esclavo_ = ::ptsname(master_);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~Terminal() {
    if (master_ >= 0) ::close(master_);
  }
  bool valida() const { return !esclavo_.empty(); }
  const std::string& esclavo() const { return esclavo_; }
  // Reads what the program wrote (so that it never waits for the terminal).
  const std::string& Leido() {
    char buffer[4096];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
      leido_.append(buffer, static_cast<std::size_t>(n));
    return leido_;
  }
  // Reads until `texto` has come (up to 20 seconds).
  bool Esperar(const std::string& texto) {
    const auto limite = std::chrono::steady_clock::now() + seconds(20);
    while (Leido().find(texto) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= limite) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void Escribir(const std::string& texto) {
    EXPECT_EQ(::write(master_, texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
  }

 private:
  int master_ = -1;
  std::string esclavo_;
  std::string leido_;
};

// ---- Boxes ------------------------------------------------------------------------

TEST(CajasTest, EachBoxIsOneLineThatStartsWithItsTitle) {
  Ejecucion e;
  e.Datos(Declaracion300());
  // Two faults of the parameter file: one box names both.
  const Resultado r = e.Ejecutar({e.Ini(false, {"COP_ADM=uno", "COP_INT=dos"})});
  EXPECT_EQ(r.salida, 4);
  const std::vector<std::string> lineas = Lineas(r.cajas);
  ASSERT_EQ(lineas.size(), 2u) << r.cajas;
  for (const std::string& linea : lineas) EXPECT_EQ(linea.rfind('[', 0), 0u) << linea;
  EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Fichero INI", "Inicializar Objetos"}));
  EXPECT_NE(lineas[0].find("COP_ADM"), std::string::npos) << lineas[0];
  EXPECT_NE(lineas[0].find(" / "), std::string::npos) << "its lines joined by \" / \": " << lineas[0];
  EXPECT_NE(lineas[0].find("COP_INT"), std::string::npos) << lineas[0];
}

TEST(CajasTest, AnErrorPipeWithoutAReaderDoesNotEndTheRun) {
  Ejecucion e;
  e.Datos("\r\n");
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  ::close(tubo[0]);  // the host stopped reading
  Arranque arranque;
  arranque.error = tubo[1];
  // An internet run without returns fails with a box at its end.
  const Resultado r = e.Esperar(e.Lanzar({e.Ini(true)}, arranque), seconds(60));
  ::close(tubo[1]);
  EXPECT_EQ(r.salida, 1) << "the box is dropped, the run goes on to its end";
  SoloLaEntradaInicial(e);
}

// Descriptors 0 to 2 closed when the program starts: the files it opens
// later (its lock, first) never take their numbers.
class DescriptoresCerradosTest : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(DescriptoresCerradosTest, NoFileTakesTheirNumbers) {
  Ejecucion e;
  e.Datos("\r\n");
  Arranque arranque;
  arranque.cerrados = GetParam();
  const Resultado r = e.Esperar(e.Lanzar({e.Ini(true)}, arranque), seconds(60));
  EXPECT_EQ(r.salida, 1);
  SoloLaEntradaInicial(e);
  struct stat info {};
  ASSERT_EQ(::stat(e.enPrograma("QEL.LCK").c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0) << "the box went to the lock file: " << readFile(e.enPrograma("QEL.LCK"));
}

INSTANTIATE_TEST_SUITE_P(Cerrados, DescriptoresCerradosTest,
                         ::testing::Values(std::vector<int>{2}, std::vector<int>{0, 1, 2}),
                         [](const auto& prueba) { return "cerrados_" + std::to_string(prueba.param.size()); });

// ---- Questions and signals ---------------------------------------------------------------

// Ctrl-C where nobody can answer the question: the run takes its default
// answer (yes, cancel) instead of waiting for ever.
struct SinRespuesta {
  const char* caso;
  bool entradaTerminal;  // standard input a terminal (not the controlling one), standard error a file
  bool segundoPlano;     // a job started in the background on its controlling terminal
};

class PreguntaSinRespuestaTest : public ::testing::TestWithParam<SinRespuesta> {};

TEST_P(PreguntaSinRespuestaTest, TakesItsDefaultAnswerAndTheRunEndsCancelled) {
  Terminal terminal;
  ASSERT_TRUE(terminal.valida());
  Ejecucion e;
  e.Datos(DatosLargos());
  Arranque arranque;
  int esclavo = -1;
  if (GetParam().entradaTerminal) {
    esclavo = ::open(terminal.esclavo().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(esclavo, 0);
    arranque.entrada = esclavo;
  } else {
    arranque.terminal = terminal.esclavo();
    arranque.segundoPlano = GetParam().segundoPlano;
  }
  const pid_t pid = e.Lanzar({e.Ini()}, arranque);
  ASSERT_TRUE(EsperarVentana(e, pid));
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  const Resultado r = e.Esperar(pid, seconds(20));
  if (esclavo >= 0) ::close(esclavo);
  EXPECT_EQ(r.salida, 2) << "-2: it waited for an answer nobody could give";
  SoloLaEntradaInicial(e);
  terminal.Leido();
  EXPECT_EQ(terminal.Leido().find("(s/n)"), std::string::npos) << "nothing is asked on the terminal";
}

INSTANTIATE_TEST_SUITE_P(Casos, PreguntaSinRespuestaTest,
                         ::testing::Values(SinRespuesta{"errores_a_fichero", true, false},
                                           SinRespuesta{"segundo_plano", false, true}),
                         [](const auto& prueba) { return std::string(prueba.param.caso); });

// On the terminal it runs in the foreground of, Ctrl-C asks and the answer
// counts; SIGTERM and SIGHUP end the run without a question.
struct EnTerminal {
  const char* caso;
  int senal;
  const char* respuesta;  // typed when the question comes; nullptr: no question may come
  int salida;
};

class EnPrimerPlanoTest : public ::testing::TestWithParam<EnTerminal> {};

TEST_P(EnPrimerPlanoTest, OnlyCtrlCAsks) {
  const EnTerminal& caso = GetParam();
  Terminal terminal;
  ASSERT_TRUE(terminal.valida());
  Ejecucion e;
  e.Datos(DatosLargos());
  Arranque arranque;
  arranque.terminal = terminal.esclavo();
  const pid_t pid = e.Lanzar({e.Ini()}, arranque);
  ASSERT_TRUE(EsperarVentana(e, pid));
  ASSERT_EQ(::kill(pid, caso.senal), 0);
  if (caso.respuesta != nullptr) {
    EXPECT_TRUE(terminal.Esperar("(s/n) ")) << terminal.Leido();
    EXPECT_NE(terminal.Leido().find("[Ostrelund] "), std::string::npos) << terminal.Leido();
    terminal.Escribir(caso.respuesta);
  }
  Resultado r;
  const auto limite = std::chrono::steady_clock::now() + seconds(60);
  // The terminal is read meanwhile, so the program never waits to write.
  for (;;) {
    terminal.Leido();
    int estado = 0;
    if (::waitpid(pid, &estado, WNOHANG) == pid) {
      r.salida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() >= limite) {
      r = e.Esperar(pid, seconds(0));
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(r.salida, caso.salida) << terminal.Leido();
  if (caso.respuesta == nullptr) {
    EXPECT_EQ(terminal.Leido().find("(s/n)"), std::string::npos) << terminal.Leido();
    SoloLaEntradaInicial(e);
  }
}

INSTANTIATE_TEST_SUITE_P(Senales, EnPrimerPlanoTest,
                         ::testing::Values(EnTerminal{"SIGINT_si", SIGINT, "s\n", 2},
                                           EnTerminal{"SIGINT_no", SIGINT, "n\n", 0},
                                           EnTerminal{"SIGTERM", SIGTERM, nullptr, 2},
                                           EnTerminal{"SIGHUP", SIGHUP, nullptr, 2}),
                         [](const auto& prueba) { return std::string(prueba.param.caso); });

// A run waiting for its data file (a pipe whose writer has not come, or has
// gone quiet) ends cancelled at any of the three signals, without a
// question: nothing of what it waits for was processed.
struct Espera {
  int senal;
  bool conEscritor;  // a writer wrote a whole return and keeps the pipe open
};

class EsperaDelFicheroTest : public ::testing::TestWithParam<Espera> {};

TEST_P(EsperaDelFicheroTest, ASignalEndsTheRunCancelled) {
  Ejecucion e;
  const std::string tuberia = e.enDatos("DATOS.TXT");
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
  const pid_t pid = e.Lanzar({e.Ini()});
  ASSERT_TRUE(EsperarVentana(e, pid));
  int escritor = -1;
  if (GetParam().conEscritor) {
    // The run opens the pipe without waiting for a writer; this one comes
    // once the run has it open.
    const auto limite = std::chrono::steady_clock::now() + seconds(20);
    while ((escritor = ::open(tuberia.c_str(), O_WRONLY | O_NONBLOCK)) < 0 &&
           std::chrono::steady_clock::now() < limite) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(escritor, 0);
    const std::string declaracion = Declaracion300();
    ASSERT_EQ(::write(escritor, declaracion.data(), declaracion.size()), static_cast<ssize_t>(declaracion.size()));
  }
  ASSERT_TRUE(EsperarEsperaDeEntrada(pid));
  ASSERT_EQ(::kill(pid, GetParam().senal), 0);
  const Resultado r = e.Esperar(pid, seconds(20));
  if (escritor >= 0) ::close(escritor);
  EXPECT_EQ(r.salida, 2) << "-2: the signal did not end the wait";
  EXPECT_EQ(r.cajas, "") << "no question, no fault";
  SoloLaEntradaInicial(e);
}

INSTANTIATE_TEST_SUITE_P(Senales, EsperaDelFicheroTest,
                         ::testing::Values(Espera{SIGINT, false}, Espera{SIGTERM, false}, Espera{SIGHUP, false},
                                           Espera{SIGINT, true}, Espera{SIGTERM, true}),
                         [](const auto& prueba) {
                           const char* senal = prueba.param.senal == SIGINT    ? "SIGINT"
                                               : prueba.param.senal == SIGTERM ? "SIGTERM"
                                                                               : "SIGHUP";
                           return std::string(senal) +
                                  (prueba.param.conEscritor ? "_escritor_callado" : "_sin_escritor");
                         });

// A signal during start-up (here while the run copies a large data file to
// QELDAT.TXT) is taken at the run's first point of input, as one that comes
// later: the run ends cancelled, with its error file, and leaves nothing in
// $TMPDIR (start-up has made its temporary files by then).
class SenalEnElArranqueTest : public ::testing::TestWithParam<int> {};

TEST_P(SenalEnElArranqueTest, IsTakenOnceTheRunBegins) {
  Ejecucion e;
  e.Datos(Declaracion300());
  // Zeros after the return: the copy takes a while, the reading would fail.
  ASSERT_EQ(::truncate(e.enDatos("DATOS.TXT").c_str(), 128L << 20), 0);
  const std::string temporal = e.enDatos("tmp");
  fs::create_directory(temporal);
  Arranque arranque;
  arranque.entorno = {"TMPDIR=" + temporal};
  const pid_t pid = e.Lanzar({e.Ini()}, arranque);
  // QELPAR.TXT is copied just before QELDAT.TXT.
  const auto limite = std::chrono::steady_clock::now() + seconds(20);
  while (!fs::exists(e.enPrograma("QELPAR.TXT")) && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  ASSERT_TRUE(fs::exists(e.enPrograma("QELPAR.TXT")));
  ASSERT_EQ(::kill(pid, GetParam()), 0);
  const Resultado r = e.Esperar(pid, seconds(60));
  EXPECT_EQ(r.salida, 2) << "-1: the signal ended the process";
  SoloLaEntradaInicial(e);
  EXPECT_TRUE(fs::is_empty(temporal)) << "the run left temporary files in $TMPDIR";
}

INSTANTIATE_TEST_SUITE_P(
    Senales, SenalEnElArranqueTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP), [](const auto& prueba) {
      return std::string(prueba.param == SIGINT ? "SIGINT" : prueba.param == SIGTERM ? "SIGTERM" : "SIGHUP");
    });

// ---- The program folder's lock ---------------------------------------------------------------------

// True when `usuario` may run the program of the run's program folder.
bool PuedeEjecutar(const Ejecucion& e, int usuario) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(usuario) != 0 || ::setuid(usuario) != 0) ::_exit(1);
    ::_exit(::access(e.enPrograma("Quarnel").c_str(), X_OK) == 0 &&
                    ::access(e.enPrograma("libQuarnel_Runtime.so").c_str(), R_OK) == 0
                ? 0
                : 1);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// A program folder shared by two users: root and kOtroUsuario.
class CarpetaCompartidaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QUARNEL_REQUIRE(::geteuid() == 0, "running the program as a second user needs root");
    // The folders both users write in, the print jobs' among them.
    const std::string impresion = e_.enPrograma("_IMPRESION/PDF");
    fs::create_directories(impresion);
    for (const std::string& carpeta : {e_.programa(), e_.datos(), e_.enPrograma("_IMPRESION"), impresion}) {
      ASSERT_EQ(::chmod(carpeta.c_str(), 0777), 0);
    }
    QUARNEL_REQUIRE(PuedeEjecutar(e_, kOtroUsuario),
                    "user " + std::to_string(kOtroUsuario) + " cannot reach the build's program and libraries");
    e_.Datos("\r\n");
    ini_ = e_.Ini();
    ::chmod(ini_.c_str(), 0644);
    ::chmod(e_.enDatos("DATOS.TXT").c_str(), 0644);
  }
  Resultado ComoOtroUsuario() {
    Arranque arranque;
    arranque.usuario = kOtroUsuario;
    return e_.Esperar(e_.Lanzar({ini_}, arranque), seconds(60));
  }

  Ejecucion e_;
  std::string ini_;
};

TEST_F(CarpetaCompartidaTest, ALockFileAnEarlierRunLeftNeverKeepsAnotherUserOut) {
  // Root's run, with a umask that keeps everything it makes to itself.
  const mode_t mascara = ::umask(077);
  const Resultado primera = e_.Esperar(e_.Lanzar({ini_}), seconds(60));
  ::umask(mascara);
  ASSERT_EQ(primera.salida, 0) << primera.cajas;
  struct stat info {};
  ASSERT_EQ(::stat(e_.enPrograma("QEL.LCK").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  EXPECT_EQ(info.st_size, 0);

  const Resultado r = ComoOtroUsuario();
  EXPECT_EQ(r.salida, 0) << r.cajas;
  EXPECT_EQ(r.cajas, "");
}

TEST_F(CarpetaCompartidaTest, ALockFileThisUserMayNotWriteIsTakenForReading) {
  // Left by another user, readable by all, writable by its owner only.
  const std::string bloqueo = e_.enPrograma("QEL.LCK");
  writeFile(bloqueo, "");
  ASSERT_EQ(::chmod(bloqueo.c_str(), 0644), 0);
  const Resultado r = ComoOtroUsuario();
  EXPECT_EQ(r.salida, 0) << r.cajas;
  struct stat info {};
  ASSERT_EQ(::stat(bloqueo.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u) << "another user's file keeps its mode";
}

TEST(BloqueoTest, ALinkAtTheLockIsNeverFollowed) {
  Ejecucion e;
  e.Datos("\r\n");
  const std::string otro = e.Escribir("PRIVADO.TXT", "de otro\r\n");
  ASSERT_EQ(::chmod(otro.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(otro.c_str(), e.enPrograma("QEL.LCK").c_str()), 0);
  const Resultado r = e.Ejecutar({e.Ini()});
  EXPECT_EQ(r.salida, 4);
  EXPECT_EQ(r.titulos(), (std::vector<std::string>{"Ejecución en Curso", "Inicializar Objetos"})) << r.cajas;
  struct stat info {};
  ASSERT_EQ(::stat(otro.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(readFile(otro), "de otro\r\n");
}

}  // namespace
