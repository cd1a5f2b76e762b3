// The printer of the print processor against a real print server: a cupsd
// of the test's own (ServidorCups.h), a server that does not exist and one
// that never answers.
#include "outside/carvow/Impresora.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/System.h"
#include "tests/outside/carvow/ServidorCups.h"
#include "tests/support/TestSupport.h"

namespace {

using carvow::ConsultarDestino;
using carvow::Destino;
using carvow::EnviarTrabajo;
using carvow_test::EntornoCups;
using quarnel::test::BoxRecorder;
using quarnel::test::TempDir;
using quarnel::test::thrownFault;
using ::testing::HasSubstr;

// Bytes of every value, so that a job that is changed on the way shows.
std::string documento() {
  // Built one char at a time rather than from a literal, so the zero byte in the middle is part of
  // the string and not its end. The result is 9 + 256 + 7 = 272 bytes, line feeds and carriage
  // returns included, which a text-mode copy would alter.
  std::string d = "%PDF-1.4\n";
  for (int i = 0; i < 256; ++i) d += static_cast<char>(i);
  return d + "\n%%EOF\n";
}

// The boxes shown while a printer of that name is handed two jobs.
std::vector<rt::MessageBoxRequest> cajasDeDosTrabajos(const std::string& nombre, const TempDir& dir) {
  // The recorder is in place before the printer exists, so no box is missed. One printer object
  // takes both jobs: a box said once per printer name then counts 1 here, and one said per job
  // would count 2.
  BoxRecorder cajas;
  carvow::Impresora impresora;
  impresora.Nombre(nombre);
  impresora.Entregar(dir.write("1.pdf", "%PDF-uno"), dir.path());
  impresora.Entregar(dir.write("2.pdf", "%PDF-dos"), dir.path());
  return cajas.boxes();
}

// The fixture has the same name as the class it tests. Inside its tests a bare Impresora means the
// fixture, so the printer has to be written carvow::Impresora.
class Impresora : public carvow_test::ConServidorCups {
 protected:
  TempDir dir;
};

// The name given may differ in case from the queue's: "pruebas" finds "Pruebas". An unknown name
// carries a reason as well as its state.
TEST_F(Impresora, KnowsItsQueuesByNameInAnyCaseAndNoOther) {
  cups().CrearCola("Pruebas");
  EXPECT_EQ(ConsultarDestino("Pruebas").estado, Destino::Estado::Conocido);
  EXPECT_EQ(ConsultarDestino("pruebas").estado, Destino::Estado::Conocido);
  const Destino otra = ConsultarDestino("Oficina");
  EXPECT_EQ(otra.estado, Destino::Estado::Desconocido);
  EXPECT_FALSE(otra.motivo.empty());
}

TEST_F(Impresora, SendsTheFileAsOnePdfJobNamedByTheFile) {
  cups().CrearCola("Pruebas");
  // The name as the print processor makes it: Windows-1252 inside, UTF-8 on
  // disk and for the print server.
  const std::string nombre = "20240105_101500_000001_Mod.300 - Administración.pdf";
  const std::string fichero = dir.write(nombre, documento());
  // The result is the reason of a failure, so an empty optional means the server took the job.
  EXPECT_EQ(EnviarTrabajo("Pruebas", fichero), std::nullopt);
  const auto recibidos = cups().Recibidos(1);
  ASSERT_EQ(recibidos.size(), 1u) << cups().Registro();
  EXPECT_EQ(recibidos[0].bytes, documento());
  EXPECT_EQ(recibidos[0].titulo, rt::SystemPath(nombre));
  EXPECT_EQ(recibidos[0].tipo, "application/pdf");
}

TEST_F(Impresora, AQueueThatRejectsJobsGivesTheServersReason) {
  cups().CrearCola("Pruebas");
  cups().Rechazar("Pruebas", "Sin papel");
  const auto motivo = EnviarTrabajo("Pruebas", dir.write("t.pdf", documento()));
  ASSERT_TRUE(motivo.has_value());
  EXPECT_THAT(*motivo, HasSubstr("not accepting jobs"));
  // The refusal leaves nothing behind on the server, neither held nor queued.
  EXPECT_EQ(cups().TrabajosEnServidor(), 0);
}

TEST_F(Impresora, AQueueThatWantsAPasswordRefusesTheJobWithoutAskingForOne) {
  cups().CrearCola("Privada", true);
  // Asking about the queue needs no password; it is the sending of a job that does.
  EXPECT_EQ(ConsultarDestino("Privada").estado, Destino::Estado::Conocido);
  const std::string fichero = dir.write("t.pdf", documento());
  // The job is sent from a process whose controlling terminal is a
  // pseudo-terminal of the test: a password asked for would be asked there,
  // and the process would wait for an answer that never comes.
  const int maestro = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maestro, 0);
  // The slave side can be opened once grantpt and unlockpt have both succeeded on the master, so
  // these come before the fork.
  ASSERT_EQ(::grantpt(maestro), 0);
  ASSERT_EQ(::unlockpt(maestro), 0);
  // ptsname returns a buffer of the library's own; the name is copied before the fork and the
  // child opens the terminal from its copy.
  const std::string esclavo = ::ptsname(maestro);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setsid();
    // setsid has left the child without a controlling terminal, and the open does without
    // O_NOCTTY, so this terminal takes that place. Opening it before setsid would not do.
    const int tty = ::open(esclavo.c_str(), O_RDWR);  // becomes the controlling terminal
    // The child reports by exit code: 3 when the terminal does not open, 0 when the job is refused
    // with a reason, 1 when it is accepted or refused with an empty one. It leaves by _exit, so it
    // does not run the destructors of its copies of the fixture, which belong to the parent.
    if (tty < 0) ::_exit(3);
    ::dup2(tty, 0);
    ::dup2(tty, 1);
    ::dup2(tty, 2);
    const auto motivo = EnviarTrabajo("Privada", fichero);
    ::_exit(motivo.has_value() && !motivo->empty() ? 0 : 1);
  }
  ::fcntl(maestro, F_SETFL, ::fcntl(maestro, F_GETFL) | O_NONBLOCK);
  std::string terminal;
  int estado = 0;
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // With WNOHANG, waitpid gives 0 while the child is still running; when it has ended, the same
  // call collects it and fills estado.
  while (::waitpid(pid, &estado, WNOHANG) == 0) {
    char b[256];
    // The master is non-blocking, so a silent child gives -1 here and the loop goes on to check
    // the deadline. Reading on each turn also keeps the child from stalling on a full terminal
    // buffer.
    const ssize_t n = ::read(maestro, b, sizeof b);
    if (n > 0) terminal.append(b, static_cast<std::size_t>(n));
    if (std::chrono::steady_clock::now() > hasta) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &estado, 0);
      // A killed child did not exit by itself: WIFEXITED is false below and the test fails,
      // showing what the terminal held.
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(maestro);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the terminal showed: " << terminal;
  // Without its first letter the word matches both "Password" and "password".
  EXPECT_EQ(terminal.find("assword"), std::string::npos) << terminal;
  EXPECT_EQ(cups().TrabajosEnServidor(), 0);
}

