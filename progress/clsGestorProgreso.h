// The progress manager: the run's one window, with a title, the text of the
// current step, the text of the overall process and a percentage bar, and
// cooperative cancellation. The caller reads booCancelado between its own
// steps and stops by itself; between steps it lets the window handle its
// input with ProcesarEventos, which is where a press of Cancel (Ctrl-C) is
// asked and confirmed.
//
// Created by class identity ClassIds::kGestorProgreso (interface
// ClassIds::kIGestorProgreso). No member traps a fault: a fault (an icon
// file that cannot be read, for one) goes back to the caller.
#pragma once

#include <memory>
#include <string>

#include "progress/frmProgreso.h"
#include "runtime/Currency.h"
#include "runtime/Export.h"
#include "runtime/Object.h"

// The operations are virtual so that a test can stand a variant in for the
// real one (one that faults in a chosen call, say).
class QUARNEL_API clsGestorProgreso : public rt::Object {
 public:
  // The cancellation question asked unless the caller sets another.
  static const std::string kMensajeCancelacion;

  clsGestorProgreso();
  // Puts the application's mouse pointer back and closes the window.
  ~clsGestorProgreso() override;

  // Shows the window without waiting and sets the busy pointer for the
  // whole application.
  virtual void Mostrar();
  // Text of the current step.
  virtual void strProcesoEnCurso(const std::string& p_strProceso);
  // Loads the window's icon from a file.
  virtual void strIconoAplicacion(const std::string& p_strIcono);
  // Draws the bar and its percentage label for percentage p_curProgreso;
  // 100 or more is a full bar, 0 (or less) an empty one.
  virtual void curProgreso(rt::Currency p_curProgreso);
  // The percentage the bar shows: its width as a percentage of the full
  // width, rounded to a whole number (a tie to the even one).
  virtual rt::Currency curProgreso() const;
  // Window caption.
  virtual void strTituloProceso(const std::string& p_strTituloProceso);
  // Text of the overall process.
  virtual void strProcesoGeneral(const std::string& p_strProcesoGeneral);
  // Replaces the cancellation question.
  virtual void strMensajeCancelacion(const std::string& p_strMensaje);
  // True once the user confirmed a cancellation; it never turns back.
  virtual bool booCancelado() const;

  // Lets the window handle its pending input (a press of Cancel is asked
  // now). The run calls it between its steps.
  virtual void ProcesarEventos();

  // The window, for inspection.
  const frmProgreso& frmVentana() const { return *frmVentana_; }
  frmProgreso& frmVentana() { return *frmVentana_; }
  // The full bar width in twips.
  rt::Currency curAnchoBarra() const { return curAnchoBarra_; }

 private:
  std::unique_ptr<frmProgreso> frmVentana_;
  rt::Currency curAnchoBarra_;
};
