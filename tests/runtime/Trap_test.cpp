#include "runtime/Trap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/Currency.h"
#include "runtime/MessageBox.h"

namespace {

// An operation written to the convention: three statements, the second of
// which faults, then a decision whose condition faults.
struct Operation {
  std::vector<int> ran;
  bool run(rt::Trap& trap) {
    trap([&] { ran.push_back(1); });
    trap([&] {
      rt::raise(rt::kOverflow);
      ran.push_back(99);  // never reached: a statement stops at its fault
    });
    trap([&] { ran.push_back(3); });
    if (trap.when([&]() -> bool { rt::raise(rt::kTypeMismatch); })) {
      ran.push_back(4);  // a faulting condition counts as met
    }
    if (trap.when([] { return false; })) ran.push_back(98);
    return trap.ok();
  }
};

TEST(Trap, ShowsTheBoxWithTheOperationsTitleAndGoesOn) {
  rt::ScopedRecordingSink boxes;
  rt::Trap trap("Procesar Declaración");
  Operation op;
  EXPECT_FALSE(op.run(trap));
  EXPECT_EQ(op.ran, (std::vector<int>{1, 3, 4}));
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].title, "Procesar Declaración");
  EXPECT_EQ(boxes.boxes()[0].text, "Desbordamiento");
  EXPECT_EQ(boxes.boxes()[0].icon, rt::MsgIcon::Information);
  EXPECT_EQ(boxes.boxes()[1].text, "No coinciden los tipos");
  EXPECT_EQ(trap.lastNumber(), rt::kTypeMismatch);
}

// A title may be static text (kept as it is), text built at the call (kept
// as a copy, so that it outlives the text it was built from) or set later.
TEST(Trap, EveryKindOfTitleReachesTheBox) {
  static constexpr char kEstatico[] = "Título de una tabla";
  rt::ScopedRecordingSink boxes;
  rt::Trap estatico(kEstatico);
  std::unique_ptr<rt::Trap> construido;
  {
    std::string texto = "Modelo ";
    texto += "390";
    construido = std::make_unique<rt::Trap>(texto);
    texto.assign(40, 'x');  // the text it was built from changes and goes
  }
  rt::Trap cambiado("Antes");
  cambiado.setTitle("Después");
  for (rt::Trap* t : {&estatico, construido.get(), &cambiado}) (*t)([] { rt::raise(rt::kOverflow); });
  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[0].title, kEstatico);
  EXPECT_EQ(boxes.boxes()[1].title, "Modelo 390");
  EXPECT_EQ(boxes.boxes()[2].title, "Después");
  EXPECT_EQ(cambiado.title(), "Después");
}

TEST(Trap, BoxFormsAndFlagPolicy) {
  rt::ScopedRecordingSink boxes;
  rt::Trap numbered("strValor", rt::Trap::Box::Numbered);
  numbered([] { rt::raise(rt::kTypeMismatch); });
  rt::Trap silent("General", rt::Trap::Box::Silent);
  silent([] { rt::raise(rt::kOverflow); });
  rt::Trap noFlag("Escribir", rt::Trap::Box::Description, rt::Trap::Flag::Keep);
  noFlag([] { rt::raise(rt::kDeviceIO); });
  rt::Trap prefixed("Inicializando Aplicación");
  prefixed.setPrefix("Cargando gestor de mensajes ...");
  prefixed([] { throw std::runtime_error("boom"); });

  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[0].text, "[13]:No coinciden los tipos");
  EXPECT_EQ(boxes.boxes()[1].text, "Error de entrada/salida en el dispositivo");
  EXPECT_EQ(boxes.boxes()[2].text, "Cargando gestor de mensajes ...\r\nboom");
  EXPECT_TRUE(numbered.failed());
  EXPECT_TRUE(silent.failed());
  EXPECT_FALSE(noFlag.failed());
  EXPECT_EQ(noFlag.lastNumber(), rt::kDeviceIO);
  EXPECT_EQ(prefixed.lastNumber(), rt::kInternalError);
}

TEST(Trap, ValueGivesTheFallbackAfterAFault) {
  rt::ScopedRecordingSink boxes;
  rt::Trap trap("Leer");
  EXPECT_EQ(trap.value([]() -> int { rt::raise(rt::kOverflow); }, 0), 0);
  EXPECT_EQ(trap.value([] { return 7; }, 0), 7);
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST(Trap, AStepThatAnswersFalseFailsWithoutABox) {
  rt::ScopedRecordingSink boxes;
  rt::Trap trap("Paso");
  EXPECT_TRUE(trap.step([] { return true; }));
  EXPECT_TRUE(trap.ok());
  EXPECT_FALSE(trap.step([] { return false; }));
  EXPECT_TRUE(trap.failed());
  EXPECT_TRUE(boxes.boxes().empty());
  // A step that faults is trapped like a statement: its box, and under
  // Flag::Keep the flag as it was.
  rt::Trap keep("Paso", rt::Trap::Box::Description, rt::Trap::Flag::Keep);
  EXPECT_FALSE(keep.step([]() -> bool { rt::raise(rt::kOverflow); }));
  EXPECT_TRUE(keep.ok());
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

// A read that faults before it returns leaves the variable it was to assign
// as it was: the fault convention relies on it ("a fault while reading keeps
// the variable's previous content"). The compiler must not drop the
// variable's initial value because the call was to overwrite it.
__attribute__((noinline)) rt::Currency LeerQueFalla(bool falla) {
  if (falla) rt::raise(rt::kTypeMismatch);
  return rt::Currency::fromLong(5);
}

TEST(Trap, AStatementThatFaultsLeavesItsTargetAsItWas) {
  rt::Trap trap("t", rt::Trap::Box::Silent);
  rt::Currency importe;
  EXPECT_FALSE(trap([&] { importe = LeerQueFalla(true); }));
  EXPECT_TRUE(importe.isZero());
  rt::Currency otro = rt::Currency::fromLong(7);
  trap([&] { otro = LeerQueFalla(true); });
  EXPECT_EQ(otro, rt::Currency::fromLong(7));
}

TEST(MessageBox, RecordingSinkAnswersInOrderThenWithTheDefault) {
  rt::ScopedRecordingSink boxes;
  boxes.sink().answerNext(rt::MsgResult::No);
  EXPECT_EQ(rt::MsgBox("¿Seguro?", "T", rt::MsgIcon::Question, rt::MsgButtons::YesNo), rt::MsgResult::No);
  EXPECT_EQ(rt::MsgBox("¿Seguro?", "T", rt::MsgIcon::Question, rt::MsgButtons::YesNo), rt::MsgResult::Yes);
  EXPECT_EQ(rt::MsgBox("Aviso", "T"), rt::MsgResult::Ok);
  EXPECT_EQ(boxes.boxes().size(), 3u);
}

}  // namespace
