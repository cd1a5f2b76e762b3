/*
 * Checks how clsGestorMensajes loads a file of CODE|TYPE|LANGUAGE|TEXT| lines and how it answers
 * lookups. Tests set the path with strFichero, call booCargar, then ask strMensaje for texts. A
 * lookup that finds nothing gives the code in brackets without showing a box, whereas a load that
 * fails returns false and shows one. The fixture supplies a temporary folder for made-up message
 * files and a recorder for those boxes.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsGestorMensajes.h"
#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// cajas records the boxes, so a test can count them and read their text.
class GestorMensajes : public ::testing::Test {
 protected:
  // Loads a message file of the given content; the result of booCargar.
  bool Cargar(const std::string& contenido) {
    gestor.strFichero(carpeta.write("MENSAJES.TXT", contenido));
    return gestor.booCargar();
  }

  quarnel::test::TempDir carpeta;
  quarnel::test::BoxRecorder cajas;
  clsGestorMensajes gestor;
};

TEST_F(GestorMensajes, GivesTheTextForCodeTypeAndLanguage) {
  ASSERT_TRUE(
      Cargar("; prueba\r\n"
             "010|GRV|C|NIF del declarante no válido: |\r\n"
             "010|GRV|E|NIF ez da zuzena: |\r\n"
             "149|MEN|C|Procesando la declaración nº |\r\n"
             "380|MEN|C|Ejemplar para la Administración|\r\n"
             "058|GRV|C|Índice (1; 1,25) \"citado\" | con barra: |\r\n"
             "098|MEN|C||\r\n"));
  struct Caso {
    std::string codigo, tipo, idioma, texto;
  };
  // The cases walk through the fallbacks. Language ignores case, and an empty one, or one without
  // a text for that code, falls back to "C". A code known under another type still gives its text,
  // so 380 asked for as GRV finds the MEN one. An empty text is a valid answer, distinct from the
  // bracketed code.
  const std::vector<Caso> casos = {
      {"010", "GRV", "C", "NIF del declarante no válido: "},
      {"010", "GRV", "E", "NIF ez da zuzena: "},
      {"010", "GRV", "e", "NIF ez da zuzena: "},
      {"010", "GRV", "", "NIF del declarante no válido: "},
      {"010", "GRV", "c", "NIF del declarante no válido: "},
      {"149", "MEN", "E", "Procesando la declaración nº "},  // no text of its own: "C"
      {"380", "MEN", "X", "Ejemplar para la Administración"},
      {"058", "GRV", "C", "Índice (1; 1,25) \"citado\" | con barra: "},
      {"098", "MEN", "C", ""},
      {"380", "GRV", "C", "Ejemplar para la Administración"},  // known only as MEN
      {"999", "GRV", "C", "[999]"},
      {"", "MEN", "C", "[]"},
      {"-- ERROR --", "MEN", "C", "[-- ERROR --]"},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(gestor.strMensaje(caso.codigo, caso.tipo, caso.idioma), caso.texto)
        << caso.codigo << " " << caso.tipo << " " << caso.idioma;
  }
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GestorMensajes, BeforeLoadingEveryCodeIsUnknown) { EXPECT_EQ(gestor.strMensaje("094", "MEN", "C"), "[094]"); }

TEST_F(GestorMensajes, TheInstalledFileLoads) {
  gestor.strFichero(quarnel::test::prnPath("MENSAJES.TXT"));
  ASSERT_TRUE(gestor.booCargar());
  EXPECT_TRUE(cajas.boxes().empty());
  EXPECT_EQ(gestor.strMensaje("149", "MEN", "C"), "Procesando la declaración nº ");
  EXPECT_EQ(gestor.strMensaje("380", "MEN", "C"), "Ejemplar para la Administración");
  EXPECT_EQ(gestor.strMensaje("381", "MEN", "E"), "Ejemplar para el interesado");
  EXPECT_EQ(gestor.strMensaje("229", "MEN", "C"), "¿Está Vd. seguro de que desea cancelar el proceso?");
  // A code absent from the installed file, so loading it does not change the answer for unknown
  // codes.
  EXPECT_EQ(gestor.strMensaje("276", "MEN", "C"), "[276]");
}

TEST_F(GestorMensajes, ABadLineIsRejectedNamingFileAndLine) {
  const std::string bueno = "094|MEN|C|Inicio del proceso|\r\n";
  struct Caso {
    std::string linea;
    std::string motivo;
  };
  // Each case breaks one rule: three digits, a known type, a language, the closing bar, the number
  // of fields, and no repeated code, type and language.
  const std::vector<Caso> casos = {
      {"12|GRV|C|Texto|", "tres cifras"},
      {"0A4|GRV|C|Texto|", "tres cifras"},
      {"012|ERR|C|Texto|", "MEN, GRV ni AVI"},
      {"012|GRV||Texto|", "idioma"},
      {"012|GRV|C|Texto sin final", "terminar con \"|\""},
      {"012|GRV|C", "CÓDIGO|TIPO|IDIOMA|TEXTO|"},
      {"094|MEN|C|Otra vez|", "ya está definido"},
  };
  for (const Caso& caso : casos) {
    // Drops the box of the previous case, so the count of one below refers to this load alone.
    cajas.sink().clear();
    clsGestorMensajes otro;
    const std::string ruta = carpeta.write("MENSAJES.TXT", "; cabecera\r\n" + bueno + caso.linea + "\r\n");
    otro.strFichero(ruta);
    EXPECT_FALSE(otro.booCargar()) << caso.linea;
    ASSERT_EQ(cajas.boxes().size(), 1u) << caso.linea;
    EXPECT_THAT(cajas.boxes()[0].text, AllOf(HasSubstr(ruta + ", línea 3: "), HasSubstr(caso.motivo))) << caso.linea;
    // A file that failed to load leaves no half-loaded texts behind.
    EXPECT_EQ(otro.strMensaje("094", "MEN", "C"), "[094]");
  }
}

TEST_F(GestorMensajes, AMissingOrEmptyFileIsRefused) {
  gestor.strFichero(carpeta.file("no-existe.txt"));
  EXPECT_FALSE(gestor.booCargar());
  // A file that can be read but defines no message is refused too, with a message of its own.
  EXPECT_FALSE(Cargar("; nada más que comentarios\r\n"));
  ASSERT_EQ(cajas.boxes().size(), 2u);
  EXPECT_THAT(cajas.boxes()[0].text, AllOf(HasSubstr("no-existe.txt"), HasSubstr("no existe")));
  EXPECT_THAT(cajas.boxes()[1].text, HasSubstr("no contiene ningún mensaje"));
}

TEST_F(GestorMensajes, LinesMayEndInLfAndCommentsMayBeIndented) {
  // Covers an empty line and a last line without a line end, besides the indented comment.
  ASSERT_TRUE(Cargar("   ; comentario\n\n098|MEN|C|Correcta|\n099|MEN|C|Incompleta|"));
  EXPECT_EQ(gestor.strMensaje("098", "MEN", "C"), "Correcta");
  EXPECT_EQ(gestor.strMensaje("099", "MEN", "C"), "Incompleta");
}

TEST(GestorMensajesClase, IsCreatedByItsClassIdentity) {
  auto gestor = rt::CreateObjectAs<clsGestorMensajes>(ClassIds::kGestorMensajes);
  ASSERT_NE(gestor, nullptr);
  // A manager created through its class identity starts with no texts, like one built directly.
  EXPECT_EQ(gestor->strMensaje("098", "MEN", "C"), "[098]");
}

}  // namespace
