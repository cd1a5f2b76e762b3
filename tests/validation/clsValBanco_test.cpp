#include "validation/clsValBanco.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool validar(const std::string& entidad, const std::string& sucursal, const std::string& dc,
             const std::string& cuenta) {
  clsValBanco banco;
  banco.strEntidad(entidad);
  banco.strSucursal(sucursal);
  banco.strDC(dc);
  banco.strCuenta(cuenta);
  return banco.booValidar();
}

}  // namespace

TEST(clsValBanco, CalculaLosDosDigitosDeControl) {
  struct Caso {
    std::string entidad, sucursal, cuenta, dc;
  };
  const std::vector<Caso> casos = {
      {"1234", "5678", "0123456789", "01"},  // first: 11 - 0 = 11 -> 0; second: 11 - 10 = 1
      {"0014", "0000", "0000000001", "15"},  // first: 11 - 1 = 10 -> 1
      {"2100", "0418", "0200051332", "45"}, {"1234", "5678", "0000000015", "00"},  // second: 11 - 0 = 11 -> 0
      {"0182", "0000", "1111111111", "90"},
  };
  for (const Caso& c : casos) {
    const std::string cuenta = c.entidad + " " + c.sucursal + " " + c.cuenta;
    EXPECT_TRUE(validar(c.entidad, c.sucursal, c.dc, c.cuenta)) << cuenta << " " << c.dc;
    // Each digit is checked: a wrong first or a wrong second digit fails.
    const auto siguiente = [](char d) { return d == '9' ? '0' : static_cast<char>(d + 1); };
    const std::string otraPrimera = std::string{siguiente(c.dc[0]), c.dc[1]};
    const std::string otraSegunda = std::string{c.dc[0], siguiente(c.dc[1])};
    EXPECT_FALSE(validar(c.entidad, c.sucursal, otraPrimera, c.cuenta)) << cuenta << " " << otraPrimera;
    EXPECT_FALSE(validar(c.entidad, c.sucursal, otraSegunda, c.cuenta)) << cuenta << " " << otraSegunda;
  }
}

TEST(clsValBanco, EntidadOCuentaCeroNuncaValen) {
  // Entity 0000, branch 0000 and account 0000000015 would compute "00".
  EXPECT_FALSE(validar("0000", "0000", "00", "0000000015"));
  EXPECT_FALSE(validar("0", "0000", "00", "0000000015"));
  // Account zero computes "00" too, and is refused as well.
  EXPECT_FALSE(validar("1234", "5678", "00", "0000000000"));
  // A zero branch is a branch like any other.
  EXPECT_TRUE(validar("0014", "0000", "15", "0000000001"));
  EXPECT_TRUE(validar("0014", "0", "15", "1"));
}

TEST(clsValBanco, RellenaLasPartesConCerosDelante) {
  clsValBanco banco;
  EXPECT_EQ(banco.strEntidad(), "0000");
  EXPECT_EQ(banco.strSucursal(), "0000");
  EXPECT_EQ(banco.strDC(), "00");
  EXPECT_EQ(banco.strCuenta(), "0000000000");
  EXPECT_FALSE(banco.booValidar());

  struct Caso {
    std::string escrito, entidad, dc, cuenta;
  };
  const std::vector<Caso> casos = {
      {"14", "0014", "14", "0000000014"},
      {"5", "0005", "05", "0000000005"},
      {" 123 ", "0123", "123", "0000000123"},
      {"00001234", "1234", "1234", "0000001234"},  // the number, not its zeros
      {"0", "0000", "00", "0000000000"},
      {"12345678901", "12345678901", "12345678901", "12345678901"},  // all digits kept
      // No plain number: stored as written.
      {"", "", "", ""},
      {"  ", "  ", "  ", "  "},
      {"-12", "-12", "-12", "-12"},
      {"1.5", "1.5", "1.5", "1.5"},
      {"12A", "12A", "12A", "12A"},
  };
  for (const Caso& c : casos) {
    banco.strEntidad(c.escrito);
    banco.strSucursal(c.escrito);
    banco.strDC(c.escrito);
    banco.strCuenta(c.escrito);
    EXPECT_EQ(banco.strEntidad(), c.entidad) << "'" << c.escrito << "'";
    EXPECT_EQ(banco.strSucursal(), c.entidad) << "'" << c.escrito << "'";
    EXPECT_EQ(banco.strDC(), c.dc) << "'" << c.escrito << "'";
    EXPECT_EQ(banco.strCuenta(), c.cuenta) << "'" << c.escrito << "'";
  }
}

