// The classes this library offers for creation by class identity; the entry
// points themselves are in interfaces/PuntosEntrada.cpp.
#include <iterator>

#include "filing/clsCampo_XML.h"
#include "filing/clsGestor_XML.h"
#include "interfaces/ClassIds.h"
#include "interfaces/PuntosEntrada.h"

const PuntosEntrada::ClaseOfrecida PuntosEntrada::kOfrecidas[] = {
    {ClassIds::kGestor_XML, "clsGestor_XML", &PuntosEntrada::Crear<clsGestor_XML>},
    {ClassIds::kCampo_XML, "clsCampo_XML", &PuntosEntrada::Crear<clsCampo_XML>},
};

const std::size_t PuntosEntrada::kNumOfrecidas = std::size(PuntosEntrada::kOfrecidas);
