// Inputs no validator may choke on: empty and blank text, very long text,
// bytes above 127, embedded NUL characters and control characters. Each must
// give an ordinary answer, with no fault reaching the caller and no box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"
#include "validation/clsValBanco.h"
#include "validation/clsValFecha.h"
#include "validation/clsValNIF.h"
#include "validation/clsValNumFijo.h"
#include "validation/clsValNumero.h"

namespace {

// Gives one string with each byte from 0x80 to 0xFF once, 128 in all. The counter is an int
// because a char can't hold the bound 256. Where char is signed these bytes are negative values,
// which a table index or a character test can mishandle.
std::string bytesAltos() {
  std::string s;
  for (int c = 128; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

// Built once and shared by reference, since several entries hold 200,000 bytes. A new entry must
// be invalid as a NIF, fixed number, bank field and date, because those tests assert rejection.
// Texts with a NUL need the explicit length, or they would end at it: "12\0" "5" counts 4 bytes.
// Literals are split after an escape so that it can't take in the digits that follow.
const std::vector<std::string>& entradasHostiles() {
  // clang-format off
  static const std::vector<std::string> entradas = {
      "",
      " ",
      std::string(200000, ' '),
      std::string(200000, 'x'),
      std::string(200000, '/'),
      "12345678" + std::string(200000, 'Z'),
      bytesAltos(),
      "\xD1\xF1\xC7\xE7\xFF\x80\x81\x9F",
      "1234567\xF1Z",
      "\xF1" "1234567L",
      std::string("\0", 1),
      std::string(9, '\0'),
      std::string("1234\0" "678Z", 9),
      std::string("\0" "1234567L", 9),
      std::string("01/05\0" "2003", 10),
      std::string("12\0" "5", 4),
      "\t12345678Z",
      "12345678Z\r\n",
      "\x1A",
  };
  // clang-format on
  return entradas;
}

// Failure messages give the size only, as the text itself may be huge or unprintable.
std::string describir(const std::string& s) { return "input of " + std::to_string(s.size()) + " bytes"; }

}  // namespace

// One recorder spans the whole loop, so a box from any input shows in the final check, though not
// which input raised it.
TEST(Robustez, NingunaEntradaHaceFallarAlNIF) {
  quarnel::test::BoxRecorder cajas;
  for (const std::string& e : entradasHostiles()) {
    for (bool autoFormato : {false, true}) {
      clsValNIF nif;
      nif.booAutoFormato(autoFormato);
      EXPECT_NO_THROW(nif.strValor(e)) << describir(e);
      EXPECT_FALSE(nif.booVal_Correcto()) << describir(e);
      // The added digit means that even the empty entry arrives here as a non-empty text, and a
      // trailing NUL or line break ends up inside it.
      EXPECT_NO_THROW(nif.strValorNIF(e + "1")) << describir(e);
      EXPECT_NO_THROW(nif.strValorCIF(e + "2")) << describir(e);
      EXPECT_FALSE(nif.booVal_Correcto()) << describir(e);
      EXPECT_NO_THROW(nif.booDesconocido(true)) << describir(e);
      EXPECT_NO_THROW(nif.booDesconocido(false)) << describir(e);
    }
  }
  // A NUL is no category letter, not even as the first character.
  clsValNIF nif;
  // Length 9 covers the NUL and the eight characters after it.
  nif.strValorNIF(
      std::string("\0"
                  "1234567L",
                  9));
  EXPECT_EQ(nif.intError(), 4);
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST(Robustez, NingunaEntradaHaceFallarAlNumeroFijo) {
  quarnel::test::BoxRecorder cajas;
  for (const std::string& e : entradasHostiles()) {
    for (bool autoFormato : {false, true}) {
      clsValNumFijo v;
      v.booAutoFormato(autoFormato);
      EXPECT_NO_THROW(v.strValor(e)) << describir(e);
      EXPECT_FALSE(v.booValCorrecto()) << describir(e);
      // The type is asked for after a rejected value, which must be harmless too.
      EXPECT_NO_THROW(v.strTipo()) << describir(e);
    }
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

// All four fields get the same text, and the verdict comes only from booValidar once they are set.
TEST(Robustez, NingunaEntradaHaceFallarAlBanco) {
  quarnel::test::BoxRecorder cajas;
  for (const std::string& e : entradasHostiles()) {
    clsValBanco banco;
    EXPECT_NO_THROW(banco.strEntidad(e));
    EXPECT_NO_THROW(banco.strSucursal(e));
    EXPECT_NO_THROW(banco.strDC(e));
    EXPECT_NO_THROW(banco.strCuenta(e));
    EXPECT_FALSE(banco.booValidar()) << describir(e);
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST(Robustez, NingunaEntradaHaceFallarALaFecha) {
  quarnel::test::BoxRecorder cajas;
  for (const std::string& e : entradasHostiles()) {
    for (tipFormatoFecha formato : {tipffDDMMAAAA, tipffAAAAMMDD}) {
      for (const std::string separadores : {"/-.", ""}) {
        clsValFecha f;
        f.Formato(formato);
        f.strSeparadores_Validos(separadores);
        EXPECT_NO_THROW(f.strValor(e)) << describir(e);
        EXPECT_FALSE(f.booVal_Correcto()) << describir(e);
        EXPECT_NO_THROW(f.strFechaS()) << describir(e);
        // Rejection must come from an ordinary check, so the code may not be 100.
        EXPECT_NE(f.intError(), 100) << describir(e);
      }
    }
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

// The first loop leaves open whether an input counts as a number; it only rules out code 100.
TEST(Robustez, NingunaEntradaHaceFallarAlNumero) {
  quarnel::test::BoxRecorder cajas;
  for (const std::string& e : entradasHostiles()) {
    for (const std::string separadores : {".,", ""}) {
      clsValNumero n;
      n.strSeparadores_Decimales_Validos(separadores);
      EXPECT_NO_THROW(n.strValor(e)) << describir(e);
      EXPECT_NO_THROW(n.strEntero_con_miles()) << describir(e);
      EXPECT_NE(n.intError(), 100) << describir(e);
    }
  }
  // Checked before the second loop, which raises boxes on purpose.
  EXPECT_TRUE(cajas.boxes().empty());

  // Numbers that no 16-bit counter or double can hold are refused with the
  // fault's box and code 100, never with a fault to the caller.
  for (const std::string& e : {std::string(40000, '0'), std::string(40000, '1'), "1." + std::string(40000, '5')}) {
    // Emptied on each pass so that the count of exactly one box holds for each text by itself.
    cajas.sink().clear();
    clsValNumero n;
    EXPECT_NO_THROW(n.strValor(e));
    EXPECT_EQ(n.intError(), 100);
    EXPECT_FALSE(n.booFmt_Correcto());
    // ASSERT leaves the test here when the count is wrong, as the next lines index the first box.
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "Analizar");
    EXPECT_EQ(cajas.boxes()[0].text, "[6]:Desbordamiento");
  }
}
