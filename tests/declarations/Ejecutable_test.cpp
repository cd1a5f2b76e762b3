// Returns of models 300, 320, 330, 331, 390 and 391 through the real program: each
// example data file is run (in paper mode unless said) and the whole error
// file compared
// with the expected one beside it (examples/<file>.errors.txt), in which the
// start entry's date and time read "DD/MM/AAAA HH:MM:SS".
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/Ejecucion.h"
#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::readFile;
using quarnel::test::sourcePath;

struct Ejemplo {
  const char* fichero;    // in examples/, without ".txt"
  int salida;             // exit status: 0 all returns passed, 1 the batch ended on a failed return
  bool internet = false;  // filed over the internet (no printed copies)
};

std::ostream& operator<<(std::ostream& os, const Ejemplo& e) { return os << e.fichero; }

class Ejecutable : public testing::TestWithParam<Ejemplo> {};

TEST_P(Ejecutable, WritesTheExpectedErrorFile) {
  const Ejemplo& e = GetParam();
  // A program folder of its own, so that runs of other tests do not meet
  // this one's lock; the data file sits below the data folder as it does
  // below the source tree, so that the start entry names it the same way.
  quarnel::test::Ejecucion ejecucion;
  const std::string datos = std::string("examples/") + e.fichero + ".txt";
  std::filesystem::create_directories(ejecucion.enDatos("examples"));
  ejecucion.Escribir(datos, readFile(sourcePath(datos)));
  const std::string errores = ejecucion.enDatos("ERRORES.TXT");
  const std::string envio = ejecucion.enDatos("ENVIO.ZIP");
  // clang-format off
  const std::string ini = ejecucion.Escribir("param.ini",
                                             "[PARAMETROS]\r\n"
                                             "F_DATOS=" + datos + "\r\n"
                                             "F_ERRORES=" + errores + "\r\n"
                                             "F_INTERNET=" + (e.internet ? envio : "") + "\r\n"
                                             "IDIOMA=C\r\n"
                                             "TIPO_CARACTERES=ANSI\r\n"
                                             "IMPRESORA=PDF\r\n"
                                             "COP_ADM=" + (e.internet ? "0" : "1") + "\r\n"
                                             "COP_INT=" + (e.internet ? "0" : "1") + "\r\n"
                                             "FACTURAS=N\r\n"
                                             "PROG_AYUDA=N\r\n"
                                             "QEL=N\r\n");
  // clang-format on
  const quarnel::test::Resultado resultado = ejecucion.Ejecutar({ini});
  EXPECT_EQ(resultado.salida, e.salida) << resultado.cajas;
  // No message box (a sanitized build may add its own report lines), but
  // for the one that says where the printer "PDF" keeps its jobs.
  EXPECT_EQ(resultado.titulos(), quarnel::test::CajasSinFallos(ejecucion.programa())) << resultado.cajas;

  const std::regex fechaHora(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
  const std::string obtenido =
      std::regex_replace(readFile(errores), fechaHora, "DD/MM/AAAA HH:MM:SS", std::regex_constants::format_first_only);
  const std::string esperado = readFile(sourcePath(std::string("examples/") + e.fichero + ".errors.txt"));
  ASSERT_FALSE(esperado.empty());
  EXPECT_EQ(obtenido, esperado);
  // A filing file is written only when every return passed.
  EXPECT_EQ(quarnel::test::exists(envio), e.internet && e.salida == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, Ejecutable,
    testing::Values(Ejemplo{"sample-300", 0}, Ejemplo{"sample-300-findings", 1}, Ejemplo{"sample-320", 0},
                    Ejemplo{"sample-320-findings", 1}, Ejemplo{"sample-330", 0}, Ejemplo{"sample-330-findings", 1},
                    Ejemplo{"sample-331", 0}, Ejemplo{"sample-331-findings", 1}, Ejemplo{"sample-390", 0},
                    Ejemplo{"sample-390-findings", 1}, Ejemplo{"sample-391", 0}, Ejemplo{"sample-391-findings", 1},
                    Ejemplo{"sample-390", 0, true}, Ejemplo{"sample-391", 0, true},
                    Ejemplo{"sample-300-internet", 1, true}, Ejemplo{"sample-300", 0, true}),
    [](const auto& info) {
      std::string nombre = std::string(info.param.internet ? "Internet_" : "Paper_") + info.param.fichero;
      for (char& c : nombre)
        if (c == '-') c = '_';
      return nombre;
    });

}  // namespace
