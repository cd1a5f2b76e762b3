// The print server through libcups: one connection per call, bounded in time,
// that never asks for a password.
#include "outside/carvow/Impresora.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/System.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"

namespace carvow {

namespace {

// Answers every request for a password with none: an unattended run has no
// one to ask, and libcups would otherwise ask on the terminal.
const char* sinContrasena(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// Whether a destination of the print server can have this name: the server
// refuses names with blanks, control characters, / \ ? ' " #, cuts them at
// "@" and keeps at most 127 bytes. Any other name is never put in a request,
// so that it cannot address another resource of the server.
bool nombreDeDestino(const std::string& p_strNombre) {
  if (p_strNombre.empty() || p_strNombre.size() > 127) return false;
  for (const char c : p_strNombre) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 127 || std::strchr("/\\?'\"#@", c) != nullptr) return false;
  }
  return true;
}

// The server libcups names, for messages ("/run/cups/cups.sock", "host:631").
std::string servidor() {
  const std::string s = rt::Utf8ToAnsi(cupsServer());
  return s.empty() || s[0] == '/' ? s : s + ":" + std::to_string(ippPort());
}

// One connection to the print server. Connecting, and then waiting for each
// answer, take at most the time limit; a server that lets it pass ends the
// request as failed.
class Conexion {
 public:
  explicit Conexion(std::chrono::milliseconds p_plazo) {
    cupsSetPasswordCB2(sinContrasena, nullptr);
    const int ms = static_cast<int>(p_plazo.count());
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);  // unconnected
    if (http_ == nullptr) {
      fallo_ = "no se encuentra el servidor de impresión " + servidor();
      return;
    }
    if (httpReconnect2(http_, ms, nullptr) != 0) {
      // libcups keeps no reason of its own (it says "Host is down" for a
      // socket that is not there as for a refused port).
      fallo_ = "no se puede conectar con el servidor de impresión " + servidor();
      httpClose(http_);
      http_ = nullptr;
      return;
    }
    httpSetTimeout(http_, ms / 1000.0, &Conexion::vencido, this);
  }
  ~Conexion() {
    if (http_ != nullptr) httpClose(http_);
  }
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  http_t* http() const { return http_; }
  // Why there is no connection ("" when there is one).
  const std::string& fallo() const { return fallo_; }

  // Why the last request failed: the server's message, or that it did not
  // answer in time.
  std::string motivo() const {
    if (vencido_) return "el servidor de impresión " + servidor() + " no contesta";
    const char* texto = cupsLastErrorString();
    const std::string m = texto != nullptr ? rt::Utf8ToAnsi(texto) : "";
    // libcups reports a broken connection (or a file it cannot read) as an
    // internal error whose text may be a stale "Success".
    if (cupsLastError() == IPP_STATUS_ERROR_INTERNAL) {
      const int e = http_ != nullptr ? httpError(http_) : 0;
      const std::string detalle = e != 0 ? std::string(rt::SystemErrorText(e)) : m == "Success" ? std::string() : m;
      return "error de comunicación con el servidor de impresión " + servidor() +
             (detalle.empty() ? "" : ": " + detalle);
    }
    return m.empty() ? std::string(ippErrorString(cupsLastError())) : m;
  }

 private:
  // The wait for an answer passed the time limit: libcups gives up.
  static int vencido(http_t*, void* p_datos) {
    static_cast<Conexion*>(p_datos)->vencido_ = true;
    return 0;
  }

  http_t* http_ = nullptr;
  std::string fallo_;
  bool vencido_ = false;
};

// The resource of the server a request about a destination goes to.
std::string recurso(const std::string& p_strNombre) { return "/printers/" + p_strNombre; }

// A request about a destination, from the user the program runs as.
ipp_t* peticion(ipp_op_t p_op, const std::string& p_strNombre) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   p_strNombre.c_str());
  ipp_t* p = ippNewRequest(p_op);
  ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return p;
}

