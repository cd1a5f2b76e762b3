// The internet filing-file writer. One instance serves one run: load the
// element layout (booCargarFormato), add every declaration (AddDeclaracion),
// then write the filing file once (booGenerarFichero).
//
// The filing file is a ZIP archive holding one text envelope in the shape of
// XML: a control section with the MD5 digest of the data part, the header
// section, one block per declaration and the declarations' barcode texts.
// Texts are joined as they are: no XML declaration, no encoding, no escaping.
// Every line of the envelope ends with CR LF. docs/filing-file.md describes
// the layout file and the envelope.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsGestor_XML : public rt::Object {
 public:
  clsGestor_XML();
  ~clsGestor_XML() override;

  // Development mode: an element whose data value is missing is written
  // empty without the box "Elemento no tratado:". False at creation.
  bool booDesarrollo() const;
  void booDesarrollo(bool p_booDesarrollo);

  // Most declarations in one filing file (100 at creation); more gives "E1".
  std::int32_t lngMaxDeclaraciones() const;
  void lngMaxDeclaraciones(std::int32_t p_lngMaxDeclaraciones);

  // Most bytes of the compressed filing file (10000 at creation); more gives
  // "E2".
  std::int32_t lngMaxTamaño() const;
  void lngMaxTamaño(std::int32_t p_lngMaxTamaño);

  // Layout section written as the second section of the next declaration
  // added ("RP" at creation); the caller sets it before every AddDeclaracion.
  // Every key beginning "RP" is written under the tag "RP".
  const std::string& strNomRegistroP() const;
  void strNomRegistroP(const std::string& p_strNomRegistroP);

  // "E1" or "E2" after the matching failure of booGenerarFichero; the writer
  // never clears it.
  const std::string& strCodigoError() const;
  void strCodigoError(const std::string& p_strCodigoError);

  // Where every generation copies the uncompressed envelope. At creation the
  // folder of the library file followed by "/QELNET.TXT".
  const std::string& strQELNET() const;
  void strQELNET(const std::string& p_strQELNET);

  // Loads the layout file once. True when the whole file was read without a
  // fault; a section key that comes back after another key is a fault.
  bool booCargarFormato(const std::string& p_strNF);

  // Adds one declaration: writes its block (section "RI" and the section
  // named by strNomRegistroP, both from p_Datos) to the pending-declarations
  // file at once and keeps p_colPDF itself (not a copy) for the data part.
  // With p_booPresentador the declarations are numbered from 0.
  void AddDeclaracion(const rt::CollectionRef& p_Datos, const rt::CollectionRef& p_colPDF,
                      bool p_booPresentador = false);

  // Writes the filing file p_strFichero, with the header section "R0" from
  // p_colDatos, and copies the envelope to strQELNET. True when the file was
  // written completely and within both limits. False when more declarations
  // were added than lngMaxDeclaraciones ("E1", the pending file deleted,
  // nothing written), when the filing file is longer than lngMaxTamaño bytes
  // ("E2", the filing file deleted), and on any other failure, among them any
  // fault opening, writing or closing one of the writer's files since it was
  // created (strCodigoError then stays as it was).
  bool booGenerarFichero(const std::string& p_strFichero, const rt::CollectionRef& p_colDatos,
                         bool p_booPresentador = false);

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
