/*
 * Checks how error entries become bar-separated records, along the two paths clsGestorErrores
 * offers. Without a journal, booAgregarError appends each entry to a collection and booGrabarError
 * later writes it to the error file. Between booIniciarDiario and booCerrarDiario, each entry goes
 * straight to a ".parcial" file instead, and closing puts the result under the final name. Records
 * need a layout loaded with booCargarFormato first, since it sets the order of the fields. The
 * tests share a fixture with a temporary folder, a recorder of message boxes and one collection,
 * and they judge results by the bytes on disk and the boxes shown.
 */
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "interfaces/clsGestorErrores.h"
#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Fields stand in the order of booAgregarError's parameters. The records of the installed layout
// differ: there referencia comes before texto.
struct Entrada {
  std::int32_t numero;
  std::string codigo, tipo, texto, referencia;
};

// Entries whose texts hold the characters a record must carry intact.
const std::vector<Entrada> kEntradas = {
    {0, "094", "MEN", "Inicio del proceso 21/12/2003 10:15:02 /datos/IVA 2003.TXT", "----------"},
    {1, "010", "GRV", "NIF del declarante no válido: 1234|5678", "REF0000001"},
    {1, "058", "GRV", "Índice no admitido (1; 1,25; 1,35 o 1,5): \"9999\" 'a'", "REF0000001"},
    {1, "220", "AVI", "Base imponible y cuota no coherentes ", "REF0000001"},
    {1, "099", "MEN", "", "REF0000001"},
    {40000, "098", "MEN", ";empieza por punto y coma|y|sigue||", "R04-propia"},
};

// GoogleTest builds a new fixture for each test, so files, boxes and entries do not carry over.
// Members are destroyed in reverse order, so the manager goes before the folder it writes in.
class GestorErrores : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a folder.
    ASSERT_FALSE(carpeta.path().empty());
    fichero = carpeta.file("errores.txt");
    gestor.strFicheroErrores(fichero);
  }

  // Expects true even after the journal has failed: the journal tests call it in that state, so a
  // lost entry shows in booDiarioCorrecto and not in this result.
  void Agregar(const std::vector<Entrada>& entradas) {
    for (const Entrada& e : entradas) {
      EXPECT_TRUE(gestor.booAgregarError(e.numero, e.codigo, e.tipo, e.texto, e.referencia, errores));
    }
  }

  bool GrabarTodas() {
    bool ok = true;
    // The call stands before "&& ok" so that an earlier failure does not short-circuit it and the
    // remaining entries are still written.
    for (const rt::Variant& entrada : *errores) ok = gestor.booGrabarError(entrada.toCollection()) && ok;
    return ok;
  }

  quarnel::test::TempDir carpeta;
  quarnel::test::BoxRecorder cajas;
  std::string fichero;
  rt::CollectionRef errores = rt::Collection::create();
  clsGestorErrores gestor;
};

TEST_F(GestorErrores, EntriesAreAppendedInOrderAsCollections) {
  // An item already in the collection must stay first. Items count from 1, so entry i is found at
  // i + 2: the six entries take places 2 to 7.
  errores->Add(std::string("ya estaba"));
  Agregar(kEntradas);
  ASSERT_EQ(errores->Count(), static_cast<std::int32_t>(kEntradas.size()) + 1);
  EXPECT_EQ(errores->Item(1).toString(), "ya estaba");
  for (std::size_t i = 0; i < kEntradas.size(); ++i) {
    EXPECT_NE(errores->Item(static_cast<std::int32_t>(i) + 2).toCollection(), nullptr);
  }
}

