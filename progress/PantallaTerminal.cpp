#include "progress/PantallaTerminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace lumbek {

bool PantallaTerminal::EsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

int PantallaTerminal::Columnas() {
  struct winsize ventana {};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ventana) == 0 && ventana.ws_col > 0) {
    return ventana.ws_col;
  }
  return 80;
}

void PantallaTerminal::Dibujar(std::vector<std::string> lineas) {
  lineas_ = std::move(lineas);
  Redibujar();
}

void PantallaTerminal::Redibujar() {
  std::string salida;
  // Back to the start of the block, then every line cleared and rewritten;
  // whatever the terminal shows below the block (an echoed ^C) is cleared.
  if (dibujadas_ > 0) salida += "\x1b[" + std::to_string(dibujadas_) + "F";
  for (const std::string& linea : lineas_) salida += "\r\x1b[2K" + linea + "\n";
  salida += "\x1b[J";
  Escribir(salida);
  dibujadas_ = static_cast<int>(lineas_.size());
}

void PantallaTerminal::Borrar() {
  if (dibujadas_ == 0) return;
  Escribir("\x1b[" + std::to_string(dibujadas_) + "F\x1b[J");
  dibujadas_ = 0;
}

void PantallaTerminal::Escribir(const std::string& bytes) {
  // One write per drawing, so that a drawing is never split by other output.
  std::size_t hecho = 0;
  while (hecho < bytes.size()) {
    const ssize_t n = ::write(STDERR_FILENO, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal went away: nothing more to show
    hecho += static_cast<std::size_t>(n);
  }
}

}  // namespace lumbek
