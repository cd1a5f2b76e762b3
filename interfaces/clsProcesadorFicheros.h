// The file-layout processor of the library Quarnel_Dunmere: it loads the
// record layouts of a fixed-width text file from a layout file (the data
// file's F_ENT.TXT, the barcode records' F_PDF.TXT and F_PDF_S.TXT) and works
// on single lines of such a file: the value of a field, the check of a line
// against its record's layout, the object entries of a record and the values
// of its fields in layout order.
//
// A line's record is chosen by its record type, the text at the key position
// that the layout names (CLAVE); docs/data-file.md describes the layout file
// and the data file's records. Field values come back as the line holds them,
// with the trailing blanks (the fill of a fixed-width field) removed.
//
// No member faults on any line, however short or broken; a missing collection
// (an empty reference) is fault 424. Loading fails with a message box naming
// the layout file and the line at fault, and keeps the layout loaded before.
//
// The operations are virtual so that a test can stand a variant of the
// processor in for the real one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/ClassIds.h"
#include "runtime/Collection.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

namespace dunmere {
class Formato;
}

class QUARNEL_API clsProcesadorFicheros : public rt::Object {
 public:
  clsProcesadorFicheros();
  ~clsProcesadorFicheros() override;

  // Loads the layouts of the layout file at that full path. False when the
  // file cannot be read or a line of it is not sound: a box (exclamation,
  // titled "Cargar Formato") names the file and the line, strUltimoError
  // keeps that text, and the layouts loaded before stay in force.
  virtual bool booCargarFormato(const std::string& p_strFichero);

  // The value of a field of a line. The record is p_strTipoRegistro when
  // given, otherwise the one the line's record type names. The field is
  // p_strCampo (letter case does not count); when p_strCampo is empty,
  // p_intCampo gives the field's 1-based number in layout order. The key
  // field (TIPO_REG in the data file) is found in every line, of a known
  // record type or not. Characters the line lacks are missing from the
  // value: a field past the end of the line gives "". When there is no such
  // record or field the result is "" and p_strError describes why; otherwise
  // p_strError is emptied.
  virtual std::string strExtraerValorCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                           const std::string& p_strTipoRegistro, std::int16_t p_intCampo,
                                           std::string& p_strError);

  // Checks a line against its record's layout: the record type must be known,
  // the line no longer than the record, and every field present and sound for
  // its kind (digits, amount, flag), its admitted values and its required
  // mark. True when nothing is wrong; otherwise false, with one text per
  // fault appended to p_colErrores: first the record's own fault, then one
  // per broken field in layout order, each naming record, field, position
  // and length.
  virtual bool booComprobarFormato(const std::string& p_strRegistro, const rt::CollectionRef& p_colErrores);

  // Appends the object entries of a line: for every field that the layout
  // maps to an object property, in layout order, a collection with the texts
  // "OBJETO", "PROPIEDAD" and "VALOR" (the field's value). False, nothing
  // appended, when the record type is unknown.
  virtual bool booObtenerValoresRegistro(const std::string& p_strRegistro, const rt::CollectionRef& p_colValores);

  // Appends the values of all fields of a line, in layout order, each under
  // its field name as key (without a key when p_colCampos already holds
  // that key). False, nothing appended, when the record type is unknown.
  virtual bool booDescomponerRegistro(const std::string& p_strRegistro, const rt::CollectionRef& p_colCampos);

  // The text of record p_strNombreRegistro built from the values of p_MAC_FIC
  // (the file-form values keyed "OBJETO.PROPIEDAD" and the box table
  // "TABLA_PARTIDAS" of rows keyed "K_" & box number): every field of the
  // record in layout order, filled to its length by its kind (text left and
  // blank-filled; digits right and zero-filled, an amount without its
  // decimal point; "-" first for a negative amount; a flag "X" or blank).
  // The fields of an object p_MAC_FIC holds no value of at all (another
  // model's own object) are empty: blanks or zeros.
  // Unlike the line operations it raises a fault (5) rather than give a cut
  // or empty record: for an unknown record, a value the layout names that
  // p_MAC_FIC lacks, and a value that does not fit its field (too long, not
  // a number, not an admitted value, missing when required); the text names
  // the layout file, the record and the field. docs/barcode-record.md
  // describes the barcode records built this way.
  virtual std::string strGenerarRegistro(const std::string& p_strNombreRegistro, const rt::CollectionRef& p_MAC_FIC);

  // The full path of the layout file in force ("" before a load succeeded).
  virtual std::string strFichero() const;
  // The text of the last failed load ("" when the last load succeeded).
  virtual std::string strUltimoError() const;

 private:
  std::unique_ptr<dunmere::Formato> formato_;
  std::string fichero_;
  std::string ultimoError_;
};
