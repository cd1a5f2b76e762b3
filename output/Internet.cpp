#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booAcumularDeclaracionInternet(const rt::CollectionRef&, const rt::CollectionRef&) { salida::NoDisponible("Acumular Declaración Internet"); }

bool clsDravon::booValidarModeloEjercicioPeriodoXML(const rt::CollectionRef&, const rt::CollectionRef&, const rt::CollectionRef&) { salida::NoDisponible("Validar Modelo, Ejercicio y Período XML"); }

bool clsDravon::booGenerarFicheroInternet(const std::string&, const rt::CollectionRef&, const rt::CollectionRef&, const rt::CollectionRef&) { salida::NoDisponible("Generar Fichero Internet"); }

bool clsDravon::booImprimirHojaInternet(const std::string&, const rt::CollectionRef&) { salida::NoDisponible("Imprimir Hoja Internet"); }

