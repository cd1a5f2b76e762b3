// Cooperative cancellation: a press of Cancel (Ctrl-C or the request
// function) is asked only when the run lets the window process its input, a
// Yes cancels for good, a No changes nothing; a request to end (SIGTERM,
// SIGHUP) cancels at that point without a question.
#include <gtest/gtest.h>
#include <signal.h>

#include "progress/clsGestorProgreso.h"
#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

using rt::MsgResult;

// Shows a window before the test body runs, so the signal handlers are in place. The recorder is
// declared ahead of the manager and so outlives it.
class CancelacionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gestor_.strTituloProceso("Ostrelund");
    gestor_.Mostrar();
  }
  void TearDown() override {
    // No request may be left for the next test.
    EXPECT_FALSE(frmProgreso::booCancelacionSolicitada());
  }
  quarnel::test::BoxRecorder boxes_;
  clsGestorProgreso gestor_;
};

TEST_F(CancelacionTest, NothingIsCancelledBeforeAnyInteraction) {
  gestor_.ProcesarEventos();
  EXPECT_FALSE(gestor_.booCancelado());
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CancelacionTest, ARequestIsAskedOnlyWhenTheWindowProcessesItsInput) {
  frmProgreso::SolicitarCancelacion();
  // Writing the window's properties redraws it but handles no input.
  gestor_.strProcesoEnCurso("Paso");
  gestor_.curProgreso(gestor_.curProgreso() + rt::Currency::fromLong(15));
  gestor_.strProcesoGeneral("General");
  EXPECT_FALSE(gestor_.booCancelado());
  EXPECT_TRUE(boxes_.boxes().empty());

  // The answer is queued first because the box is shown and answered inside ProcesarEventos.
  boxes_.sink().answerNext(MsgResult::Yes);
  gestor_.ProcesarEventos();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  const rt::MessageBoxRequest& box = boxes_.boxes()[0];
  EXPECT_EQ(box.text, clsGestorProgreso::kMensajeCancelacion);
  EXPECT_EQ(box.title, "Ostrelund");
  EXPECT_EQ(box.icon, rt::MsgIcon::Question);
  EXPECT_EQ(box.buttons, rt::MsgButtons::YesNo);
  EXPECT_TRUE(gestor_.booCancelado());
  // A Yes records the cancellation and leaves the window up; stopping the work is left to whoever
  // reads booCancelado.
  EXPECT_TRUE(gestor_.frmVentana().Visible());
}

TEST_F(CancelacionTest, ANoLeavesTheRunGoingAndTheWindowOpen) {
  gestor_.strMensajeCancelacion(
      "\xBF"
      "Parar?");
  frmProgreso::SolicitarCancelacion();
  boxes_.sink().answerNext(MsgResult::No);
  gestor_.ProcesarEventos();
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text,
            "\xBF"
            "Parar?");
  EXPECT_FALSE(gestor_.booCancelado());
  EXPECT_TRUE(gestor_.frmVentana().Visible());
  // The request was answered: the next point asks nothing.
  gestor_.ProcesarEventos();
  EXPECT_EQ(boxes_.boxes().size(), 1u);
}

TEST_F(CancelacionTest, ACancellationNeverTurnsBack) {
  frmProgreso::SolicitarCancelacion();
  boxes_.sink().answerNext(MsgResult::Yes);
  gestor_.ProcesarEventos();
  ASSERT_TRUE(gestor_.booCancelado());

  // Further presses, answered No or not asked at all, keep it cancelled.
  frmProgreso::SolicitarCancelacion();
  boxes_.sink().answerNext(MsgResult::No);
  gestor_.ProcesarEventos();
  gestor_.frmVentana().cmdCancelar_Click();
  // Writing the progress back to 0 must not count as a fresh start.
  gestor_.curProgreso(rt::Currency::fromLong(0));
  EXPECT_TRUE(gestor_.booCancelado());
}

TEST_F(CancelacionTest, CtrlCAsksWhileSigtermAndSighupCancelWithoutAQuestion) {
  struct Caso {
    int signal;
    bool asked;
  };
  for (const Caso& caso : {Caso{SIGINT, true}, Caso{SIGTERM, false}, Caso{SIGHUP, false}}) {
    SCOPED_TRACE(caso.signal);
    boxes_.clear();
    // A new manager per signal, because a cancelled one stays cancelled and would prove nothing
    // about the next signal.
    clsGestorProgreso gestor;
    gestor.Mostrar();
    // The process goes on: the signal only marks the request.
    ASSERT_EQ(::raise(caso.signal), 0);
    // raise returns after the handler has run, so the request can be seen already, while the
    // cancellation waits for ProcesarEventos.
    EXPECT_TRUE(frmProgreso::booCancelacionSolicitada());
    EXPECT_FALSE(gestor.booCancelado());
    if (caso.asked) boxes_.sink().answerNext(MsgResult::Yes);
    gestor.ProcesarEventos();
    EXPECT_TRUE(gestor.booCancelado());
    EXPECT_EQ(boxes_.boxes().size(), caso.asked ? 1u : 0u);
  }
  // The request belongs to the class but the cancellation to one manager: the local managers took
  // the requests, and the fixture's, which processed no events, is untouched.
  EXPECT_FALSE(gestor_.booCancelado());
}

