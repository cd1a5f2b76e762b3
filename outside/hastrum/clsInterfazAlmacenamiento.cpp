/*
 * Keeps two file names, set independently and in either order; a later call to a setter replaces
 * its earlier name.
 */
#include "interfaces/clsInterfazAlmacenamiento.h"

clsInterfazAlmacenamiento::clsInterfazAlmacenamiento() = default;
clsInterfazAlmacenamiento::~clsInterfazAlmacenamiento() = default;

void clsInterfazAlmacenamiento::strFicheroObjetos(const std::string& p_strFichero) { ficheroObjetos_ = p_strFichero; }

void clsInterfazAlmacenamiento::strFicheroPropiedades(const std::string& p_strFichero) {
  // An empty name is stored like any other.
  ficheroPropiedades_ = p_strFichero;
}
