#include "progress/clsGestorProgreso.h"

#include <cmath>

using namespace lumbek;

const std::string clsGestorProgreso::kMensajeCancelacion = "¿Está Vd. seguro que desea cancelar el proceso?";

namespace {

// Text of a percentage: the plain number and "%" ("50%", "5,5%"). A
// fraction is written with the system's decimal separator, ",", as every
// amount shown to the user is.
std::string TextoPorcentaje(rt::Currency percentage) {
  std::string text = percentage.toString();
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text + "%";
}

}  // namespace

clsGestorProgreso::clsGestorProgreso() : frmVentana_(std::make_unique<frmProgreso>()) {
  frmVentana_->strMensajeCancelacion(kMensajeCancelacion);
  curAnchoBarra_ = rt::Currency::fromLong(frmVentana_->AnchoBarraCompleta());
}

clsGestorProgreso::~clsGestorProgreso() {
  Screen::MousePointer(Puntero::Predeterminado);
  frmVentana_->Cerrar(ModoCierre::Programa);
}

void clsGestorProgreso::Mostrar() {
  Screen::MousePointer(Puntero::RelojArena);
  frmVentana_->Show();
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strProceso) {
  frmVentana_->lblProceso.Caption(p_strProceso);
  frmVentana_->Refresh();
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strIcono) {
  frmVentana_->LoadIcon(p_strIcono);
  frmVentana_->Refresh();
}

void clsGestorProgreso::curProgreso(rt::Currency p_curProgreso) {
  Control& barra = frmVentana_->lblProgreso;
  Control& etiqueta = frmVentana_->lblPorcentajeProgreso;
  const rt::Currency cien = rt::Currency::fromLong(100);
  const double ancho = curAnchoBarra_.toDouble();

  if (p_curProgreso >= cien) {
    barra.Visible(true);
    barra.Width(ancho);
    etiqueta.Caption("100%");
    etiqueta.BackColor(kColorAzul);
    etiqueta.Left(ancho / 2 + barra.Left() - etiqueta.Width() / 2.0);
    etiqueta.Visible(true);
  } else if (p_curProgreso <= rt::Currency()) {
    // Zero, and a negative percentage with it: an empty bar.
    barra.Visible(false);
    barra.Width(0);
    etiqueta.Visible(false);
    etiqueta.Left(barra.Left());
  } else {
    // The product in currency, the division in floating point.
    const double lleno = (p_curProgreso * curAnchoBarra_).toDouble() / 100;
    barra.Visible(true);
    barra.Width(lleno);
    etiqueta.Caption(TextoPorcentaje(p_curProgreso));
    if (p_curProgreso >= rt::Currency::fromLong(6)) {
      // Centred over the filled part.
      etiqueta.BackColor(kColorAzul);
      etiqueta.Left(lleno / 2 + barra.Left() - etiqueta.Width() / 2.0);
    } else {
      // Too short a bar to hold the label: the label starts at its left end.
      etiqueta.BackColor(kColorBarraMenu);
      etiqueta.Left(barra.Left());
    }
    etiqueta.Visible(true);
  }
  frmVentana_->Refresh();
}

rt::Currency clsGestorProgreso::curProgreso() const {
  const double porcentaje = frmVentana_->lblProgreso.Width() * 100.0 / curAnchoBarra_.toDouble();
  // nearbyint rounds to nearest with ties to even in the default mode.
  return rt::Currency::fromLong(static_cast<std::int64_t>(std::nearbyint(porcentaje)));
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTituloProceso) {
  frmVentana_->Caption(p_strTituloProceso);
  frmVentana_->Refresh();
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strProcesoGeneral) {
  frmVentana_->lblProcesoGeneral.Caption(p_strProcesoGeneral);
  frmVentana_->Refresh();
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strMensaje) {
  frmVentana_->strMensajeCancelacion(p_strMensaje);
}

bool clsGestorProgreso::booCancelado() const { return frmVentana_->booCancelado(); }

void clsGestorProgreso::ProcesarEventos() { frmVentana_->ProcesarEventos(); }
