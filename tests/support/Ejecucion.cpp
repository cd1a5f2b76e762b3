/*
 * Starts the program with fork and exec in a folder put together by the constructor, and turns its
 * exit status, standard error and files into values a test can compare. A test first writes the
 * parameter and data files, then calls Ejecutar, or Lanzar and later Esperar when it must act
 * while the program runs. Esperar reaps the child, so it is called once for each pid, and it
 * checks the new PDF jobs, remembered in revisados_. The free functions at the end poll /proc and
 * the journal to tell how far a running program has come.
 */
#include "tests/support/Ejecucion.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "runtime/CodePage.h"
#include "runtime/TextFile.h"
#include "tests/support/Poppler.h"

namespace fs = std::filesystem;

namespace quarnel::test {

std::vector<Entrada> LeerErrores(const std::string& path) {
  std::vector<Entrada> entradas;
  const std::string bytes = readFile(path);
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    std::size_t fin = bytes.find("\r\n", inicio);
    if (fin == std::string::npos) fin = bytes.size();
    const std::string linea = bytes.substr(inicio, fin - inicio);
    // After a last record without a line end this passes the size, which ends the loop.
    inicio = fin + 2;
    Entrada e;
    std::string* campos[] = {&e.numero, &e.codigo, &e.tipo, &e.referencia};
    std::size_t p = 0;
    for (std::string* campo : campos) {
      const std::size_t barra = linea.find('|', p);
      // With fewer than four bars the later fields stay empty and the rest becomes the text: "1|A"
      // gives numero "1" and texto "A".
      if (barra == std::string::npos) break;
      *campo = linea.substr(p, barra - p);
      p = barra + 1;
    }
    e.texto = linea.substr(std::min(p, linea.size()));
    entradas.push_back(e);
  }
  return entradas;
}

// Each pass starts at the line end before a record, so the first record is skipped:
// "E\r\nA\r\nB\r\n" gives "A" and "B".
std::vector<std::string> TrasLaEntradaInicial(const std::string& bytes) {
  std::vector<std::string> registros;
  std::size_t inicio = bytes.find("\r\n");
  while (inicio != std::string::npos && inicio + 2 < bytes.size()) {
    const std::size_t fin = bytes.find("\r\n", inicio + 2);
    registros.push_back(bytes.substr(inicio + 2, fin == std::string::npos ? fin : fin - inicio - 2));
    inicio = fin;
  }
  return registros;
}

std::vector<std::string> Resultado::titulos() const {
  std::vector<std::string> result;
  std::istringstream in(cajas);
  std::string linea;
  while (std::getline(in, linea)) {
    // Only a line that begins with a bracketed title counts, "[Impresora] ..." giving "Impresora";
    // other lines of a box's text are passed over.
    if (linea.size() > 1 && linea[0] == '[') {
      const std::size_t cierre = linea.find(']');
      if (cierre != std::string::npos) result.push_back(linea.substr(1, cierre - 1));
    }
  }
  return result;
}

Ejecucion::Ejecucion() {
  const fs::path build = programPath();
  std::error_code ignored;
  // Entries that match none of the names below are left out. A copy or link that fails throws, so
  // no test goes on with half a folder.
  for (const auto& entrada : fs::directory_iterator(build)) {
    const std::string nombre = entrada.path().filename().string();
    const fs::path destino = fs::path(programa_.path()) / nombre;
    if (nombre == "Quarnel") {
      // A copy, so that the program's own folder is this one.
      fs::copy_file(entrada.path(), destino);
    } else if (nombre.rfind("lib", 0) == 0 && nombre.find(".so") != std::string::npos) {
      // The same files as the build's, so that each library is loaded once.
      fs::create_symlink(entrada.path(), destino);
    } else if (nombre == "_PRN" || nombre == "_OBJ" || nombre == "_WMF" || nombre == "qel.ico") {
      fs::copy(entrada.path(), destino, fs::copy_options::recursive);
    }
  }
}

