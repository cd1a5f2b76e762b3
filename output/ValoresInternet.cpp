#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booObtenerValoresInternetXML(const rt::CollectionRef&, const rt::CollectionRef&) { salida::NoDisponible("Obtener Valores Internet XML"); }

