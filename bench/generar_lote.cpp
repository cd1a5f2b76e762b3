// quarnel_generar_lote N [MODEL [first]] > DATOS.TXT: writes a data file of
// N valid returns (all seven models in turn, or only MODEL; with "first"
// made from its first example return only, as one filing file needs), each
// with a tax identifier and a reference of its own (bench/Lote.h).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/Lote.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s N [MODEL [first]]\n", argv[0]);
    return 2;
  }
  const long n = std::strtol(argv[1], nullptr, 10);
  const std::string datos = bench::Lote(bench::Plantillas(QUARNEL_SOURCE_DIR), n, argc > 2 ? argv[2] : "",
                                        argc > 3 && std::string(argv[3]) == "first");
  std::cout.write(datos.data(), static_cast<std::streamsize>(datos.size()));
  return std::cout ? 0 : 1;
}
