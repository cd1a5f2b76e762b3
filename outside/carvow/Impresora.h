// The printer of the print processor: each finished job file is also sent to
// the print server (CUPS, through libcups) when the printer named by
// IMPRESORA is one of its destinations, or stays a file only.
//
//   carvow::Impresora impresora;
//   impresora.Nombre("Oficina");                  // IMPRESORA, Windows-1252
//   impresora.Entregar(fichero, carpeta);         // a refusal raises a fault
//
// The server is the one libcups finds by itself: CUPS_SERVER when it is set,
// else the ServerName of client.conf, else the local scheduler. No call asks
// for a password (a destination that wants one refuses the job, with the
// server's reason) and none waits longer than its time limit for a server
// that does not connect or does not answer, so printing never hangs.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "runtime/Export.h"

namespace carvow {

// What the print server said of a destination's name.
struct Destino {
  enum class Estado {
    Conocido,     // the server has a printer or a class of that name
    Desconocido,  // the server has none (or the name cannot be a destination's)
    SinServidor,  // no server connected or answered
  };
  Estado estado = Estado::SinServidor;
  std::string motivo;  // why it is not known, Windows-1252; "" when known
};

// The longest a call waits for the server to connect, and then for each
// answer (the time runs anew while bytes flow).
inline constexpr std::chrono::milliseconds kPlazoServidor{15000};

// Whether the print server knows the destination `p_strNombre` (UTF-8). A
// name no destination can have (blanks, control characters, / \ ? ' " # @,
// more than 127 bytes) is not asked for.
QUARNEL_API Destino ConsultarDestino(const std::string& p_strNombre,
                                     std::chrono::milliseconds p_plazo = kPlazoServidor);

// Sends the file `p_strFichero` (a path in Windows-1252, as every path
// inside the program) to the destination `p_strNombre` (UTF-8) as one job of
// document format application/pdf, the job and its document named by the
// file's name (in UTF-8, as IPP names are). Returns nothing when the server took the job, else why not
// (Windows-1252): the server's own reason, or why it could not be reached.
QUARNEL_API std::optional<std::string> EnviarTrabajo(const std::string& p_strNombre, const std::string& p_strFichero,
                                                     std::chrono::milliseconds p_plazo = kPlazoServidor);

// The printer of one print processor. The server is asked about the printer
// once, when the first job is handed over; its answer holds for the run.
class QUARNEL_API Impresora {
 public:
  explicit Impresora(std::chrono::milliseconds p_plazo = kPlazoServidor) : plazo_(p_plazo) {}

  // The printer's name as IMPRESORA gives it (Windows-1252); "PDF" and an
  // empty name are no destination. A new name is asked about anew.
  void Nombre(const std::string& p_strImpresora);

  // Hands over a finished job file of the printer's folder `p_strCarpeta`.
  // When the server knows the printer the file is sent to it, and a job the
  // server refuses raises a fault naming the printer, the file and the
  // server's reason (the file stays where it is). Otherwise the job stays a
  // file only, and the first job handed over shows one information box
  // titled "Impresora" naming the printer and the folder its jobs stay in.
  void Entregar(const std::string& p_strFichero, const std::string& p_strCarpeta);

 private:
  std::chrono::milliseconds plazo_;
  std::string nombre_;              // UTF-8, trimmed
  std::optional<Destino> destino_;  // the server's answer, once asked
  bool avisado_ = false;            // the box of a file-only printer was shown
};

}  // namespace carvow
