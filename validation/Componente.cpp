// The classes this library offers for creation by class identity; the entry
// points themselves are in interfaces/PuntosEntrada.cpp.
#include <iterator>

#include "interfaces/ClassIds.h"
#include "interfaces/PuntosEntrada.h"
#include "validation/General.h"
#include "validation/clsColPropiedades.h"
#include "validation/clsColeccion.h"
#include "validation/clsFicheroTemporal.h"
#include "validation/clsFicheroUnico.h"
#include "validation/clsTextoIdioma.h"
#include "validation/clsValBanco.h"
#include "validation/clsValFecha.h"
#include "validation/clsValNIF.h"
#include "validation/clsValNumFijo.h"
#include "validation/clsValNumero.h"

// Ties each class identity to a class name and to the Crear instantiation that builds that class.
// The three columns of a row must name the same class: the compiler can't notice an identity
// paired with the wrong creator, and a client would then get an object of another class. Offering
// a further class takes its header above and a row here.
const PuntosEntrada::ClaseOfrecida PuntosEntrada::kOfrecidas[] = {
    {ClassIds::kValNIF, "clsValNIF", &PuntosEntrada::Crear<clsValNIF>},
    {ClassIds::kValBanco, "clsValBanco", &PuntosEntrada::Crear<clsValBanco>},
    {ClassIds::kValNumFijo, "clsValNumFijo", &PuntosEntrada::Crear<clsValNumFijo>},
    {ClassIds::kValNumero, "clsValNumero", &PuntosEntrada::Crear<clsValNumero>},
    {ClassIds::kValFecha, "clsValFecha", &PuntosEntrada::Crear<clsValFecha>},
    {ClassIds::kColeccion, "clsColeccion", &PuntosEntrada::Crear<clsColeccion>},
    {ClassIds::kTextoIdioma, "clsTextoIdioma", &PuntosEntrada::Crear<clsTextoIdioma>},
    {ClassIds::kColPropiedades, "clsColPropiedades", &PuntosEntrada::Crear<clsColPropiedades>},
    {ClassIds::kFicheroTemporal, "clsFicheroTemporal", &PuntosEntrada::Crear<clsFicheroTemporal>},
    {ClassIds::kFicheroUnico, "clsFicheroUnico", &PuntosEntrada::Crear<clsFicheroUnico>},
    {ClassIds::kGeneral, "General", &PuntosEntrada::Crear<General>},
};

// Has to follow the table, whose bound is deduced from its rows; the eleven above give 11, and a
// new row is counted without a change here.
const std::size_t PuntosEntrada::kNumOfrecidas = std::size(PuntosEntrada::kOfrecidas);
