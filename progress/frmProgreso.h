// The progress window: a small modeless dialog with a title, the text of the
// current step, a percentage bar with its percentage label inside a frame,
// the text of the overall process and a Cancel button.
//
// The window keeps its layout and state as data: positions and sizes are
// whole twips (a computed value is rounded to the nearest twip, a tie to the
// even one), colours are in the form library's convention. When standard
// error is a terminal the shown window is drawn there and redrawn in place;
// otherwise it is silent.
//
// Cancellation is cooperative. The Cancel button is Ctrl-C (SIGINT): a press
// is only noted, and the window asks its cancellation question when the run
// lets it process its input (ProcesarEventos); a Yes makes booCancelado true
// for good. A request to end (SIGTERM, SIGHUP) is no press: at that point it
// makes booCancelado true without a question.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "progress/Screen.h"
#include "runtime/Export.h"

namespace lumbek {

// Colours: 0x00BBGGRR for a plain colour, 0x800000nn for system colour nn.
using Color = std::uint32_t;
inline constexpr Color kColorAzul = 0x00FF0000;  // red 0, green 0, blue 255
inline constexpr Color kColorBlanco = 0x00FFFFFF;
inline constexpr Color kColorNegro = 0x00000000;
inline constexpr Color kColorBarraMenu = 0x80000004;   // the system's menu-bar colour
inline constexpr Color kColorBotonFondo = 0x8000000F;  // the system's button face colour

struct Fuente {
  std::string Nombre = "MS Sans Serif";
  double Tamano = 8.25;  // points
  bool Negrita = false;
};

// One control of the window. Positions are relative to the control's
// container (the window, or the frame for the bar's labels).
class QUARNEL_API Control {
 public:
  Control(int left, int top, int width, int height);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Left(double twips);
  void Top(double twips);
  // A negative width is taken as 0.
  void Width(double twips);
  void Height(double twips);

  bool Visible() const { return visible_; }
  void Visible(bool visible) { visible_ = visible; }

  const std::string& Caption() const { return caption_; }
  // A control sized to its text takes the width and height of the new text.
  void Caption(std::string text);

  Color BackColor() const { return backColor_; }
  void BackColor(Color color) { backColor_ = color; }
  Color ForeColor() const { return foreColor_; }
  void ForeColor(Color color) { foreColor_ = color; }

  const Fuente& Font() const { return font_; }
  void Font(Fuente font) { font_ = std::move(font); }
  bool AutoSize() const { return autoSize_; }
  void AutoSize(bool autoSize) { autoSize_ = autoSize; }
  // Text centred in the control.
  bool Centrado() const { return centrado_; }
  void Centrado(bool centrado) { centrado_ = centrado; }

  // Width of `text` in twips in `font` (fixed advance widths of the dialog
  // font, 15 twips to the pixel), and the height of one line.
  static int AnchoTexto(const std::string& text, const Fuente& font);
  static int AltoTexto(const Fuente& font);

 private:
  int left_, top_, width_, height_;
  bool visible_ = true;
  std::string caption_;
  Color backColor_ = kColorBotonFondo;
  Color foreColor_ = kColorNegro;
  Fuente font_;
  bool autoSize_ = false;
  bool centrado_ = false;
};

// Why the window is asked to close.
enum class ModoCierre {
  Usuario,              // its close box or control menu
  Programa,             // the program itself
  Sistema,              // the system shutting down
  AdministradorTareas,  // a task manager
};

class PantallaTerminal;

}  // namespace lumbek

class QUARNEL_API frmProgreso {
 public:
  using Control = lumbek::Control;
  using ModoCierre = lumbek::ModoCierre;
  using Puntero = lumbek::Puntero;

  // Creates the window hidden and centred on the screen, caption and step
  // text empty, the bar empty, booCancelado false.
  frmProgreso();
  // Releasing an open window closes it first (not asked).
  ~frmProgreso();
  frmProgreso(const frmProgreso&) = delete;
  frmProgreso& operator=(const frmProgreso&) = delete;

