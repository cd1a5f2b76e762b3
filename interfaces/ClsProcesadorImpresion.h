// The print processor of the print-processor library (Quarnel_Carvow): loads
// the form definitions (DEF_IMP.TXT) and prints forms filled with print
// values (keyed "K_" & property code) and listings. Each print job (the
// forms from the first Imprimir or ImprimirListado up to FinImpresion)
// becomes one PDF file in the folder _IMPRESION/<printer> of the program
// folder, <printer> being the value given to strImpresora ("PDF" when
// empty), named YYYYMMDD_HHMMSS_NNNNNN_<title>.pdf: date and time of the
// job's end, the number of the declaration it prints (lngNumeroDeclaracion,
// at least six digits, 000000 for the run's own sheets) and the title of its
// first form, so that the names sort in print order. When the printer is a
// destination of the print server (CUPS), each finished file is also sent
// to it; otherwise the jobs stay files, which the first job of the run says
// in a box.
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

class QUARNEL_API ClsProcesadorImpresion : public rt::Object {
 public:
  ClsProcesadorImpresion();
  ~ClsProcesadorImpresion() override;

  // Loads the form definitions from that full path. False, after a box
  // naming the file and the line at fault, when the file cannot be read or a
  // line is not sound; the forms loaded before stay in force.
  virtual bool booCargarDefinicion(const std::string& p_strFichero);
  // The printer: the folder below _IMPRESION that receives the jobs.
  virtual void strImpresora(const std::string& p_strImpresora);
  // Full path of the picture folder (_WMF).
  virtual void strRutaWMF(const std::string& p_strRutaWMF);
  // Prepares printing (output folder); true when it is ready.
  virtual bool booInicializar();
  // The number in the run of the declaration whose jobs are printed next (0,
  // the initial value, for the run's own sheets); it names the job files.
  virtual void lngNumeroDeclaracion(std::int32_t p_lngNumeroDeclaracion);
  // Prints one form filled with the print values, as part of the current job.
  virtual void Imprimir(const rt::CollectionRef& p_colValores, const std::string& p_strFormulario,
                        const std::string& p_strTitulo);
  // Prints a listing of the rows (each a collection of print values) on the
  // form, p_intFilas rows a page, with the print values for the page frame.
  virtual void ImprimirListado(const rt::CollectionRef& p_colValores, const rt::CollectionRef& p_colFilas,
                               const std::string& p_strFormulario, std::int16_t p_intFilas,
                               const std::string& p_strTitulo);
  // Ends the current job: its PDF file is written completely or not at all,
  // then sent to the printer's queue when the print server has one. A job
  // the queue refuses is a fault naming the printer and the server's reason;
  // its file stays in the printer's folder.
  virtual void FinImpresion();

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
