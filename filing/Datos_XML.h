// Inside of the filing-file writer: its state and the operations its public
// members are built from. Private to the library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filing/clsGestor_XML.h"
#include "interfaces/clsTemporal.h"
#include "runtime/Collection.h"
#include "runtime/Date.h"
#include "runtime/TextFile.h"

// One of the writer's files, opened for appending.
struct FicheroXML {
  std::string ruta;
  std::unique_ptr<rt::TextWriter> escritor;  // null while closed
};

struct __attribute__((visibility("hidden"))) clsGestor_XML::Datos {
  // Public properties.
  bool booDesarrollo = false;
  std::int32_t lngMaxDeclaraciones = 100;
  std::int32_t lngMaxTamaño = 10000;
  std::string strNomRegistroP = "RP";
  std::string strCodigoError;
  std::string strQELNET;

  // The layout: sections (collections of clsCampo_XML) keyed by section key.
  rt::CollectionRef colFormatos = rt::Collection::create();
  // The barcode collection of every declaration added, in the order added.
  rt::CollectionRef colDeclaracionesXML = rt::Collection::create();
  std::shared_ptr<clsTemporal> clsTemporalDeclaraciones;
  std::string strFicheroDeclaraciones;
  // Set by any fault opening, writing or closing one of the writer's files;
  // never cleared, so a filing with missing lines is never reported written.
  bool booFalloFichero = false;

  // Layout loading.
  bool booCargarFormato(const std::string& p_strNF);
  bool DescomponerRegistro(const std::string& linea, std::vector<std::string>& partes, const std::string& separador,
                           int cuenta);
  void AgregarElementoFormato(const rt::CollectionRef& seccion, const std::vector<std::string>& partes);

  // Element lines and sections. `momento` is the clock reading that "FCREAC"
  // and "HCREAC" show; `hash` the digest for "HASH" (none: empty).
  bool booGenerarSeccion(const std::string& clave, const rt::CollectionRef& datos, std::vector<std::string>& lineas,
                         bool formaSimple, const rt::Date& momento, const std::optional<std::string>& hash);
  bool booObtenerValorDato(const rt::CollectionRef& datos, std::int32_t contador, std::string& valor);
  std::string strFormarLineaXML(const std::string& nombre, const std::string& valor,
                                std::optional<bool> imprimible = std::nullopt,
                                std::optional<bool> tratable = std::nullopt);
  void EscribirSeccion(const std::string& clave, FicheroXML& fichero, const rt::CollectionRef& datos, bool formaSimple,
                       const rt::Date& momento, const std::optional<std::string>& hash = std::nullopt);

  // Line output.
  void AbrirFichero(const std::string& ruta, FicheroXML& fichero);
  void EscribirLinea(FicheroXML& fichero, const std::string& texto, bool finDeLinea);
  void CerrarFichero(FicheroXML& fichero);

  // Declarations, envelope and filing file.
  void AddDeclaracion(const rt::CollectionRef& p_Datos, const rt::CollectionRef& p_colPDF, bool p_booPresentador);
  bool booGenerarFichero(const std::string& p_strFichero, const rt::CollectionRef& p_colDatos, bool p_booPresentador);
  bool booConcatenarFicheros(const std::string& destino, const std::string& origen);
  bool booCrearFichero(const std::string& datos, const std::string& p_strFichero, const rt::Date& momento);
  void CopiarFichero(const std::string& origen, const std::string& destino);
};

std::string strEtiquetaApertura(const std::string& nombre);
std::string strEtiquetaCierre(const std::string& nombre);