TEST_F(CancelacionTest, ARequestToEndWhileTheQuestionIsOpenStillEnds) {
  frmProgreso::SolicitarCancelacion();
  // The answer is no, but a SIGTERM came while the question was open.
  struct SigtermAlPreguntar : rt::MessageSink {
    // Raises the signal inside show, while the question about the first request is open and before
    // its No is returned. That No must answer the first request and not swallow the second.
    rt::MsgResult show(const rt::MessageBoxRequest&) override {
      ::raise(SIGTERM);
      return MsgResult::No;
    }
  };
  auto anterior = rt::setMessageSink(std::make_shared<SigtermAlPreguntar>());
  gestor_.ProcesarEventos();
  // Put back before the check, so that the fixture's recorder is the sink again for the rest of
  // the test and its clean-up.
  rt::setMessageSink(anterior);
  EXPECT_TRUE(gestor_.booCancelado());
}

TEST(CancelacionSenales, TheHandlersInPlaceBeforeShowingAreBackAfterRelease) {
  // This test uses no fixture, since that would show a window and change the handlers before they
  // are noted. A null new action makes sigaction just report the current one.
  struct sigaction before {};
  struct sigaction beforeTerm {};
  ASSERT_EQ(::sigaction(SIGINT, nullptr, &before), 0);
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &beforeTerm), 0);
  struct sigaction beforeHup {};
  ASSERT_EQ(::sigaction(SIGHUP, nullptr, &beforeHup), 0);
  {
    // The end of the block destroys this manager, which is the release that must restore the
    // handlers.
    clsGestorProgreso gestor;
    struct sigaction during {};
    ::sigaction(SIGINT, nullptr, &during);
    EXPECT_EQ(during.sa_handler, before.sa_handler) << "not before the window is shown";
    gestor.Mostrar();
    ::sigaction(SIGINT, nullptr, &during);
    EXPECT_NE(during.sa_handler, before.sa_handler);
  }
  struct sigaction after {};
  ::sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  struct sigaction term {};
  ::sigaction(SIGTERM, nullptr, &term);
  EXPECT_EQ(term.sa_handler, beforeTerm.sa_handler);
  struct sigaction hup {};
  ::sigaction(SIGHUP, nullptr, &hup);
  EXPECT_EQ(hup.sa_handler, beforeHup.sa_handler);
}

TEST_F(CancelacionTest, TheCancelButtonAsksAtOnce) {
  boxes_.sink().answerNext(MsgResult::No);
  // The click asks by itself, with no request pending and no ProcesarEventos. A No leaves the
  // button working: the second click asks again, which makes two boxes.
  gestor_.frmVentana().cmdCancelar_Click();
  EXPECT_FALSE(gestor_.booCancelado());
  boxes_.sink().answerNext(MsgResult::Yes);
  gestor_.frmVentana().cmdCancelar_Click();
  EXPECT_TRUE(gestor_.booCancelado());
  EXPECT_EQ(boxes_.boxes().size(), 2u);
}

TEST_F(CancelacionTest, TheCloseBoxAsksAndCancelsOnlyAfterAYes) {
  frmProgreso& ventana = gestor_.frmVentana();
  boxes_.sink().answerNext(MsgResult::No);
  // Cerrar returns whether the window closed, so a No gives false and the window stays visible.
  EXPECT_FALSE(ventana.Cerrar(lumbek::ModoCierre::Usuario));
  EXPECT_TRUE(ventana.Visible());
  EXPECT_FALSE(gestor_.booCancelado());

  boxes_.sink().answerNext(MsgResult::Yes);
  EXPECT_TRUE(ventana.Cerrar(lumbek::ModoCierre::Usuario));
  EXPECT_FALSE(ventana.Cargada());
  EXPECT_TRUE(gestor_.booCancelado());
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[1].title, "Ostrelund");

  // The window is gone; the run's later writes are still taken.
  gestor_.curProgreso(rt::Currency::fromLong(50));
  gestor_.strProcesoEnCurso("Grabando");
  // The value reads back although the window is unloaded, and the writes must not show it again.
  EXPECT_EQ(gestor_.curProgreso(), rt::Currency::fromLong(50));
  EXPECT_FALSE(ventana.Visible());
  EXPECT_TRUE(gestor_.booCancelado());
}

TEST_F(CancelacionTest, AnyOtherCloseIsNotAsked) {
  for (auto modo :
       {lumbek::ModoCierre::Programa, lumbek::ModoCierre::Sistema, lumbek::ModoCierre::AdministradorTareas}) {
    // Closing unloads the window, so each mode gets its own manager. These modes close without a
    // question and do not count as a cancellation, whereas Usuario needs a Yes.
    clsGestorProgreso gestor;
    gestor.Mostrar();
    EXPECT_TRUE(gestor.frmVentana().Cerrar(modo));
    EXPECT_FALSE(gestor.frmVentana().Cargada());
    EXPECT_FALSE(gestor.booCancelado());
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace
