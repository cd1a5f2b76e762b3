#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booObtenerValoresImpresion(const rt::CollectionRef&, bool) { salida::NoDisponible("Obtener Valores Impresión"); }

bool clsDravon::booObtenerInforAdicExistencias(const rt::CollectionRef&) { salida::NoDisponible("Obtener Información Adicional Existencias"); }