TEST_F(Impresora, AKnownPrinterGetsEveryJobAndShowsNoBox) {
  cups().CrearCola("Pruebas");
  BoxRecorder cajas;
  carvow::Impresora impresora;
  // The spaces around the name are not part of it: the jobs still reach the queue "Pruebas".
  impresora.Nombre(" Pruebas ");
  impresora.Entregar(dir.write("1.pdf", "%PDF-uno"), dir.path());
  impresora.Entregar(dir.write("2.pdf", "%PDF-dos"), dir.path());
  const auto recibidos = cups().Recibidos(2);
  ASSERT_EQ(recibidos.size(), 2u) << cups().Registro();
  EXPECT_EQ(recibidos[0].bytes, "%PDF-uno");
  EXPECT_EQ(recibidos[1].bytes, "%PDF-dos");
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(Impresora, ARefusedJobIsAFaultNamingPrinterFileAndReasonAndTheFileStays) {
  cups().CrearCola("Pruebas");
  cups().Rechazar("Pruebas", "Sin papel");
  carvow::Impresora impresora;
  impresora.Nombre("Pruebas");
  const std::string fichero = dir.write("20240105_101500_000007_Mod.331.pdf", documento());
  // Entregar throws on a refusal instead of showing a box; the fault is caught here to look at its
  // number and text.
  const auto fallo = thrownFault([&] { impresora.Entregar(fichero, dir.path()); });
  ASSERT_TRUE(fallo.has_value());
  EXPECT_EQ(fallo->number(), rt::kDeviceIO);
  EXPECT_THAT(fallo->description(), HasSubstr("\"Pruebas\""));
  EXPECT_THAT(fallo->description(), HasSubstr("20240105_101500_000007_Mod.331.pdf"));
  EXPECT_THAT(fallo->description(), HasSubstr("not accepting jobs"));
  EXPECT_EQ(quarnel::test::readFile(fichero), documento());
}

// No queue is created, but the server does answer. That makes the name unknown, a different case
// from having no server to ask.
TEST_F(Impresora, ANameTheServerDoesNotKnowKeepsItsJobsAsFilesWithOneBox) {
  const auto cajas = cajasDeDosTrabajos("Oficina", dir);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].title, "Impresora");
  EXPECT_THAT(cajas[0].text, HasSubstr("\"Oficina\" no es un destino"));
  EXPECT_THAT(cajas[0].text, HasSubstr(dir.path()));
  EXPECT_EQ(cups().TrabajosEnServidor(), 0);
}

// ---- Without a server of the test's own ----------------------------------------

