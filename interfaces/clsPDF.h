// The barcode image builder of the external-library manager (Quarnel_Pelrin):
// given a file that holds a barcode data record, it makes PDF417 images of
// the record's bytes as PNG files and names them. "PDF" here means the
// barcode record, not a document format.
//
// Called in this order: intOpcion, intTamano, strFichero, booGenerar, then
// intNumImagenes and varImagen(1..n). The images live in a per-run folder
// under the temporary folder and outlive the print job that shows them.
//
// The operations are virtual so that a test can stand a variant of the
// builder in for the real one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

// Class identity under which the library registers the class.
inline constexpr char kClsidPDF[] = "8A3F1D52-7C4B-4E0A-B1D9-2E6F5A7C9B10";

class QUARNEL_API clsPDF : public rt::Object {
 public:
  clsPDF();
  ~clsPDF() override;

  // Option of the symbol (error-correction level of the PDF417 symbols).
  virtual void intOpcion(std::int16_t p_intOpcion);
  // Data columns of each symbol.
  virtual void intTamano(std::int16_t p_intTamano);
  // Path of the file holding the record's bytes.
  virtual void strFichero(const std::string& p_strFichero);
  // Makes the images; true when at least one was made. At most two images
  // a record: a record that does not fit gives false and no names.
  virtual bool booGenerar();
  // How many images the last booGenerar made (0 before or after a failure).
  virtual std::int16_t intNumImagenes() const;
  // Full path of image n (1-based); "" out of range.
  virtual std::string varImagen(std::int16_t p_intImagen) const;

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
