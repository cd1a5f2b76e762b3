// The shown window on a terminal: drawn on standard error in UTF-8 and
// redrawn in place, out of the way of message boxes; silent when standard
// error is not a terminal. Standard error is put on a pseudo-terminal here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "progress/clsGestorProgreso.h"
#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

// Gives each test its own pseudo-terminal pair: the code under test writes to the slave through
// descriptor 2, and the test reads the same bytes from the master. The descriptors start at -1 so
// that TearDown can tell which ones were opened if SetUp stops early.
class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The skip returns from SetUp at once, with standard error not yet replaced.
    if (master_ < 0) GTEST_SKIP() << "no pseudo-terminals on this machine";
    // The slave can be opened only after grantpt and unlockpt have succeeded on the master.
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 24;
    ::ioctl(slave_, TIOCSWINSZ, &size);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Saved before dup2 makes descriptor 2 refer to the slave; TearDown has no other way back to
    // the original standard error.
    savedStderr_ = ::dup(STDERR_FILENO);
    ASSERT_GE(::dup2(slave_, STDERR_FILENO), 0);
  }
  void TearDown() override {
    // Standard error is put back before the pseudo-terminal is closed, so tests that run later do
    // not write to a dead terminal.
    if (savedStderr_ >= 0) {
      ::dup2(savedStderr_, STDERR_FILENO);
      ::close(savedStderr_);
    }
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  // What the terminal received since the last call.
  std::string Received() {
    std::string text;
    char buffer[4096];
    for (;;) {
      // The master is non-blocking, so once everything waiting is read this gives -1 and ends the
      // loop; a blocking read would hang here.
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

  int master_ = -1;
  int slave_ = -1;
  int savedStderr_ = -1;
};

TEST_F(TerminalTest, AHiddenWindowDrawsNothing) {
  clsGestorProgreso gestor;
  gestor.strTituloProceso("Ostrelund");
  gestor.curProgreso(rt::Currency::fromLong(50));
  EXPECT_EQ(Received(), "");
}

TEST_F(TerminalTest, TheShownWindowIsDrawnInUtf8AndRedrawnInPlace) {
  quarnel::test::BoxRecorder boxes;
  clsGestorProgreso gestor;
  gestor.strTituloProceso("Ostrelund");
  // F3 is the Windows-1252 byte for ó; on the terminal it must arrive as the UTF-8 pair C3 B3.
  gestor.strProcesoEnCurso("Validando declaraci\xF3n");
  gestor.strProcesoGeneral("Proceso general");
  gestor.Mostrar();
  const std::string first = Received();
  EXPECT_NE(first.find("Ostrelund"), std::string::npos);
  EXPECT_NE(first.find("Validando declaraci\xC3\xB3n"), std::string::npos);
  EXPECT_NE(first.find("Proceso general"), std::string::npos);
  EXPECT_NE(first.find("Cancelar: Ctrl-C"), std::string::npos);
  // ESC[5F moves the cursor to the start of the line five rows up, so it belongs only in a redraw.
  EXPECT_EQ(first.find("\x1b[5F"), std::string::npos) << "nothing to overwrite yet";

  gestor.curProgreso(rt::Currency::fromLong(50));
  const std::string second = Received();
  // rfind with position 0 matches only at the very start, so the cursor must move back before
  // anything else is written.
  EXPECT_EQ(second.rfind("\x1b[5F", 0), 0u) << "back over the five lines drawn before";
  EXPECT_NE(second.find(" 50% "), std::string::npos);
  EXPECT_NE(second.find("Ostrelund"), std::string::npos);
}

TEST_F(TerminalTest, ABoxIsShownBelowTheLinesAndTheWindowDrawnAgainUnderIt) {
  auto previous = rt::setMessageSink(std::make_shared<rt::ConsoleSink>());
  {
    clsGestorProgreso gestor;
    gestor.strTituloProceso("Ostrelund");
    gestor.Mostrar();
    // Drops the first drawing, so the searches below see only what the box causes.
    Received();
    rt::MsgBox("Fichero no encontrado", "Leer Fichero de Datos", rt::MsgIcon::Information);
    const std::string out = Received();
    const auto erased = out.find("\x1b[5F\x1b[J");
    const auto box = out.find("[Leer Fichero de Datos] Fichero no encontrado");
    // The search starts at the box, so a title drawn before it does not count as the redraw.
    const auto redrawn = out.find("Ostrelund", box == std::string::npos ? 0 : box);
    ASSERT_NE(erased, std::string::npos);
    ASSERT_NE(box, std::string::npos);
    EXPECT_LT(erased, box);
    EXPECT_NE(redrawn, std::string::npos);
  }
  // Released: the window is wiped, and boxes no longer pass through it.
  EXPECT_NE(Received().find("\x1b[5F\x1b[J"), std::string::npos);
  rt::MsgBox("Otro", "Aviso");
  const std::string after = Received();
  EXPECT_NE(after.find("[Aviso] Otro"), std::string::npos);
  EXPECT_EQ(after.find("\x1b["), std::string::npos);
  rt::setMessageSink(previous);
}

TEST_F(TerminalTest, ReleasingTheWindowGivesBackTheSinkInPlace) {
  quarnel::test::BoxRecorder boxes;
  {
    clsGestorProgreso gestor;
    gestor.Mostrar();
    frmProgreso::SolicitarCancelacion();
    // The answer is queued before ProcesarEventos, which puts the question for the cancellation
    // requested above.
    boxes.sink().answerNext(rt::MsgResult::No);
    gestor.ProcesarEventos();
    EXPECT_EQ(boxes.boxes().size(), 1u) << "the question reaches the sink behind the window";
  }
  rt::MsgBox("Hecho", "Fin");
  // The count grows from 1 to 2 only if the recorder is again the sink that receives boxes.
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST(Silencio, NothingIsWrittenWhenStandardErrorIsNotATerminal) {
  quarnel::test::BoxRecorder boxes;
  ::testing::internal::CaptureStderr();
  {
    clsGestorProgreso gestor;
    gestor.strTituloProceso("Ostrelund");
    gestor.Mostrar();
    gestor.curProgreso(rt::Currency::fromLong(50));
    gestor.strProcesoEnCurso("Paso");
  }
  // Read after the inner block, so whatever the release of the window writes would be caught too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
