// The Quarnel program: `Quarnel <parameter file>` runs one batch; without an
// argument there is nothing to do. The exit status is that of Principal::Main.
#include "driver/Principal.h"
#include "runtime/Signals.h"
#include "runtime/System.h"

int main(int argc, char** argv) {
  // Before any file is opened: a closed standard descriptor would otherwise
  // be taken by the next file (the lock, say), which would get the boxes.
  rt::OpenClosedStandardDescriptors();
  // A host that stops reading the boxes does not end the run.
  rt::IgnoreBrokenPipes();
  // From the first moment a signal asking to stop is a request the run takes
  // at its first point of input (once the progress window is up), so that a
  // run stopped during start-up still ends its own way: no temporary file
  // left behind, its error file written or not begun. A wait for input that
  // never comes ends at a request to end.
  rt::InstallStopHandlers();
  Principal::LineaOrdenes(argc, argv);
  return Principal::Main();
}
