// The progress manager's window state: layout at creation, the bar and its
// percentage label for each kind of percentage, reading the percentage back,
// and the icon file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "progress/clsGestorProgreso.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

using rt::Currency;
namespace fs = std::filesystem;

Currency Pct(std::int64_t units) { return Currency::fromLong(units); }

TEST(GestorProgreso, CreationLeavesAnEmptyHiddenCentredWindow) {
  clsGestorProgreso gestor;
  const frmProgreso& v = gestor.frmVentana();
  EXPECT_FALSE(v.Visible());
  EXPECT_EQ(v.Caption(), "");
  EXPECT_EQ(v.lblProceso.Caption(), "");
  EXPECT_EQ(v.lblProgreso.Width(), 0);
  EXPECT_FALSE(gestor.booCancelado());
  EXPECT_EQ(gestor.curProgreso(), Pct(0));
  // (screen - window) / 2 on the 15360 x 11520 twip screen; 5062.5 rounds to even.
  EXPECT_EQ(v.Left(), 5062);
  EXPECT_EQ(v.Top(), 4650);
  EXPECT_EQ(gestor.curAnchoBarra(), Pct(4845));
  EXPECT_EQ(v.cmdCancelar.Caption(), "&Cancelar");
  EXPECT_EQ(v.lblPorcentajeProgreso.ForeColor(), lumbek::kColorBlanco);
  EXPECT_TRUE(v.lblPorcentajeProgreso.Font().Negrita);
  // The built-in question, in Windows-1252.
  EXPECT_EQ(v.strMensajeCancelacion(),
            "\xBF"
            "Est\xE1 Vd. seguro que desea cancelar el proceso?");
}

TEST(GestorProgreso, TextsGoToTheirControls) {
  clsGestorProgreso gestor;
  gestor.strTituloProceso("Ostrelund");
  gestor.strProcesoEnCurso("Validando declaraci\xF3n");
  gestor.strProcesoGeneral("Declaraci\xF3n 3");
  gestor.strMensajeCancelacion(
      "\xBF"
      "Cancelar?");
  const frmProgreso& v = gestor.frmVentana();
  EXPECT_EQ(v.Caption(), "Ostrelund");
  EXPECT_EQ(v.lblProceso.Caption(), "Validando declaraci\xF3n");
  EXPECT_EQ(v.lblProcesoGeneral.Caption(), "Declaraci\xF3n 3");
  EXPECT_EQ(v.strMensajeCancelacion(),
            "\xBF"
            "Cancelar?");
}

// One write of curProgreso on a fresh manager. The bar's left is 60; the
// full bar is 4845 twips; the label is sized to its text in the bold dialog
// font (a digit 105 twips, "%" 150).
struct BarCase {
  std::int64_t percentage;
  bool barVisible;
  int barWidth;
  bool labelVisible;
  std::optional<std::string> labelText;  // unset: the text is not changed
  int labelLeft;
  std::optional<lumbek::Color> labelColor;
};

