// Running the real Quarnel program in a program folder of its own: the
// executable copied (so that its folder is the program folder), the
// component libraries linked to the build's, the installation copied so a
// test can break it. A data folder holds the host's files: the parameter
// file, the data file, the error file.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace quarnel::test {

// One record of an error file.
struct Entrada {
  std::string numero, codigo, tipo, referencia, texto;
};
// The records of an error file, split at the first four "|".
std::vector<Entrada> LeerErrores(const std::string& path);
// The records of an error file's bytes after its start entry (which holds
// the time of the run), each without its line end.
std::vector<std::string> TrasLaEntradaInicial(const std::string& bytes);

struct Resultado {
  int salida = -1;    // exit status; -1 when ended by a signal, -2 when it had to be killed
  std::string cajas;  // what the program wrote on standard error (the boxes), in Windows-1252
  // The titles of the boxes, in order ("[title] text" lines).
  std::vector<std::string> titulos() const;
};

// How Lanzar starts the program, beyond its arguments.
struct Arranque {
  std::vector<std::string> entorno;  // "NAME=value" texts added to the environment
  int entrada = -1;                  // the descriptor given as standard input; -1: /dev/null
  int error = -1;                    // the descriptor given as standard output and error; -1: the file Esperar reads
  std::vector<int> cerrados;         // standard descriptors closed when the program starts
  // A pseudo-terminal (its path) made the program's controlling terminal and
  // given as standard input and error, the program in its foreground; with
  // `segundoPlano`, another process group holds the foreground, as for a job
  // started in the background with "&".
  std::string terminal;
  bool segundoPlano = false;
  int usuario = -1;  // runs as this user and group id (the tests run as root)
  // The executable to start, as the system names it (UTF-8): a test that
  // renames the program folder; "" for the program folder's.
  std::string programa;
};

class Ejecucion {
 public:
  Ejecucion();

  // The program folder and the data folder.
  const std::string& programa() const { return programa_.path(); }
  const std::string& datos() const { return datos_.path(); }
  std::string enPrograma(const std::string& name) const { return programa_.file(name); }
  std::string enDatos(const std::string& name) const { return datos_.file(name); }

  // A parameter file of paper mode (internet mode with `internet`) naming
  // DATOS.TXT and ERRORES.TXT of the data folder; `extra` lines are added to
  // (and override) [PARAMETROS]. Returns its path.
  std::string Ini(bool internet = false, const std::vector<std::string>& extra = {}) const;
  // Writes a file of the data folder; gives its path.
  std::string Escribir(const std::string& name, const std::string& bytes) const { return datos_.write(name, bytes); }
  // Writes the data file DATOS.TXT.
  void Datos(const std::string& bytes) const;

  // Runs the program with these arguments in the data folder, standard input
  // from /dev/null, and waits for it. Every print job the run left is then
  // checked: it passes qpdf's check and opens in poppler without a word,
  // else the test fails.
  Resultado Ejecutar(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno = {}) const;
  // Starts it and returns at once; Esperar collects it. `entorno` holds
  // "NAME=value" texts added to the environment.
  pid_t Lanzar(const std::vector<std::string>& argumentos, const std::vector<std::string>& entorno = {}) const;
  pid_t Lanzar(const std::vector<std::string>& argumentos, const Arranque& arranque) const;
  Resultado Esperar(pid_t pid) const;
  // Esperar that gives up after `limite`: the program is killed (SIGKILL) and
  // the result's exit status is -2.
  Resultado Esperar(pid_t pid, std::chrono::milliseconds limite) const;

 private:
  std::string Stderr() const { return datos_.file("stderr.txt"); }
  // Checks the job files not checked yet.
  void RevisarTrabajos() const;
  mutable std::set<std::string> revisados_;

  TempDir programa_;
  TempDir datos_;
};

// True when process `pid` has a handler of its own for signal `senal`.
bool AtrapaSenal(pid_t pid, int senal);
// Waits (up to 20 seconds) until the run `pid` of `e` (its error file
// ERRORES.TXT of the data folder, as Ini() names it) has shown its progress
// window and begun its error journal, just before it opens the data file:
// past start-up, holding the program folder's lock. False when it never did.
bool EsperarVentana(const Ejecucion& e, pid_t pid);
// Waits (up to 20 seconds) until process `pid` is blocked waiting for input
// (in ppoll). False when it never was.
bool EsperarEsperaDeEntrada(pid_t pid);

// One return of model 300, as the host writes it (examples/sample-300.txt).
std::string Declaracion300();

// The boxes of a run in the program folder `programa` that met no fault,
// on the printer "PDF": one, titled "Impresora", saying that the printer
// keeps its jobs as files, when the run printed anything; else none.
std::vector<std::string> CajasSinFallos(const std::string& programa);

}  // namespace quarnel::test