TEST_F(GestorErrores, TheErrorFileHoldsExactlyTheEntriesInOrder) {
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  Agregar(kEntradas);
  ASSERT_TRUE(GrabarTodas());
  std::string esperado;
  for (const Entrada& e : kEntradas) {
    // Built by hand in the field order of the installed layout, CR LF included, so the byte
    // comparison also catches a wrong line end or anything extra.
    esperado += std::to_string(e.numero) + "|" + e.codigo + "|" + e.tipo + "|" + e.referencia + "|" + e.texto + "\r\n";
  }
  EXPECT_EQ(rt::ReadAllBytes(fichero), esperado);
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GestorErrores, EachRecordReadsBackToItsEntry) {
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  Agregar(kEntradas);
  ASSERT_TRUE(GrabarTodas());
  const std::vector<std::string> lineas = rt::ReadAllLines(fichero);
  // Must be fatal, because the loop uses the line index on kEntradas.
  ASSERT_EQ(lineas.size(), kEntradas.size());
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    // Four separators, then the text up to the end of the line.
    std::vector<std::string> campos;
    std::size_t inicio = 0;
    for (int n = 0; n < 4; ++n) {
      const std::size_t barra = lineas[i].find('|', inicio);
      ASSERT_NE(barra, std::string::npos);
      campos.push_back(lineas[i].substr(inicio, barra - inicio));
      inicio = barra + 1;
    }
    // The text comes last, so its own bars need no escaping. "40000|098|MEN|R04-propia|;empieza
    // por punto y coma|y|sigue||" gives back a text that still ends in two bars.
    campos.push_back(lineas[i].substr(inicio));
    EXPECT_EQ(campos[0], std::to_string(kEntradas[i].numero));
    EXPECT_EQ(campos[1], kEntradas[i].codigo);
    EXPECT_EQ(campos[2], kEntradas[i].tipo);
    EXPECT_EQ(campos[3], kEntradas[i].referencia);
    EXPECT_EQ(campos[4], kEntradas[i].texto);
  }
}

TEST_F(GestorErrores, RecordsFollowThoseWrittenBeforeThem) {
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  Agregar({kEntradas[0]});
  ASSERT_TRUE(GrabarTodas());
  // A second collection is needed: errores still holds the first entry, and GrabarTodas would
  // write it again.
  const rt::CollectionRef segunda = rt::Collection::create();
  ASSERT_TRUE(gestor.booAgregarError(2, "098", "MEN", "Correcta", "REF0000002", segunda));
  ASSERT_TRUE(gestor.booGrabarError(segunda->Item(1).toCollection()));
  EXPECT_EQ(rt::ReadAllLines(fichero),
            (std::vector<std::string>{"0|094|MEN|----------|" + kEntradas[0].texto, "2|098|MEN|REF0000002|Correcta"}));
}

TEST_F(GestorErrores, LineEndsCannotSplitARecord) {
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  Agregar({{3, "095", "GRV", "Falta: línea uno\r\nlínea dos\n", "REF|0000003"}});
  ASSERT_TRUE(GrabarTodas());
  // CR and LF each become one blank, so "\r\n" leaves two and the final "\n" one. A bar turns into
  // a blank in the reference, where it would shift the fields, but is kept in the text, as the
  // test below shows.
  EXPECT_EQ(rt::ReadAllBytes(fichero), "3|095|GRV|REF 0000003|Falta: línea uno  línea dos \r\n");
}

TEST_F(GestorErrores, TheLayoutSetsTheOrderOfTheFields) {
  // The layout lines also show what the loader tolerates: a comment after ";", blanks around a
  // field name and lower case.
  const std::string formato = carpeta.write(
      "F_LOG.TXT", "; orden propio\r\nREFERENCIA|ref\r\nCODIGO|c\r\n  tipo |t\r\nNUMERO|n\r\nTEXTO|x\r\n");
  ASSERT_TRUE(gestor.booCargarFormato(formato));
  Agregar({kEntradas[1]});
  ASSERT_TRUE(GrabarTodas());
  EXPECT_EQ(rt::ReadAllBytes(fichero), "REF0000001|010|GRV|1|NIF del declarante no válido: 1234|5678\r\n");
}