std::string Ejecucion::Ini(bool internet, const std::vector<std::string>& extra) const {
  std::vector<std::string> lineas = {
      "F_DATOS=" + enDatos("DATOS.TXT"),
      "F_ERRORES=" + enDatos("ERRORES.TXT"),
      std::string("F_INTERNET=") + (internet ? enDatos("ENVIO.ZIP") : ""),
      "IDIOMA=C",
      "TIPO_CARACTERES=ANSI",
      "IMPRESORA=PDF",
      "COP_ADM=1",
      "COP_INT=1",
      "FACTURAS=N",
      "PROG_AYUDA=N",
  };
  for (const std::string& linea : extra) {
    // The key includes its "=", which every extra line must have, so that a name cannot match a
    // longer one that begins alike: "COP_ADM=3" replaces "COP_ADM=1" in place.
    const std::string clave = linea.substr(0, linea.find('=') + 1);
    bool reemplazada = false;
    for (std::string& l : lineas) {
      if (l.rfind(clave, 0) == 0) {
        l = linea;
        reemplazada = true;
      }
    }
    if (!reemplazada) lineas.push_back(linea);
  }
  std::string texto = "[PARAMETROS]\r\n";
  for (const std::string& l : lineas) texto += l + "\r\n";
  return datos_.write("PARAM.INI", texto);
}

void Ejecucion::Datos(const std::string& bytes) const { datos_.write("DATOS.TXT", bytes); }

pid_t Ejecucion::Lanzar(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno) const {
  Arranque arranque;
  arranque.entorno = entorno;
  return Lanzar(argumentos, arranque);
}