TEST(GestorProgreso, BarAndLabelFollowThePercentage) {
  const BarCase cases[] = {
      // 0 hides bar and label; the label goes back to the bar's left end.
      {0, false, 0, false, std::nullopt, 60, std::nullopt},
      // Below 6 the label sits at the bar's left end on the menu-bar colour.
      {5, true, 242, true, "5%", 60, lumbek::kColorBarraMenu},
      // From 6 on it is blue, centred over the filled part:
      // 290.7 / 2 + 60 - 255 / 2 = 77.85.
      {6, true, 291, true, "6%", 78, lumbek::kColorAzul},
      // 2422.5 twips filled: the bar holds 2422 (tie to even);
      // the label's left is 1211.25 + 60 - 180.
      {50, true, 2422, true, "50%", 1091, lumbek::kColorAzul},
      {99, true, 4797, true, "99%", 2278, lumbek::kColorAzul},
      // 100 and more: the full bar and "100%": 2422.5 + 60 - 232.5.
      {100, true, 4845, true, "100%", 2250, lumbek::kColorAzul},
      {150, true, 4845, true, "100%", 2250, lumbek::kColorAzul},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE("curProgreso = " + std::to_string(c.percentage));
    clsGestorProgreso gestor;
    gestor.curProgreso(Pct(c.percentage));
    const frmProgreso& v = gestor.frmVentana();
    EXPECT_EQ(v.lblProgreso.Visible(), c.barVisible);
    EXPECT_EQ(v.lblProgreso.Width(), c.barWidth);
    EXPECT_EQ(v.lblPorcentajeProgreso.Visible(), c.labelVisible);
    if (c.labelText) {
      EXPECT_EQ(v.lblPorcentajeProgreso.Caption(), *c.labelText);
      EXPECT_EQ(v.lblPorcentajeProgreso.Width(),
                lumbek::Control::AnchoTexto(*c.labelText, v.lblPorcentajeProgreso.Font()));
    }
    EXPECT_EQ(v.lblPorcentajeProgreso.Left(), c.labelLeft);
    if (c.labelColor) {
      EXPECT_EQ(v.lblPorcentajeProgreso.BackColor(), *c.labelColor);
    }
  }
}

TEST(GestorProgreso, LabelIsSizedToItsText) {
  clsGestorProgreso gestor;
  gestor.curProgreso(Pct(50));
  const int two = gestor.frmVentana().lblPorcentajeProgreso.Width();
  gestor.curProgreso(Pct(100));
  const int three = gestor.frmVentana().lblPorcentajeProgreso.Width();
  EXPECT_EQ(two, 360);
  EXPECT_EQ(three, 465);
}

TEST(GestorProgreso, ZeroAfterAFullBarHidesBarAndLabel) {
  clsGestorProgreso gestor;
  gestor.curProgreso(Pct(150));
  gestor.curProgreso(Pct(0));
  const frmProgreso& v = gestor.frmVentana();
  EXPECT_FALSE(v.lblProgreso.Visible());
  EXPECT_EQ(v.lblProgreso.Width(), 0);
  EXPECT_FALSE(v.lblPorcentajeProgreso.Visible());
  EXPECT_EQ(v.lblPorcentajeProgreso.Left(), v.lblProgreso.Left());
  EXPECT_EQ(gestor.curProgreso(), Pct(0));
}

TEST(GestorProgreso, ReadingGivesThePercentageTheBarShows) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 0}, {50, 50}, {100, 100}, {5, 5},
                                                         {6, 6}, {99, 99}, {150, 100}, {1000000, 100}};
  for (const auto& [written, read] : cases) {
    SCOPED_TRACE("written " + std::to_string(written));
    clsGestorProgreso gestor;
    gestor.curProgreso(Pct(written));
    EXPECT_EQ(gestor.curProgreso(), Pct(read));
  }
}

TEST(GestorProgreso, ReadingRoundsTheBarWidthToAWholePercentage) {
  clsGestorProgreso gestor;
  // 12.4 % fills 600.78 twips, held as 601: 12.40 %.
  gestor.curProgreso(Currency::parse("12.4"));
  EXPECT_EQ(gestor.curProgreso(), Pct(12));
  // The label writes a fraction with the decimal comma.
  EXPECT_EQ(gestor.frmVentana().lblPorcentajeProgreso.Caption(), "12,4%");
  // 0.01 % is a sliver of a bar that holds no whole twip.
  gestor.curProgreso(Currency::parse("0.01"));
  EXPECT_EQ(gestor.frmVentana().lblProgreso.Width(), 0);
  EXPECT_TRUE(gestor.frmVentana().lblProgreso.Visible());
  EXPECT_EQ(gestor.frmVentana().lblPorcentajeProgreso.Caption(), "0,01%");
  EXPECT_EQ(gestor.curProgreso(), Pct(0));
}

