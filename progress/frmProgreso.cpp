#include "progress/frmProgreso.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "progress/PantallaTerminal.h"
#include "runtime/CodePage.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/Signals.h"
#include "runtime/System.h"

using namespace lumbek;

namespace {

constexpr int kFaultInvalidPicture = 481;

// Whole twips, a tie going to the even neighbour.
int Twips(double value) {
  if (!std::isfinite(value)) rt::raise(rt::kOverflow);
  const double rounded = std::nearbyint(value);
  if (rounded > 2147483647.0 || rounded < -2147483648.0) rt::raise(rt::kOverflow);
  return static_cast<int>(rounded);
}

// Advance width in pixels of a character of the dialog font at 8.25 points;
// the bold face is one pixel wider.
int AnchoCaracterPixels(unsigned char c) {
  if (c >= '0' && c <= '9') return 6;
  switch (c) {
    case ' ': return 3;
    // clang-format off
    case '.': case ',': case ':': case ';': case '\'': case '!': case 'i': case 'l': return 3;
    case '-': case '(': case ')': case 'j': case 'f': case 't': case 'r': return 4;
    // clang-format on
    case '%': return 9;
    case 'm':
    case 'w':
    case 'M':
    case 'W': return 9;
    default: return c >= 'A' && c <= 'Z' ? 7 : 6;
  }
}

// The file's first bytes name its picture format; "" when it holds none the
// window can show.
std::string FormatoImagen(const unsigned char* b, std::size_t n, std::uint64_t size) {
  // Icon directory: reserved 0, type 1, at least one image, all entries there.
  if (n >= 6 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0) {
    const unsigned count = b[4] | (b[5] << 8);
    if (count > 0 && size >= 6u + 16u * count) return "ICO";
    return "";
  }
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n >= 8 && std::memcmp(b, kPng, 8) == 0) return "PNG";
  if (n >= 14 && b[0] == 'B' && b[1] == 'M') return "BMP";
  return "";
}

[[noreturn]] void FalloFichero(int error, const std::string& path) {
  int number = rt::kPathFileAccess;
  if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) number = rt::kFileNotFound;
  if (error == EACCES || error == EPERM) number = rt::kPermissionDenied;
  rt::raise(number, rt::faultDescription(number) + ": " + path);
}

// Terminal text: control characters shown as blanks, cut to `columns`.
std::string TextoTerminal(const std::string& ansi, std::size_t columns) {
  std::string text = ansi.substr(0, std::min(ansi.size(), columns));
  for (char& c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) c = ' ';
  }
  return rt::AnsiToUtf8(text);
}

std::string SinTeclaAcceso(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      if (caption[i + 1] == '&')
        ++i;
      else
        continue;
    }
    text += caption[i];
  }
  return text;
}

}  // namespace

// --- Control -----------------------------------------------------------------

namespace lumbek {

Control::Control(int left, int top, int width, int height) : left_(left), top_(top), width_(width), height_(height) {}

void Control::Left(double twips) { left_ = Twips(twips); }
void Control::Top(double twips) { top_ = Twips(twips); }
void Control::Width(double twips) { width_ = std::max(0, Twips(twips)); }
void Control::Height(double twips) { height_ = std::max(0, Twips(twips)); }

void Control::Caption(std::string text) {
  caption_ = std::move(text);
  if (autoSize_) {
    width_ = AnchoTexto(caption_, font_);
    height_ = AltoTexto(font_);
  }
}

int Control::AnchoTexto(const std::string& text, const Fuente& font) {
  int pixels = 0;
  for (char c : text) pixels += AnchoCaracterPixels(static_cast<unsigned char>(c)) + (font.Negrita ? 1 : 0);
  return pixels * Screen::TwipsPerPixel;
}

int Control::AltoTexto(const Fuente& font) {
  // 8.25 points is 11 pixels at 96 dots per inch, plus the line's leading.
  const int pixels = static_cast<int>(std::lround(font.Tamano * 96.0 / 72.0)) + 2;
  return pixels * Screen::TwipsPerPixel;
}

}  // namespace lumbek

