#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booObtenerFicheroPDF(const rt::CollectionRef&, bool, bool, ::clsPDF&, const rt::CollectionRef&) { salida::NoDisponible("Obtener Fichero PDF"); }

