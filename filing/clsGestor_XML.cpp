// Creation, release and properties of the filing-file writer; the work is in
// Formato.cpp (layout), Seccion.cpp (element lines), SalidaLineas.cpp (line
// output) and Envio.cpp (declarations, envelope, filing file).
#include "filing/clsGestor_XML.h"

#include "filing/Datos_XML.h"
#include "runtime/Component.h"
#include "runtime/System.h"
#include "runtime/Trap.h"

namespace {

// The folder of the file this library was loaded from ("" when unknown).
std::string carpetaDeLaBiblioteca() { return rt::LibraryFolder(reinterpret_cast<const void*>(&carpetaDeLaBiblioteca)); }

}  // namespace

clsGestor_XML::clsGestor_XML() : d_(std::make_unique<Datos>()) {
  d_->strQELNET = carpetaDeLaBiblioteca() + "/QELNET.TXT";
  // The writer exists even when no temporary file can be had; adding a
  // declaration then fails with the boxes of the line output.
  rt::Trap trap("clsGestor_XML", rt::Trap::Box::Silent, rt::Trap::Flag::Keep);
  trap([&] { d_->clsTemporalDeclaraciones = rt::CreateObjectAs<clsTemporal>(ClassIds::kTemporal); });
  trap([&] {
    if (d_->clsTemporalDeclaraciones) {
      d_->strFicheroDeclaraciones = d_->clsTemporalDeclaraciones->strNombreFichero();
    }
  });
}

clsGestor_XML::~clsGestor_XML() = default;

bool clsGestor_XML::booDesarrollo() const { return d_->booDesarrollo; }
void clsGestor_XML::booDesarrollo(bool p_booDesarrollo) { d_->booDesarrollo = p_booDesarrollo; }

std::int32_t clsGestor_XML::lngMaxDeclaraciones() const { return d_->lngMaxDeclaraciones; }
void clsGestor_XML::lngMaxDeclaraciones(std::int32_t p_lngMaxDeclaraciones) {
  d_->lngMaxDeclaraciones = p_lngMaxDeclaraciones;
}

std::int32_t clsGestor_XML::lngMaxTamaño() const { return d_->lngMaxTamaño; }
void clsGestor_XML::lngMaxTamaño(std::int32_t p_lngMaxTamaño) { d_->lngMaxTamaño = p_lngMaxTamaño; }

const std::string& clsGestor_XML::strNomRegistroP() const { return d_->strNomRegistroP; }
void clsGestor_XML::strNomRegistroP(const std::string& p_strNomRegistroP) { d_->strNomRegistroP = p_strNomRegistroP; }

const std::string& clsGestor_XML::strCodigoError() const { return d_->strCodigoError; }
void clsGestor_XML::strCodigoError(const std::string& p_strCodigoError) { d_->strCodigoError = p_strCodigoError; }

const std::string& clsGestor_XML::strQELNET() const { return d_->strQELNET; }
void clsGestor_XML::strQELNET(const std::string& p_strQELNET) { d_->strQELNET = p_strQELNET; }

bool clsGestor_XML::booCargarFormato(const std::string& p_strNF) { return d_->booCargarFormato(p_strNF); }

void clsGestor_XML::AddDeclaracion(const rt::CollectionRef& p_Datos, const rt::CollectionRef& p_colPDF,
                                   bool p_booPresentador) {
  d_->AddDeclaracion(p_Datos, p_colPDF, p_booPresentador);
}

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero, const rt::CollectionRef& p_colDatos,
                                      bool p_booPresentador) {
  return d_->booGenerarFichero(p_strFichero, p_colDatos, p_booPresentador);
}