// --- The window's message sink -----------------------------------------------
//
// While the window is drawn on the terminal, every message box of the
// application goes through this sink: the window steps out of the way, the
// box is shown below the lines already on the terminal, and the window is
// drawn again underneath, so no box is overwritten by a redraw.

class frmProgreso::SumideroVentana : public rt::MessageSink {
 public:
  SumideroVentana(std::shared_ptr<rt::MessageSink> interior, PantallaTerminal* pantalla)
      : interior_(std::move(interior)), pantalla_(pantalla) {}

  rt::MsgResult show(const rt::MessageBoxRequest& box) override {
    if (pantalla_) pantalla_->Borrar();
    const rt::MsgResult answer = interior_->show(box);
    if (pantalla_) pantalla_->Redibujar();
    return answer;
  }

  const std::shared_ptr<rt::MessageSink>& interior() const { return interior_; }
  void Soltar() { pantalla_ = nullptr; }

 private:
  std::shared_ptr<rt::MessageSink> interior_;
  PantallaTerminal* pantalla_;
};

// --- frmProgreso ---------------------------------------------------------------

frmProgreso::frmProgreso()
    : left_(Twips((Screen::Width - Width()) / 2.0)), top_(Twips((Screen::Height - Height()) / 2.0)) {
  lblProceso.Centrado(true);
  lblProgreso.BackColor(kColorAzul);
  lblPorcentajeProgreso.BackColor(kColorAzul);
  lblPorcentajeProgreso.ForeColor(kColorBlanco);
  lblPorcentajeProgreso.Centrado(true);
  lblPorcentajeProgreso.Font(Fuente{"MS Sans Serif", 8.25, true});
  lblPorcentajeProgreso.AutoSize(true);
  cmdCancelar.Caption("&Cancelar");

  booCancelado_ = false;
  caption_.clear();
  lblProceso.Caption("");
  lblProgreso.Width(0);
  Refresh();
}

frmProgreso::~frmProgreso() {
  if (cargada_) Descargar();
  if (manejadores_) rt::RestoreStopHandlers();
}

void frmProgreso::LoadIcon(const std::string& path) {
  if (path.empty()) {
    icon_.clear();
    return;
  }
  const int fd = rt::OpenFile(path, O_RDONLY);
  if (fd < 0) FalloFichero(errno, path);
  struct stat info {};
  unsigned char header[16] = {};
  ssize_t n = -1;
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = EISDIR;
  } else {
    do n = ::read(fd, header, sizeof header);
    while (n < 0 && errno == EINTR);
    if (n < 0) error = errno;
  }
  ::close(fd);
  if (error != 0) FalloFichero(error, path);
  if (FormatoImagen(header, static_cast<std::size_t>(n), static_cast<std::uint64_t>(info.st_size)).empty()) {
    rt::raise(kFaultInvalidPicture, "La imagen no es válida: " + path);
  }
  icon_ = path;
}

void frmProgreso::Show() {
  cargada_ = true;
  visible_ = true;
  if (!manejadores_) {
    rt::InstallStopHandlers();
    manejadores_ = true;
  }
  if (!pantalla_ && PantallaTerminal::EsTerminal()) {
    pantalla_ = std::make_unique<PantallaTerminal>();
    // The sink goes in front of the one in place, which it passes every box on to.
    sumidero_ = std::make_shared<SumideroVentana>(rt::setMessageSink(nullptr), pantalla_.get());
    rt::setMessageSink(sumidero_);
  }
  Refresh();
}

void frmProgreso::Refresh() {
  if (visible_ && pantalla_) Dibujar();
}

bool frmProgreso::Cerrar(ModoCierre modo) {
  if (!cargada_) return true;
  if (modo == ModoCierre::Usuario) {
    const rt::MsgResult answer =
        rt::MsgBox(strMensajeCancelacion_, caption_, rt::MsgIcon::Question, rt::MsgButtons::YesNo);
    if (answer != rt::MsgResult::Yes) return false;
    booCancelado_ = true;
  }
  Descargar();
  return true;
}

