// The General object: its members give what the module routines give, and
// the members that ask for things Linux lacks give a failed query's result.
#include "validation/General.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "tests/validation/CarpetaDePrueba.h"
#include "validation/clsColPropiedades.h"
#include "validation/clsColeccion.h"

namespace {

using GeneralTest = CarpetaDePrueba;

TEST_F(GeneralTest, SharedInstanceIsOneObject) {
  // Both calls must give the same pointer, so whatever one caller does through it reaches the same
  // object as the next caller's.
  EXPECT_EQ(General::instancia(), General::instancia());
  EXPECT_NE(General::instancia(), nullptr);
}

TEST_F(GeneralTest, MembersGiveTheRoutinesResults) {
  const General general;
  // The sign counts towards the width and stays in front of the zeros: "-42" in 6 gives "-"
  // followed by "00042".
  EXPECT_EQ(general.strAlinNumeroDer("-42", 6), "-00042");
  // Zeros go on the right here, so the digits no longer read as the same number: 42 in 5 becomes
  // 42000.
  EXPECT_EQ(general.strAlinNumeroIzq("42", 5), "42000");
  EXPECT_EQ(general.strAlinCadenaIzq("ab", 4), "ab  ");
  // Three fill characters are needed for a width of 5. The odd one goes to the right: one in
  // front, two behind.
  EXPECT_EQ(general.strAlinCadenaCen("ab", 5, "*"), "*ab**");
  EXPECT_EQ(general.strAlinCadenaDer("ab", 4), "  ab");
  EXPECT_EQ(general.dblMax(1, 2), 2);
  EXPECT_EQ(general.dblMin(1, 2), 1);
  // -2.5 gives -2 and not -3: this half is not rounded away from zero.
  EXPECT_DOUBLE_EQ(general.dblRound(-2.5).toDouble(), -2);
  // Without the last two arguments only the first exact match is replaced. With false and -1, the
  // lower-case "x" matches "X" as well and every match is replaced.
  EXPECT_EQ(general.strSustituirString("aXbXc", "X", "-"), "a-bXc");
  EXPECT_EQ(general.strSustituirString("aXbxc", "x", "-", false, -1), "a-b-c");
  EXPECT_TRUE(general.booStrVacio("  "));
  EXPECT_EQ(general.strAddBS(" /Datos "), "/Datos/");
  // The expected folder is the fixture's own, with the closing slash added.
  EXPECT_EQ(general.strGetTempPath(), carpeta() + "/");
  EXPECT_TRUE(general.booExisteFile(carpeta()));

  std::vector<std::string> piezas;
  // Two separators in a row enclose an empty piece, which is kept and counted: "a;;b" gives three.
  EXPECT_EQ(general.intTrocear("a;;b", ";", piezas), 3);
  EXPECT_EQ(piezas, (std::vector<std::string>{"a", "", "b"}));

  rt::CollectionRef col = rt::Collection::create();
  col->Add(rt::Variant(1));
  col->Add(rt::Variant(2));
  col->Add(rt::Variant(3));
  // The result is the number of elements removed. The caller's reference is cleared too, so col
  // must not be used afterwards.
  EXPECT_EQ(general.lngBorrarColeccion(col), 3);
  EXPECT_FALSE(col);
}

TEST_F(GeneralTest, SustituirStringOverflowReachesTheCaller) {
  // The only match lies behind 33000 other characters. This fault leaves the member as rt::Fault,
  // unlike those in FaultsInTheHelpersShowNoBox, which become ordinary results.
  EXPECT_THROW(General().strSustituirString(std::string(33000, '.') + "X", "X", "-"), rt::Fault);
}

TEST_F(GeneralTest, IniThroughGeneral) {
  const General& general = *General::instancia();
  const std::string ini = ruta("general.ini");
  EXPECT_NE(general.INI_intEscribirString(ini, "S", "K", "valor"), 0);
  // Section and key were written as "S" and "K" and are found as "s" and "k": letter case does not
  // matter when reading.
  EXPECT_EQ(general.INI_strLeerString(ini, "s", "k", "def"), "valor");
  EXPECT_EQ(general.INI_strLeerString(ini, "S", "missing", "def"), "def");
  std::vector<std::string> claves;
  EXPECT_EQ(general.INI_intLeerSeccion(ini, "S", claves), 1);
  EXPECT_EQ(claves, std::vector<std::string>{"K"});
}

TEST_F(GeneralTest, CodePagesThroughGeneral) {
  const General general;
  // "ñ" is 0xA4 in code page 850 and 0xF1 in Windows-1252.
  // clang-format off
  EXPECT_EQ(general.strOemToAnsi("Espa\xA4" "a"), "Espa\xF1" "a");
  // The literals are split because a hex escape takes every hex digit that follows: "\xF1a" would
  // be read as the single value F1A, too large for a char.
  EXPECT_EQ(general.strAnsiToOem("Espa\xF1" "a"), "Espa\xA4" "a");
  // clang-format on
}

TEST_F(GeneralTest, WhatLinuxLacksGivesAFailedQuerysResult) {
  const General general;
  EXPECT_EQ(general.strGetWindowsDirectory(), "");
  EXPECT_EQ(general.strGetSystemDirectory(), "");
  // The test's own process is certain to be running, so the 0 and the false below cannot come from
  // a process that has ended.
  const std::int32_t proceso = ::getpid();
  EXPECT_EQ(general.lngGetWinHandle(proceso), 0);
  EXPECT_FALSE(general.booIsAppRunning(proceso));
  // No short names: the path as passed; a blank path an empty Variant.
  EXPECT_EQ(general.strGetShortFileName("/a/b c/d.txt").toString(), "/a/b c/d.txt");
  EXPECT_TRUE(general.strGetShortFileName("  ").isEmpty());
}

TEST_F(GeneralTest, ComputerNameIsTheHostName) {
  char esperado[256] = {};
  // gethostname may leave a cut name without its final zero. The array starts zeroed and its last
  // byte is held back, so the text always ends.
  ASSERT_EQ(::gethostname(esperado, sizeof esperado - 1), 0);
  EXPECT_EQ(General().strGetComputerName(), std::string(esperado));
}

TEST_F(GeneralTest, BooBetweenIncludesBothEnds) {
  const General general;
  struct Caso {
    std::int16_t valor, inicio, final;
    bool esperado;
  };
  // The last row has its bounds the wrong way round: 3 in 5..1 is false, as the ends are not
  // swapped.
  const Caso casos[] = {{1, 1, 5, true},  {5, 1, 5, true},  {3, 1, 5, true},
                        {0, 1, 5, false}, {6, 1, 5, false}, {3, 5, 1, false}};
  for (const Caso& c : casos)
    EXPECT_EQ(general.booBetween(c.valor, c.inicio, c.final), c.esperado)
        << c.valor << " in " << c.inicio << ".." << c.final;
}

TEST_F(GeneralTest, PararSleepsAtLeastThatLong) {
  // A steady clock cannot be set back during the wait, as the wall clock can. Only the lower limit
  // is checked, because a busy machine may sleep longer.
  const auto antes = std::chrono::steady_clock::now();
  General().Parar(20);
  EXPECT_GE(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(20));
  General().Parar(-5);  // nothing to wait for
}

// The helpers trap their faults without a word: a fault gives its result
// and never a box.
TEST_F(GeneralTest, FaultsInTheHelpersShowNoBox) {
  // The recorder has to exist before the first call that faults. It is asked once, at the end, for
  // all of them.
  quarnel::test::BoxRecorder cajas;
  const General general;
  // A width below zero, or below with an empty fill text, gives the text back unchanged.
  EXPECT_EQ(general.strAlinCadenaIzq("ab", -1), "ab");
  EXPECT_EQ(general.strAlinCadenaCen("ab", 5, ""), "ab");
  EXPECT_EQ(general.strAlinNumeroDer("-42", -3), "-42");
  std::vector<std::string> claves;
  EXPECT_EQ(general.INI_intLeerSeccion(carpeta() + "/no/such.ini", "S", claves), 0);
  EXPECT_EQ(general.INI_intEscribirString(carpeta() + "/no/such/dir.ini", "S", "K", "V"), 0);
  clsColeccion coleccion;
  coleccion.Add(rt::Variant("uno"), "k");
  // "K" counts as the key "k" already in use, so the second element is not stored and the count
  // stays 1.
  coleccion.Add(rt::Variant("dos"), "K");  // a key already in use is refused
  EXPECT_EQ(coleccion.lngCount(), 1);
  EXPECT_TRUE(coleccion.Item(rt::Variant("nada")).isEmpty());
  EXPECT_TRUE(cajas.boxes().empty());
}

}  // namespace
