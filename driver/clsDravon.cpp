#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

clsDravon::clsDravon() = default;
clsDravon::~clsDravon() = default;

void clsDravon::intNumeroDeclaracionProceso(std::int32_t p_intNumeroDeclaracion) {
  intNumeroDeclaracionProceso_ = p_intNumeroDeclaracion;
}

bool clsDravon::booProcesarDeclaracion(const rt::CollectionRef&, const rt::CollectionRef&, const rt::CollectionRef&,
                                       const std::string&, ::clsGestorProgreso&) {
  salida::NoDisponible("Procesar Declaración");
}

std::string clsDravon::strConvertirValorFIC(const std::string&, const std::string&) {
  salida::NoDisponible("Convertir Valor FIC");
}
