// The barcode image builder of the external-library manager (Quarnel_Pelrin):
// given a file that holds a barcode data record, it makes PDF417 images of
// the record's bytes as PNG files and names them. "PDF" here means the
// barcode record, not a document format.
//
// Called in this order: intOpcion, intTamano, strFichero, booGenerar, then
// intNumImagenes and varImagen(1..n). The images are PNG files of one bit a
// pixel, one pixel a module, each row of the symbol three pixels high (the
// print processor gives a pixel its size on the page). They live in a per-run folder under the temporary folder (one
// folder per process, made on first use) and outlive the print job that
// shows them; the builder removes the folder and its images when the run
// ends, whatever its end (normal, failed, cancelled, or a fault that ended
// the program): only a process killed outright (SIGKILL) leaves them behind.
// While the builder that made them lives, each image is also kept in memory
// under its file name (runtime/ImageStore.h), where the print processor
// takes it instead of reading the file back.
//
// A record that fits one symbol gives one image. A longer one is cut in two
// pieces at the middle of its bytes (when a half does not fit a symbol, the
// cut moves toward the other end only as far as it must), each in its own
// symbol marked as part 1 or 2 of a Macro PDF417 sequence; a reader joins
// the bytes of image 1 and image 2 in that order. The bytes are encoded as they are
// (no character set conversion, no ECI), so a reader gets them back exactly.
//
// The operations are virtual so that a test can stand a variant of the
// builder in for the real one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

// The most images one record gets.
inline constexpr int kMaxImagenesPDF = 2;

class QUARNEL_API clsPDF : public rt::Object {
 public:
  clsPDF();
  ~clsPDF() override;

  // Error-correction level of the symbols, 0 to 8. A symbol gets at least
  // the level ISO/IEC 15438 recommends for its number of data codewords (2
  // up to 40, 3 up to 160, 4 up to 320, 5 above): this one when it is
  // higher. Any other value asks for no level of its own.
  virtual void intOpcion(std::int16_t p_intOpcion);
  // Data columns of each symbol. PDF417 allows 1 to 30: a larger value gives
  // 30 (the widest symbol), 0 or less lets the encoder choose.
  virtual void intTamano(std::int16_t p_intTamano);
  // Path of the file holding the record's bytes.
  virtual void strFichero(const std::string& p_strFichero);
  // Makes the images; true when at least one was made. At most two images
  // a record: a record that does not fit, an empty or unreadable file and an
  // image that cannot be written give false and no names, after a box titled
  // "Generar Código de Barras" that says why. Never faults.
  virtual bool booGenerar();
  // How many images the last booGenerar made (0 before or after a failure).
  virtual std::int16_t intNumImagenes() const;
  // Full path of image n (1-based); "" out of range.
  virtual std::string varImagen(std::int16_t p_intImagen) const;

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