TEST_F(GestorErrores, ABadLayoutLineIsRejectedNamingFileAndLine) {
  struct Caso {
    std::string contenido;
    std::string enLaCaja;
  };
  const std::string cuatro = "NUMERO|n\r\nCODIGO|c\r\nTIPO|t\r\nREFERENCIA|r\r\n";
  const std::vector<Caso> casos = {
      {cuatro + "TEXTO\r\n", "línea 5: se esperan los campos CAMPO|DESCRIPCIÓN"},
      {cuatro + "FECHA|f\r\nTEXTO|x\r\n", "línea 5: el campo \"FECHA\" no es"},
      {cuatro + "CODIGO|otra vez\r\nTEXTO|x\r\n", "línea 5: el campo CODIGO ya figura"},
      {cuatro, "falta el campo TEXTO"},
      {"", "no existe"},
  };
  for (const Caso& caso : casos) {
    cajas.sink().clear();
    // A new manager per case, so no layout state passes from one to the next.
    clsGestorErrores otro;
    const std::string ruta = carpeta.file("F_LOG.TXT");
    // Clears the previous case's file. The case with empty content writes none, which is how it
    // reaches the "no existe" message.
    std::filesystem::remove(ruta);
    if (!caso.contenido.empty()) carpeta.write("F_LOG.TXT", caso.contenido);
    EXPECT_FALSE(otro.booCargarFormato(ruta)) << caso.enLaCaja;
    ASSERT_EQ(cajas.boxes().size(), 1u) << caso.enLaCaja;
    EXPECT_THAT(cajas.boxes()[0].text, AllOf(HasSubstr(ruta), HasSubstr(caso.enLaCaja)));
  }
}

TEST_F(GestorErrores, FailuresAreReportedAndNothingFaults) {
  Agregar({kEntradas[1]});
  const rt::CollectionRef entrada = errores->Item(1).toCollection();
  // No layout loaded yet.
  EXPECT_FALSE(gestor.booGrabarError(entrada));
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  // Not an entry of this manager.
  EXPECT_FALSE(gestor.booGrabarError(rt::Collection::create()));
  EXPECT_FALSE(gestor.booGrabarError(nullptr));
  EXPECT_FALSE(gestor.booAgregarError(1, "010", "GRV", "x", "REF", nullptr));
  // A file that cannot be written.
  gestor.strFicheroErrores(carpeta.file("no-hay-carpeta/errores.txt"));
  EXPECT_FALSE(gestor.booGrabarError(entrada));
  // One box per refused call, in order: no layout, a collection without the data, a null entry, a
  // null collection, and a folder that does not exist.
  ASSERT_EQ(cajas.boxes().size(), 5u);
  EXPECT_EQ(cajas.boxes()[0].title, "Grabar Error");
  EXPECT_THAT(cajas.boxes()[0].text, HasSubstr("formato"));
  EXPECT_THAT(cajas.boxes()[1].text, HasSubstr("no tiene el dato"));
  EXPECT_EQ(cajas.boxes()[3].title, "Agregar Error");
  EXPECT_FALSE(rt::FileExists(fichero));
}

// ---- The journal -------------------------------------------------------------

