#include "driver/clsDravon.h"

#include "output/NoDisponible.h"

bool clsDravon::booCargarEpigrafes310(const rt::CollectionRef&) { salida::NoDisponible("Cargar Epígrafes 310"); }

bool clsDravon::booCargarEpigrafesPDF310(const rt::CollectionRef&) { salida::NoDisponible("Cargar Epígrafes PDF 310"); }