// The control digits the validator accepts for a code, found by trying all
// hundred; "" when none or more than one pass.
std::string dcAceptado(const std::string& entidad, const std::string& sucursal, const std::string& cuenta) {
  std::string aceptado;
  int aceptados = 0;
  for (int n = 0; n < 100; ++n) {
    const std::string dc{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    if (validar(entidad, sucursal, dc, cuenta)) {
      aceptado = dc;
      ++aceptados;
    }
  }
  return aceptados == 1 ? aceptado : std::string();
}

TEST(clsValBanco, UnaParteMasLargaQueSuAnchoNoEsUnaCuenta) {
  // Each over-long part carries, within its width's digits, a code that
  // passes: the digits the control digits are computed from are those of the
  // code that passes, so only the width can refuse it.
  struct Caso {
    const char* que;
    std::string entidad, sucursal, cuenta;  // the code that passes
    std::string largaEntidad, largaSucursal, largaCuenta;
  };
  const std::vector<Caso> casos = {
      // "11234" + "5678" begins with "11234567", as "1123" + "4567" does.
      {"entidad", "1123", "4567", "0123456789", "11234", "5678", "0123456789"},
      {"sucursal", "1234", "5678", "0123456789", "1234", "56789", "0123456789"},
      // The first ten digits of "12345678901" are "1234567890".
      {"cuenta", "1234", "5678", "1234567890", "1234", "5678", "12345678901"},
  };
  for (const Caso& c : casos) {
    const std::string dc = dcAceptado(c.entidad, c.sucursal, c.cuenta);
    ASSERT_EQ(dc.size(), 2u) << c.que;
    EXPECT_FALSE(validar(c.largaEntidad, c.largaSucursal, dc, c.largaCuenta)) << c.que << " " << dc;
  }
  // Control digits "15" pass for 0014 0000 0000000001; "150" begins with them.
  EXPECT_TRUE(validar("0014", "0000", "15", "0000000001"));
  EXPECT_FALSE(validar("0014", "0000", "150", "0000000001"));
  // Leading zeros do not count: these parts fit their width.
  EXPECT_TRUE(validar("01234", "005678", "001", "00123456789"));
}

TEST(clsValBanco, TextoQueNoEsNumeroNoValeNiFalla) {
  EXPECT_FALSE(validar("12A4", "5678", "01", "0123456789"));
  EXPECT_FALSE(validar("1234", "", "01", "0123456789"));
  EXPECT_FALSE(validar("1234", "5678", "", "0123456789"));
  EXPECT_FALSE(validar("1234", "5678", "01",
                       "01234567\xF1"
                       "9"));
  EXPECT_FALSE(validar("+1234", "5678", "01", "0123456789"));
  EXPECT_FALSE(validar(std::string("12\0"
                                   "4",
                                   4),
                       "5678", "01", "0123456789"));
  // Repeated questions give the same answer; nothing is kept.
  clsValBanco banco;
  banco.strEntidad("1234");
  banco.strSucursal("5678");
  banco.strCuenta("0123456789");
  banco.strDC("01");
  EXPECT_TRUE(banco.booValidar());
  EXPECT_TRUE(banco.booValidar());
  banco.strDC("02");
  EXPECT_FALSE(banco.booValidar());
}