  // --- Public variables -----------------------------------------------------
  bool booCancelado() const { return booCancelado_; }
  const std::string& strMensajeCancelacion() const { return strMensajeCancelacion_; }
  void strMensajeCancelacion(std::string question) { strMensajeCancelacion_ = std::move(question); }

  // --- The window ---------------------------------------------------------------
  int Left() const { return left_; }
  int Top() const { return top_; }
  static constexpr int Width() { return 5235; }
  static constexpr int Height() { return 2220; }
  const std::string& Caption() const { return caption_; }
  void Caption(std::string caption) { caption_ = std::move(caption); }
  // Path of the loaded icon ("" for none).
  const std::string& Icon() const { return icon_; }
  // Loads the window's icon from an icon (.ico), PNG or BMP file; an empty
  // path removes the icon. A file that cannot be read is fault 53 (missing)
  // or 70/75 (no access), one that holds no such picture fault 481.
  void LoadIcon(const std::string& path);
  Puntero MousePointer() const { return mousePointer_; }
  void MousePointer(Puntero puntero) { mousePointer_ = puntero; }

  // True from Show until the window is closed.
  bool Visible() const { return visible_; }
  // False once the window was closed.
  bool Cargada() const { return cargada_; }

  // Shows the window without waiting (also again after it was closed).
  // From the first Show to the release of the window, Ctrl-C, SIGTERM and
  // SIGHUP are requests taken by ProcesarEventos instead of ending the
  // program.
  void Show();
  // Redraws the window from its state (on the terminal, when shown there).
  void Refresh();
  // Asks the window to close. Closing by the user is asked first: Yes makes
  // booCancelado true and closes, No refuses. Any other close is not asked.
  // Returns true when the window closed.
  bool Cerrar(ModoCierre modo);

  // Lets the window handle its pending input: a pending press of the Cancel
  // button (Ctrl-C, SolicitarCancelacion) asks the cancellation question now;
  // a pending request to end (SIGTERM, SIGHUP) cancels without asking. A
  // request waits while the window is not yet shown and is dropped once the
  // window is closed.
  void ProcesarEventos();

  // The Cancel button pressed: the cancellation question, titled with the
  // caption, question icon, Yes and No; Yes makes booCancelado true.
  void cmdCancelar_Click();
  // The mouse moving over the Cancel button.
  void cmdCancelar_MouseMove();

  // Presses the Cancel button from outside the run; handled at the next
  // ProcesarEventos. Async-signal-safe.
  static void SolicitarCancelacion() noexcept;
  static bool booCancelacionSolicitada() noexcept;

  // Width of the bar when full: the frame's width less its margins.
  int AnchoBarraCompleta() const { return fraEtiqueta.Width() - 150; }

  // --- Controls -----------------------------------------------------------------
  Control lblProceso{180, 360, 4875, 555};
  Control fraEtiqueta{120, 1020, 4995, 540};
  Control lblProgreso{60, 160, 150, 315};
  Control lblPorcentajeProgreso{1170, 240, 105, 195};
  Control lblProcesoGeneral{180, 1800, 3315, 255};
  Control cmdCancelar{3660, 1680, 1485, 435};

 private:
  class SumideroVentana;

  void Descargar();
  void Dibujar();

  int left_;
  int top_;
  std::string caption_;
  std::string icon_;
  Puntero mousePointer_ = Puntero::Predeterminado;
  bool visible_ = false;
  bool cargada_ = true;
  bool manejadores_ = false;  // the handlers of Ctrl-C, SIGTERM and SIGHUP are ours
  bool booCancelado_ = false;
  std::string strMensajeCancelacion_;
  std::unique_ptr<lumbek::PantallaTerminal> pantalla_;  // set while shown on a terminal
  std::shared_ptr<SumideroVentana> sumidero_;
};