pid_t Ejecucion::Lanzar(const std::vector<std::string>& argumentos, const Arranque& arranque) const {
  const std::string programa = arranque.programa.empty() ? enPrograma("Quarnel") : arranque.programa;
  const std::string salidaError = Stderr();
  const std::string carpeta = datos();
  // The pointers lead into strings that stay alive until execv replaces the child; the null marks
  // the end of the list.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programa.c_str()));
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // In the child a failed step ends in _exit(127), which runs none of the test process's exit
  // handlers; the test sees 127 as the exit status.
  if (pid == 0) {
    int entrada = arranque.entrada >= 0 ? arranque.entrada : ::open("/dev/null", O_RDONLY);
    int error = arranque.error >= 0 ? arranque.error : ::open(salidaError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (entrada < 0 || error < 0 || ::chdir(carpeta.c_str()) != 0) ::_exit(127);
    if (!arranque.terminal.empty()) {
      // A session of its own, whose controlling terminal is the pseudo-terminal.
      if (::setsid() < 0) ::_exit(127);
      entrada = ::open(arranque.terminal.c_str(), O_RDWR);
      // Only a session leader without a controlling terminal can take one, so setsid has to come
      // first.
      if (entrada < 0 || ::ioctl(entrada, TIOCSCTTY, 0) != 0) ::_exit(127);
      error = entrada;
      if (arranque.segundoPlano) {
        // Another process group takes the foreground; it ends with the
        // session, at the hang-up the terminal gives its foreground group.
        const pid_t primerPlano = ::fork();
        // Parent and child both set the group, so it exists by the time of tcsetpgrp whichever
        // runs first.
        if (primerPlano == 0) {
          ::setpgid(0, 0);
          for (;;) ::pause();
        }
        ::setpgid(primerPlano, primerPlano);
        ::signal(SIGTTOU, SIG_IGN);
        // SIGTTOU would stop a background process that makes this call. Its default is put back
        // afterwards because an ignored signal stays ignored across execv.
        if (::tcsetpgrp(entrada, primerPlano) != 0) ::_exit(127);
        ::signal(SIGTTOU, SIG_DFL);
      }
    }
    ::dup2(entrada, STDIN_FILENO);
    ::dup2(error, STDOUT_FILENO);
    ::dup2(error, STDERR_FILENO);
    // Closed after the dup2 calls, which would open them again.
    for (int fd : arranque.cerrados) ::close(fd);
    // putenv keeps the pointer itself; the texts of arranque last until execv.
    for (const std::string& variable : arranque.entorno) ::putenv(const_cast<char*>(variable.c_str()));
    // Changed last, once the files and the terminal are open with the tests' own rights. Groups go
    // before the user, since a process that has given up root can no longer change them.
    if (arranque.usuario >= 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(arranque.usuario)) != 0 ||
          ::setuid(static_cast<uid_t>(arranque.usuario)) != 0) {
        ::_exit(127);
      }
    }
    ::execv(programa.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

Resultado Ejecucion::Esperar(pid_t pid) const {
  Resultado r;
  int estado = 0;
  // A signal that interrupts the wait does not end it.
  while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  r.salida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  r.cajas = rt::Utf8ToAnsi(readFile(Stderr()));
  RevisarTrabajos();
  return r;
}

Resultado Ejecucion::Esperar(pid_t pid, std::chrono::milliseconds limite) const {
  const auto fin = std::chrono::steady_clock::now() + limite;
  int estado = 0;
  for (;;) {
    // WNOHANG gives 0 while the program still runs, so the loop goes on to look at the deadline.
    const pid_t hecho = ::waitpid(pid, &estado, WNOHANG);
    if (hecho == pid) break;
    if (hecho < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= fin) {
      ::kill(pid, SIGKILL);
      // The killed child still has to be reaped; its boxes and jobs are gathered as usual and only
      // the exit status is replaced.
      Resultado r = Esperar(pid);
      r.salida = -2;
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Resultado r;
  r.salida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  r.cajas = rt::Utf8ToAnsi(readFile(Stderr()));
  RevisarTrabajos();
  return r;
}

void Ejecucion::RevisarTrabajos() const {
  std::error_code ec;
  const fs::path carpeta = fs::path(programa()) / "_IMPRESION";
  if (!fs::exists(carpeta, ec)) return;
  for (const auto& f : fs::recursive_directory_iterator(carpeta, ec)) {
    const std::string ruta = f.path().string();
    // The insertion is tested last, so that only PDF files are noted, and each path is checked
    // once in the life of this object.
    if (!f.is_regular_file() || f.path().extension() != ".pdf" || !revisados_.insert(ruta).second) continue;
    const Salida qpdf = revisarPdf(ruta);
    EXPECT_EQ(qpdf.codigo, 0) << ruta << ": " << qpdf.texto << qpdf.errores;
    const Salida info = infoPdf(ruta);
    EXPECT_EQ(info.codigo, 0) << ruta;
    EXPECT_EQ(info.errores, "") << ruta;
  }
}

Resultado Ejecucion::Ejecutar(const std::vector<std::string>& argumentos,
                              const std::vector<std::string>& entorno) const {
  return Esperar(Lanzar(argumentos, entorno));
}

bool AtrapaSenal(pid_t pid, int senal) {
  const std::string estado = readFile("/proc/" + std::to_string(pid) + "/status");
  const std::size_t p = estado.find("SigCgt:");
  if (p == std::string::npos) return false;
  const unsigned long long mascara = std::stoull(estado.substr(p + 7), nullptr, 16);
  // Signal n is bit n-1 of the hexadecimal mask: with mask 2, SIGINT (2) is caught and SIGHUP (1)
  // is not.
  return (mascara >> (senal - 1)) & 1u;
}

namespace {

// The condition is tried before the deadline is looked at, so it is tested at least once.
bool Esperar20s(const std::function<bool()>& condicion) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condicion()) {
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace

bool EsperarVentana(const Ejecucion& e, pid_t pid) {
  // The journal is begun with the start entry, once the window is shown.
  const std::string diario = e.enDatos("ERRORES.TXT.parcial");
  // Both handlers must be in place before a test sends these signals, since their default action
  // would simply end the program.
  return Esperar20s([&] { return AtrapaSenal(pid, SIGINT) && AtrapaSenal(pid, SIGHUP) && rt::PathExists(diario); });
}

bool EsperarEsperaDeEntrada(pid_t pid) {
  // The first field of /proc/<pid>/syscall is the number of the call the
  // process is blocked in.
  const std::string ruta = "/proc/" + std::to_string(pid) + "/syscall";
  return Esperar20s([&] {
    const std::string llamada = readFile(ruta);
    // The space after the number keeps out a longer call number that begins with the same digits.
    return llamada.rfind(std::to_string(SYS_ppoll) + " ", 0) == 0;
  });
}

std::string Declaracion300() { return readFile(sourcePath("examples/sample-300.txt")); }

std::vector<std::string> CajasSinFallos(const std::string& programa) {
  std::error_code ec;
  // is_empty sets ec when the folder does not exist, and that counts as nothing printed.
  const bool imprimio = !std::filesystem::is_empty(programa + "/_IMPRESION/PDF", ec) && !ec;
  return imprimio ? std::vector<std::string>{"Impresora"} : std::vector<std::string>{};
}

}  // namespace quarnel::test
