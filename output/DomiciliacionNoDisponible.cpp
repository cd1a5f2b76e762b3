// Stand-ins for the bank-account helpers of the barcode values while they
// are not built: each fails honestly, so that a declaration that needs them
// is not filed. Remove this file (and its line in CMakeLists.txt) when
// ValoresPDF.cpp defines them.
#include "driver/clsDravon.h"
#include "output/NoDisponible.h"

bool clsDravon::booDatosDomiciliacion(const rt::CollectionRef&, std::array<std::string, 4>&) {
  salida::NoDisponible("booDatosDomiciliacion");
}

bool clsDravon::booFormatearDatosDomiciliacion(const rt::CollectionRef&, const std::array<std::string, 4>&) {
  salida::NoDisponible("booFormatearDatosDomiciliacion");
}

bool clsDravon::booVaciarDatosDomiciliacion(const rt::CollectionRef&) {
  salida::NoDisponible("booVaciarDatosDomiciliacion");
}
