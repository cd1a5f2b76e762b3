#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booObtenerValoresPDF(const rt::CollectionRef&, bool, bool) { salida::NoDisponible("Obtener Valores PDF"); }

std::string clsDravon::strTablaFacturasEmitidasPDF(const rt::CollectionRef&) { salida::NoDisponible("Tabla Facturas Emitidas PDF"); }

std::string clsDravon::strTablaFacturasRecibidasPDF(const rt::CollectionRef&) { salida::NoDisponible("Tabla Facturas Recibidas PDF"); }

bool clsDravon::booAIngresar(const rt::CollectionRef&) { salida::NoDisponible("A Ingresar"); }