// The run's advances: read the bar, add, write back.
TEST(GestorProgreso, AdvancesReadBackAsWrittenAndStopAtAFullBar) {
  clsGestorProgreso gestor;
  gestor.curProgreso(Pct(0));
  // A declaration: five steps of 15 and one of 30 (105 in all).
  const std::pair<std::int64_t, std::int64_t> steps[] = {{15, 15}, {15, 30},  {15, 45}, {15, 60},
                                                         {15, 75}, {30, 100}, {15, 100}};
  for (const auto& [step, expected] : steps) {
    gestor.curProgreso(gestor.curProgreso() + Pct(step));
    EXPECT_EQ(gestor.curProgreso(), Pct(expected)) << "after adding " << step;
  }
  // The end of an internet run: from 0, two advances of 50.
  gestor.curProgreso(Pct(0));
  gestor.curProgreso(gestor.curProgreso() + Pct(50));
  EXPECT_EQ(gestor.curProgreso(), Pct(50));
  gestor.curProgreso(gestor.curProgreso() + Pct(50));
  EXPECT_EQ(gestor.curProgreso(), Pct(100));
  EXPECT_EQ(gestor.frmVentana().lblPorcentajeProgreso.Caption(), "100%");
}

TEST(GestorProgreso, ShowingSetsTheBusyPointerAndReleasingPutsItBack) {
  ASSERT_EQ(lumbek::Screen::MousePointer(), lumbek::Puntero::Predeterminado);
  {
    clsGestorProgreso gestor;
    EXPECT_EQ(lumbek::Screen::MousePointer(), lumbek::Puntero::Predeterminado);
    gestor.Mostrar();
    EXPECT_TRUE(gestor.frmVentana().Visible());
    EXPECT_EQ(lumbek::Screen::MousePointer(), lumbek::Puntero::RelojArena);
    gestor.frmVentana().cmdCancelar_MouseMove();
    EXPECT_EQ(gestor.frmVentana().MousePointer(), lumbek::Puntero::Flecha);
  }
  EXPECT_EQ(lumbek::Screen::MousePointer(), lumbek::Puntero::Predeterminado);
}

class IconoTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) { return dir_.write(name, bytes); }
  static int FaultOf(clsGestorProgreso& gestor, const std::string& path) {
    return quarnel::test::faultOf([&] { gestor.strIconoAplicacion(path); });
  }
  quarnel::test::TempDir dir_;
};

// An icon directory with one 16 x 16 entry.
const std::string kIcono(
    "\0\0\1\0\1\0"
    "\x10\x10\0\0\1\0\x20\0\x28\0\0\0\x16\0\0\0",
    22);

TEST_F(IconoTest, AnIconFileIsLoaded) {
  clsGestorProgreso gestor;
  const std::string path = Write("qel.ico", kIcono);
  gestor.strIconoAplicacion(path);
  EXPECT_EQ(gestor.frmVentana().Icon(), path);
}

TEST_F(IconoTest, AnIconThatCannotBeReadIsAFaultForTheCaller) {
  quarnel::test::BoxRecorder boxes;
  clsGestorProgreso gestor;
  EXPECT_EQ(FaultOf(gestor, dir_.file("missing.ico")), rt::kFileNotFound);
  EXPECT_EQ(FaultOf(gestor, dir_.path()), rt::kPathFileAccess);
  EXPECT_EQ(FaultOf(gestor, Write("text.ico", "not a picture at all")), 481);
  // A directory that claims more images than the file holds.
  EXPECT_EQ(FaultOf(gestor, Write("short.ico", std::string("\0\0\1\0\5\0", 6))), 481);
  EXPECT_EQ(FaultOf(gestor, Write("empty.ico", "")), 481);
  // The library shows no box of its own, and the failed loads left no icon.
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(gestor.frmVentana().Icon(), "");
}

TEST_F(IconoTest, AnUnreadableIconIsPermissionDenied) {
  const std::string path = Write("locked.ico", kIcono);
  fs::permissions(path, fs::perms::none);
  ::chmod(dir_.path().c_str(), 0711);
  // Root reads every file: the icon is loaded as a user it is closed to.
  EXPECT_TRUE(quarnel::test::asUnprivilegedUser([&] {
    clsGestorProgreso gestor;
    return FaultOf(gestor, path) == rt::kPermissionDenied;
  }));
}

}  // namespace
