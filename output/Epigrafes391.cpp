#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booCargarEpigrafes391(const rt::CollectionRef&) { salida::NoDisponible("Cargar Epígrafes 391"); }

bool clsDravon::booCargarEpigrafesPDF391(const rt::CollectionRef&) { salida::NoDisponible("Cargar Epígrafes PDF 391"); }