bool correcta() { return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// A reason as part of a sentence: without the full stop it may end with.
std::string sinPunto(std::string p_strMotivo) {
  while (!p_strMotivo.empty() && (p_strMotivo.back() == '.' || p_strMotivo.back() == ' ')) p_strMotivo.pop_back();
  return p_strMotivo;
}

}  // namespace

Destino ConsultarDestino(const std::string& p_strNombre, std::chrono::milliseconds p_plazo) {
  if (!nombreDeDestino(p_strNombre))
    return {Destino::Estado::Desconocido, "ningún destino del servidor de impresión puede llamarse así"};
  Conexion c(p_plazo);
  if (c.http() == nullptr) return {Destino::Estado::SinServidor, c.fallo()};
  ipp_t* p = peticion(IPP_OP_GET_PRINTER_ATTRIBUTES, p_strNombre);
  ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ippDelete(cupsDoRequest(c.http(), p, recurso(p_strNombre).c_str()));
  if (correcta()) return {Destino::Estado::Conocido, ""};
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return {Destino::Estado::Desconocido, c.motivo()};
  return {Destino::Estado::SinServidor, c.motivo()};
}

std::optional<std::string> EnviarTrabajo(const std::string& p_strNombre, const std::string& p_strFichero,
                                         std::chrono::milliseconds p_plazo) {
  if (!nombreDeDestino(p_strNombre)) return "ningún destino del servidor de impresión puede llamarse así";
  Conexion c(p_plazo);
  if (c.http() == nullptr) return c.fallo();
  // IPP names are UTF-8, as the system's are.
  const std::string nombre = rt::SystemPath(rt::FileName(p_strFichero));
  ipp_t* p = peticion(IPP_OP_PRINT_JOB, p_strNombre);
  ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, nombre.c_str());
  ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, nombre.c_str());
  ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
  ippDelete(cupsDoFileRequest(c.http(), p, recurso(p_strNombre).c_str(), rt::SystemPath(p_strFichero).c_str()));
  if (correcta()) return std::nullopt;
  return c.motivo();
}

void Impresora::Nombre(const std::string& p_strImpresora) {
  nombre_ = rt::AnsiToUtf8(rt::TrimBlanks(p_strImpresora));
  destino_.reset();
  avisado_ = false;
}

void Impresora::Entregar(const std::string& p_strFichero, const std::string& p_strCarpeta) {
  const bool sinImpresora = nombre_.empty() || rt::EqualsNoCase(nombre_, "PDF");
  if (!destino_)
    destino_ = sinImpresora ? Destino{Destino::Estado::Desconocido, ""} : ConsultarDestino(nombre_, plazo_);
  const std::string impresora = rt::Utf8ToAnsi(nombre_.empty() ? std::string("PDF") : nombre_);

  if (destino_->estado == Destino::Estado::Conocido) {
    const std::optional<std::string> motivo = EnviarTrabajo(nombre_, p_strFichero, plazo_);
    if (motivo)
      rt::raise(rt::kDeviceIO, "La impresora \"" + impresora + "\" no ha aceptado el trabajo " +
                                   rt::FileName(p_strFichero) + ": " + sinPunto(*motivo) + ". El trabajo queda en " +
                                   p_strCarpeta);
    return;
  }

  // A printer that is no destination of the server: its jobs stay files,
  // which the run says once.
  if (avisado_) return;
  avisado_ = true;
  const std::string& carpeta = p_strCarpeta;
  std::string texto;
  if (sinImpresora)
    texto = "La impresora \"" + impresora + "\" no se envía al servidor de impresión";
  else if (destino_->estado == Destino::Estado::Desconocido)
    texto = "La impresora \"" + impresora + "\" no es un destino del servidor de impresión (CUPS)";
  else
    texto = "No se puede consultar la impresora \"" + impresora +
            "\" al servidor de impresión (CUPS): " + sinPunto(destino_->motivo);
  rt::MsgBox(texto + ". Sus trabajos quedan como ficheros PDF en " + carpeta, "Impresora", rt::MsgIcon::Information);
}

}  // namespace carvow
