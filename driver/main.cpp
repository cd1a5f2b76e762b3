// The Quarnel program: `Quarnel <parameter file>` runs one batch; without an
// argument there is nothing to do. The exit status is that of Principal::Main.
#include "driver/Principal.h"
#include "runtime/System.h"

int main(int argc, char** argv) {
  // Before any file is opened: a closed standard descriptor would otherwise
  // be taken by the next file (the lock, say), which would get the boxes.
  rt::OpenClosedStandardDescriptors();
  // A host that stops reading the boxes does not end the run.
  rt::IgnoreBrokenPipes();
  Principal::LineaOrdenes(argc, argv);
  return Principal::Main();
}
