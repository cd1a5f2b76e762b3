// The classes this library offers for creation by class identity; the entry
// points themselves are in interfaces/PuntosEntrada.cpp.
#include <iterator>

#include "interfaces/ClassIds.h"
#include "interfaces/PuntosEntrada.h"
#include "progress/clsGestorProgreso.h"

const PuntosEntrada::ClaseOfrecida PuntosEntrada::kOfrecidas[] = {
    {ClassIds::kGestorProgreso, "clsGestorProgreso", &PuntosEntrada::Crear<clsGestorProgreso>},
};

const std::size_t PuntosEntrada::kNumOfrecidas = std::size(PuntosEntrada::kOfrecidas);
