#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booImprimirDeclaracion(const rt::CollectionRef&, const std::string&) { salida::NoDisponible("Imprimir Declaración"); }

