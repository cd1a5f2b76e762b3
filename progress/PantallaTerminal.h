// Draws a block of lines on standard error and redraws it in place: each
// drawing moves back to the first line of the previous one and overwrites
// it. Internal to the progress library.
#pragma once

#include <string>
#include <vector>

namespace lumbek {

class PantallaTerminal {
 public:
  // True when standard error is a terminal.
  static bool EsTerminal();
  // Columns of the terminal (80 when it does not say).
  static int Columnas();

  // Draws `lineas` (UTF-8, each shorter than the terminal is wide) in place
  // of the block drawn last.
  void Dibujar(std::vector<std::string> lineas);
  // Removes the block from the terminal; Redibujar puts it back.
  void Borrar();
  void Redibujar();

 private:
  void Escribir(const std::string& bytes);

  std::vector<std::string> lineas_;
  int dibujadas_ = 0;  // lines of the block now on the terminal
};

}  // namespace lumbek
