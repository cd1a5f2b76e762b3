// The Quarnel program: `Quarnel <parameter file>` runs one batch; without an
// argument there is nothing to do. The exit status is that of Principal::Main.
#include "driver/Principal.h"

int main(int argc, char** argv) {
  Principal::LineaOrdenes(argc, argv);
  return Principal::Main();
}