TEST_F(GestorErrores, WithTheJournalEachEntryIsOnTheDiskAsItIsMadeAndTheEndGivesTheSameFile) {
  // What writing the collection at the end gives.
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  Agregar(kEntradas);
  ASSERT_TRUE(GrabarTodas());
  // Reference bytes that the journal must reproduce.
  const std::string alFinal = rt::ReadAllBytes(fichero);

  clsGestorErrores conDiario;
  const std::string otro = carpeta.file("diario.txt");
  const std::string diario = clsGestorErrores::strFicheroDiario(otro);
  EXPECT_EQ(diario, otro + ".parcial");
  conDiario.strFicheroErrores(otro);
  ASSERT_TRUE(conDiario.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  // File name and layout are set beforehand: the journal's name derives from the first, and its
  // records are formatted as entries arrive.
  ASSERT_TRUE(conDiario.booIniciarDiario());
  const rt::CollectionRef coleccion = rt::Collection::create();
  std::string hasta;
  for (const Entrada& e : kEntradas) {
    ASSERT_TRUE(conDiario.booAgregarError(e.numero, e.codigo, e.tipo, e.texto, e.referencia, coleccion));
    const std::string ahora = rt::ReadAllBytes(diario);
    EXPECT_EQ(ahora.substr(0, hasta.size()), hasta);
    // The first CR LF of the new part must be its last two bytes. If 40 bytes were added, it must
    // stand at offset 38, which rules out both a partial record and two at once.
    EXPECT_EQ(ahora.substr(hasta.size()).find("\r\n"), ahora.size() - hasta.size() - 2) << "one whole record more";
    hasta = ahora;
  }
  EXPECT_EQ(coleccion->Count(), 0) << "no entry is kept in memory";
  EXPECT_FALSE(rt::FileExists(otro)) << "the error file appears only at the end";
  EXPECT_TRUE(conDiario.booDiarioCorrecto());
  ASSERT_TRUE(conDiario.booCerrarDiario());
  EXPECT_EQ(rt::ReadAllBytes(otro), alFinal);
  EXPECT_FALSE(rt::FileExists(diario));
  EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(GestorErrores, AJournalThatCannotBeWrittenShowsOneBoxAndLeavesNoErrorFile) {
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  ASSERT_TRUE(gestor.booIniciarDiario());
  Agregar({kEntradas[0]});
  const std::string diario = clsGestorErrores::strFicheroDiario(fichero);
  // One good record gives the size at which the file is then frozen.
  const std::string antes = rt::ReadAllBytes(diario);
  // The file may not grow: every later write fails.
  struct rlimit limite {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
  const struct rlimit sinLimite = limite;
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with an error the manager can report.
  const auto senal = ::signal(SIGXFSZ, SIG_IGN);
  limite.rlim_cur = static_cast<rlim_t>(antes.size());
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  // Limit and signal apply to the whole process, so both are put back right after this call,
  // before the checks.
  Agregar(kEntradas);
  ::setrlimit(RLIMIT_FSIZE, &sinLimite);
  ::signal(SIGXFSZ, senal);

  EXPECT_FALSE(gestor.booDiarioCorrecto());
  ASSERT_EQ(cajas.boxes().size(), 1u) << "one box, not one per entry";
  EXPECT_EQ(cajas.boxes()[0].title, "Agregar Error");
  EXPECT_THAT(cajas.boxes()[0].text, AllOf(HasSubstr(diario), HasSubstr("demasiado grande")));
  // Writing would work again now, yet the entry is dropped: once failed, the journal stays failed,
  // so it cannot resume with a gap in it.
  Agregar({kEntradas[1]});
  EXPECT_FALSE(gestor.booCerrarDiario());
  EXPECT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(rt::ReadAllBytes(diario), antes) << "the journal is left as it is";
  EXPECT_FALSE(rt::FileExists(fichero));
}

TEST_F(GestorErrores, AJournalThatCannotBeCreatedFailsWithABox) {
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_LOG.TXT")));
  gestor.strFicheroErrores(carpeta.file("no-hay-carpeta/errores.txt"));
  EXPECT_FALSE(gestor.booIniciarDiario());
  EXPECT_FALSE(gestor.booDiarioCorrecto());
  // After a failed start the entry is neither kept in the collection nor reported again, hence one
  // box and a count of 0 below.
  Agregar({kEntradas[0]});
  EXPECT_FALSE(gestor.booCerrarDiario());
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "Iniciar Fichero de Errores");
  EXPECT_THAT(cajas.boxes()[0].text, HasSubstr("no existe el fichero o la carpeta"));
  EXPECT_EQ(errores->Count(), 0);
}

TEST(GestorErroresClase, IsCreatedByItsClassIdentity) {
  auto gestor = rt::CreateObjectAs<clsGestorErrores>(ClassIds::kGestorErrores);
  ASSERT_NE(gestor, nullptr);
  const rt::CollectionRef errores = rt::Collection::create();
  // Adding to a collection needs neither a layout nor a file name.
  EXPECT_TRUE(gestor->booAgregarError(0, "094", "MEN", "Inicio", "----------", errores));
  EXPECT_EQ(errores->Count(), 1);
}

}  // namespace