void frmProgreso::Descargar() {
  visible_ = false;
  cargada_ = false;
  if (sumidero_) {
    // Take the window's sink out; a sink put in front of it since stays.
    auto actual = rt::setMessageSink(sumidero_->interior());
    if (actual != sumidero_) rt::setMessageSink(actual);
    sumidero_->Soltar();
    sumidero_.reset();
  }
  if (pantalla_) {
    pantalla_->Borrar();
    pantalla_.reset();
  }
}

void frmProgreso::ProcesarEventos() {
  if (!cargada_) {
    // The window is gone: a press has nothing left to reach.
    rt::TakeStop();
    return;
  }
  if (!visible_) return;  // a window not yet shown takes its input once shown
  const rt::StopRequest solicitud = rt::TakeStop();
  if (solicitud == rt::StopRequest::None || booCancelado_) return;
  if (solicitud == rt::StopRequest::End) {
    // A request to end is no press of the button: nobody is asked.
    booCancelado_ = true;
    return;
  }
  cmdCancelar_Click();
  // Presses made while the question was open went to the question box; a
  // request to end that came meanwhile still ends the run.
  if (rt::TakeStop() == rt::StopRequest::End) booCancelado_ = true;
}

void frmProgreso::cmdCancelar_Click() {
  const rt::MsgResult answer =
      rt::MsgBox(strMensajeCancelacion_, caption_, rt::MsgIcon::Question, rt::MsgButtons::YesNo);
  if (answer == rt::MsgResult::Yes) booCancelado_ = true;
}

void frmProgreso::cmdCancelar_MouseMove() { mousePointer_ = Puntero::Flecha; }

void frmProgreso::SolicitarCancelacion() noexcept { rt::RequestStop(rt::StopRequest::Cancel); }

bool frmProgreso::booCancelacionSolicitada() noexcept { return rt::PendingStop() != rt::StopRequest::None; }

void frmProgreso::Dibujar() {
  const std::size_t ancho = static_cast<std::size_t>(std::clamp(PantallaTerminal::Columnas() - 1, 20, 72));
  const std::size_t texto = ancho - 2;
  std::vector<std::string> lineas;
  lineas.push_back("\x1b[1m" + TextoTerminal(caption_, ancho) + "\x1b[0m");
  lineas.push_back("  " + TextoTerminal(lblProceso.Caption(), texto));

  // The bar: the filled part in the bar's colour, then the percentage label.
  const int celdas = static_cast<int>(ancho) - 12;
  int llenas = 0;
  if (lblProgreso.Visible() && AnchoBarraCompleta() > 0) {
    llenas = static_cast<int>(std::lround(static_cast<double>(lblProgreso.Width()) * celdas / AnchoBarraCompleta()));
    llenas = std::clamp(llenas, 0, celdas);
  }
  std::string barra = "  [";
  if (llenas > 0) barra += "\x1b[44m" + std::string(static_cast<std::size_t>(llenas), ' ') + "\x1b[0m";
  barra += std::string(static_cast<std::size_t>(celdas - llenas), ' ') + "]";
  if (lblPorcentajeProgreso.Visible() && !lblPorcentajeProgreso.Caption().empty()) {
    const bool azul = lblPorcentajeProgreso.BackColor() == kColorAzul;
    barra += std::string(" ") + (azul ? "\x1b[1;97;44m" : "\x1b[1;7m") + " " +
             TextoTerminal(lblPorcentajeProgreso.Caption(), 8) + " \x1b[0m";
  }
  lineas.push_back(barra);

  lineas.push_back("  " + TextoTerminal(lblProcesoGeneral.Caption(), texto));
  lineas.push_back("  \x1b[2m" + TextoTerminal(SinTeclaAcceso(cmdCancelar.Caption()) + ": Ctrl-C", texto) + "\x1b[0m");
  pantalla_->Dibujar(std::move(lineas));
}
