// A print server of the test's own: a private cupsd whose configuration,
// socket, spool, state and logs all live in a temporary folder of the test,
// with a backend "copia" that copies every job it prints into a folder byte
// for byte, with its title and document format beside it.
//
//   class Prueba : public carvow_test::ConServidorCups {};   // starts a cupsd
//   TEST_F(Prueba, Imprime) {                                  // (skips where
//     cups().CrearCola("Pruebas");                             //  none starts)
//     setenv("CUPS_SERVER", cups().socket().c_str(), 1);       // see EntornoCups
//     ...
//     std::vector<carvow_test::TrabajoRecibido> t = cups().Recibidos(1);
//   }
//
// Each object starts its own cupsd, so tests running side by side never share
// a socket or a spool folder. It is stopped (and waited for) when the object
// goes, whatever the test's outcome; it also ends by itself should the test
// process die first, so no cupsd outlives its test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace carvow_test {

// One job the backend printed.
struct TrabajoRecibido {
  int id = 0;
  std::string titulo;  // the job's name
  std::string tipo;    // its document format, as the server handed it to the backend
  std::string bytes;   // the document as the backend received it
};

class ServidorCups {
 public:
  // Starts the cupsd and waits until it takes connections.
  ServidorCups();
  // Stops it and waits for it to end.
  ~ServidorCups();
  ServidorCups(const ServidorCups&) = delete;
  ServidorCups& operator=(const ServidorCups&) = delete;

  // Whether it started; why not when it did not.
  bool iniciado() const { return pid_ > 0; }
  const std::string& motivo() const { return motivo_; }

  // The server's socket: the value for CUPS_SERVER.
  const std::string& socket() const { return socket_; }

  // Makes a raw queue (no driver: jobs reach the backend as they are sent)
  // named `nombre`, enabled and accepting jobs, with lpadmin; with
  // `contrasena` printing on it asks for a user name and password.
  // A failure of lpadmin fails the test.
  void CrearCola(const std::string& nombre, bool contrasena = false) const;
  // Makes the queue refuse new jobs with that reason (cupsreject).
  void Rechazar(const std::string& nombre, const std::string& razon) const;

  // Waits until the backend has printed at least `cuantos` jobs (at most
  // `plazo`), and gives every job it printed, in the server's order.
  std::vector<TrabajoRecibido> Recibidos(std::size_t cuantos,
                                         std::chrono::seconds plazo = std::chrono::seconds(60)) const;
  // How many jobs the server holds in any state (lpstat).
  int TrabajosEnServidor() const;

  // The end of the server's error log, for messages.
  std::string Registro() const;

 private:
  // Runs a command of the CUPS client tools against this server; its
  // output, and its exit status in `salida`.
  std::string Cliente(const std::vector<std::string>& argumentos, int& salida) const;

  quarnel::test::TempDir dir_;
  std::string socket_;
  std::string entregas_;  // where the backend puts the jobs
  std::string motivo_;
  pid_t pid_ = -1;
};

// CUPS_SERVER set to a value for the life of the object (the previous value
// put back afterwards).
class EntornoCups {
 public:
  explicit EntornoCups(const std::string& servidor);
  ~EntornoCups();
  EntornoCups(const EntornoCups&) = delete;
  EntornoCups& operator=(const EntornoCups&) = delete;

 private:
  std::optional<std::string> anterior_;
};

// A test with a print server of its own, pointed at by CUPS_SERVER. Where no
// cupsd can start the test is skipped with the reason; under CI=true it
// fails instead, since CI installs what the server needs.
class ConServidorCups : public ::testing::Test {
 protected:
  void SetUp() override;
  ServidorCups& cups() { return servidor_; }

 private:
  ServidorCups servidor_;
  std::optional<EntornoCups> entorno_;
};

}  // namespace carvow_test