TEST(ImpresoraSinServidor, NoSchedulerIsNoDestinationAndSubmittingSaysWhy) {
  // Nothing listens at this path. The socket's name appears in the reason, which tells the user
  // where the server was looked for.
  TempDir dir;
  EntornoCups entorno(dir.file("nadie.sock"));
  const Destino d = ConsultarDestino("Pruebas");
  EXPECT_EQ(d.estado, Destino::Estado::SinServidor);
  EXPECT_THAT(d.motivo, HasSubstr("nadie.sock"));
  const auto motivo = EnviarTrabajo("Pruebas", dir.write("t.pdf", documento()));
  ASSERT_TRUE(motivo.has_value());
  EXPECT_THAT(*motivo, HasSubstr("nadie.sock"));
}

TEST(ImpresoraSinServidor, AServerThatNeverAnswersIsGivenUpOnAfterTheTimeLimit) {
  TempDir dir;
  // A socket that takes connections (the kernel queues them) and is never read.
  const std::string ruta = dir.file("mudo.sock");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // One byte less than the array is copied; the structure starts zeroed, so the path stays
  // terminated even if it is cut.
  std::strncpy(a.sun_path, ruta.c_str(), sizeof a.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // Nobody calls accept: the backlog of 8 has room for the connections of both the query and the
  // sending, which then wait for an answer.
  ASSERT_EQ(::listen(fd, 8), 0);
  EntornoCups entorno(ruta);
  const auto inicio = std::chrono::steady_clock::now();
  const Destino d = ConsultarDestino("Pruebas", std::chrono::milliseconds(300));
  const auto motivo = EnviarTrabajo("Pruebas", dir.write("t.pdf", documento()), std::chrono::milliseconds(300));
  // Bounded, not fast: far below what a hang would take, far above the limits.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));
  ::close(fd);
  // A server that stays silent counts the same as an absent one; the reason tells them apart.
  EXPECT_EQ(d.estado, Destino::Estado::SinServidor);
  EXPECT_THAT(d.motivo, HasSubstr("no contesta"));
  ASSERT_TRUE(motivo.has_value());
  EXPECT_THAT(*motivo, HasSubstr("no contesta"));
}

TEST(ImpresoraSinServidor, NamesNoDestinationCanHaveAreNeverAskedFor) {
  TempDir dir;
  // No server at all: a name that were asked for would be "no server".
  EntornoCups entorno(dir.file("nadie.sock"));
  // Separators, blanks, quotes and the marks ?, # and @ are each tried inside an otherwise plain
  // name. The 128 characters are one more than the 127 CUPS allows, and the last name is empty.
  for (const std::string& nombre :
       std::vector<std::string>{"../admin", "a/b", "a\\b", "dos palabras", "q?x", "a#b", "a'b", "a\"b", "cola@otro",
                                "tab\tx", std::string(128, 'x'), std::string()}) {
    const Destino d = ConsultarDestino(nombre);
    EXPECT_EQ(d.estado, Destino::Estado::Desconocido) << nombre;
    EXPECT_TRUE(EnviarTrabajo(nombre, dir.write("t.pdf", documento())).has_value()) << nombre;
  }
}

TEST(ImpresoraSinServidor, NoPrinterOrPdfKeepsFilesWithOneBoxAndAsksNoServer) {
  TempDir dir;
  EntornoCups entorno(dir.file("nadie.sock"));
  // "PDF" is recognised in any case and with spaces around it, and is treated like an empty name.
  for (const char* nombre : {"", "PDF", " pdf "}) {
    const auto cajas = cajasDeDosTrabajos(nombre, dir);
    ASSERT_EQ(cajas.size(), 1u) << nombre;
    EXPECT_EQ(cajas[0].title, "Impresora");
    // The text differs from the one for a server that cannot be consulted, although nothing
    // listens here either: the name alone decided.
    EXPECT_THAT(cajas[0].text, HasSubstr("no se envía al servidor")) << nombre;
    EXPECT_THAT(cajas[0].text, HasSubstr(dir.path())) << nombre;
  }
}

TEST(ImpresoraSinServidor, NoSchedulerKeepsFilesWithOneBoxSayingWhy) {
  TempDir dir;
  EntornoCups entorno(dir.file("nadie.sock"));
  const auto cajas = cajasDeDosTrabajos("Oficina", dir);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_THAT(cajas[0].text, HasSubstr("No se puede consultar la impresora \"Oficina\""));
  EXPECT_THAT(cajas[0].text, HasSubstr("nadie.sock"));
}

// The box is due once per name, not once per printer object: "Oficina" gives the first, and
// changing to "Otra" makes the second job show another.
TEST(ImpresoraSinServidor, ANewNameIsAskedAboutAnewAndSaidOnceAgain) {
  TempDir dir;
  EntornoCups entorno(dir.file("nadie.sock"));
  BoxRecorder cajas;
  carvow::Impresora impresora;
  impresora.Nombre("Oficina");
  impresora.Entregar(dir.write("1.pdf", "%PDF-uno"), dir.path());
  impresora.Nombre("Otra");
  impresora.Entregar(dir.write("2.pdf", "%PDF-dos"), dir.path());
  ASSERT_EQ(cajas.boxes().size(), 2u);
  EXPECT_THAT(cajas.boxes()[1].text, HasSubstr("\"Otra\""));
}

}  // namespace
