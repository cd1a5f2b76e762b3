// Failures of a generation: each shows its box, makes booGenerarFichero
// false, and leaves the files as they were wherever the step that failed had
// not yet replaced them. Faults are real ones: files missing at the moment
// they are read, and paths that cannot exist (a file below a regular file).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filing/clsGestor_XML.h"
#include "interfaces/clsMD5.h"
#include "runtime/Component.h"
#include "runtime/MessageBox.h"
#include "tests/filing/EntornoFiling.h"

using namespace filing_test;

namespace {

class Fallos : public EntornoFiling {
 protected:
  void SetUp() override {
    EntornoFiling::SetUp();
    escribir(qelnet(), "OLD");
    escribir(out() + "/fichero", "a regular file");
  }

  void TearDown() override {
    if (md5Sustituido_) {
      rt::UnregisterClass(ClassIds::kMD5);
      rt::RegisterClass(ClassIds::kMD5, "Quarnel_Componentes.clsMD5", [] { return std::make_shared<clsMD5>(); });
    }
    EntornoFiling::TearDown();
  }

  std::unique_ptr<clsGestor_XML> gestorConDos() {
    const std::string layout = raiz() + "/F_XML.TXT";
    escribir(layout, "RC|HASH|0\nR0|MODELO|1\nRI|NIF|2\nRP300|C01|3\n");
    auto gestor = std::make_unique<clsGestor_XML>();
    gestor->strQELNET(qelnet());
    gestor->lngMaxTamaño(150000);
    EXPECT_TRUE(gestor->booCargarFormato(layout));
    añadir(*gestor, "A");
    añadir(*gestor, "B");
    return gestor;
  }

  static void añadir(clsGestor_XML& gestor, const std::string& nif) {
    gestor.strNomRegistroP("RP300");
    gestor.AddDeclaracion(valores({{"K_2", nif}, {"K_3", "1"}}), valores({{"1", "PDF" + nif}}));
  }

  static rt::CollectionRef cabecera() { return valores({{"K_1", "300"}}); }

  void borrarTemporales() {
    for (const auto& nombre : ficheros(tmp())) std::filesystem::remove(tmp() + "/" + nombre);
  }

  // The MD5 component is made by class identity: this one removes the data
  // part (and every other temporary file) just before the real component is
  // handed over, so that the digest meets a file that is not there.
  void md5SinDatos() {
    md5Sustituido_ = true;
    rt::UnregisterClass(ClassIds::kMD5);
    rt::RegisterClass(ClassIds::kMD5, "Quarnel_Componentes.clsMD5", [this] {
      borrarTemporales();
      return std::make_shared<clsMD5>();
    });
  }

  void esperarSoloCaja(const std::string& titulo, const std::string& texto, rt::MsgIcon icono) {
    ASSERT_EQ(cajasCompletas().size(), 1u) << cajas().front();
    EXPECT_EQ(cajasCompletas()[0].title, titulo);
    EXPECT_EQ(cajasCompletas()[0].text, texto);
    EXPECT_EQ(cajasCompletas()[0].icon, icono);
  }

 private:
  bool md5Sustituido_ = false;
};

TEST_F(Fallos, AFailedDigestWritesNoEnvelopeAndNoFilingFile) {
  auto gestor = gestorConDos();
  md5SinDatos();
  EXPECT_FALSE(gestor->booGenerarFichero(filing(), cabecera()));
  esperarSoloCaja("Generar fichero", "Error al generar el MD5", rt::MsgIcon::Critical);
  EXPECT_EQ(gestor->strCodigoError(), "");
  EXPECT_TRUE(ficheros(tmp()).empty());  // no envelope was begun
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"QELNET.TXT", "fichero"}));
  EXPECT_EQ(leer(qelnet()), "OLD");
}

struct CasoCompresion {
  const char* nombre;
  const char* destino;  // below out()
};

class Compresion : public Fallos, public ::testing::WithParamInterface<CasoCompresion> {};

TEST_P(Compresion, AFailedCompressionIsNoSizeFailure) {
  std::filesystem::create_directory(out() + "/carpeta.zip");
  auto gestor = gestorConDos();
  EXPECT_FALSE(gestor->booGenerarFichero(out() + GetParam().destino, cabecera()));
  esperarSoloCaja("Crear Fichero", "Error al comprimir fichero", rt::MsgIcon::Information);
  EXPECT_EQ(gestor->strCodigoError(), "");
  // The envelope was made and copied before the compression.
  const std::string envio = leer(qelnet());
  EXPECT_EQ(envio.rfind("<ENVIO>\r\n<RC>\r\n<HASH>", 0), 0u) << envio;
  EXPECT_EQ(envio.substr(envio.size() - 20), "</DATOS>\r\n</ENVIO>\r\n");
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"QELNET.TXT", "fichero"}));
  EXPECT_TRUE(std::filesystem::is_empty(out() + "/carpeta.zip"));
}

INSTANTIATE_TEST_SUITE_P(Destinos, Compresion,
                         ::testing::Values(CasoCompresion{"BelowARegularFile", "/fichero/ENVIO.ZIP"},
                                           CasoCompresion{"AFolder", "/carpeta.zip"},
                                           CasoCompresion{"MissingFolder", "/no/hay/ENVIO.ZIP"}),
                         [](const ::testing::TestParamInfo<CasoCompresion>& caso) {
                           return std::string(caso.param.nombre);
                         });

TEST_F(Fallos, AMissingPendingFileFailsTheJoinAndWritesNothingFurther) {
  auto gestor = gestorConDos();
  borrarTemporales();
  EXPECT_FALSE(gestor->booGenerarFichero(filing(), cabecera()));
  ASSERT_EQ(cajasCompletas().size(), 1u) << cajas().front();
  EXPECT_EQ(cajasCompletas()[0].title, "Concatenar Ficheros");
  EXPECT_EQ(gestor->strCodigoError(), "");
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"QELNET.TXT", "fichero"}));
  EXPECT_EQ(leer(qelnet()), "OLD");
}

TEST_F(Fallos, NoTemporaryFolderForTheDataPartFailsTheGeneration) {
  auto gestor = gestorConDos();
  ::setenv("TMPDIR", (out() + "/fichero/tmp").c_str(), 1);
  EXPECT_FALSE(gestor->booGenerarFichero(filing(), cabecera()));
  ASSERT_EQ(cajasCompletas().size(), 1u) << cajas().front();
  EXPECT_EQ(cajasCompletas()[0].title, "Generar fichero");
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"QELNET.TXT", "fichero"}));
  EXPECT_EQ(leer(qelnet()), "OLD");
}

TEST_F(Fallos, DeclarationsThatCouldNotBeWrittenAreNeverFiled) {
  // No temporary folder when the writer is made: it has no pending file.
  ::setenv("TMPDIR", (out() + "/fichero/tmp").c_str(), 1);
  auto gestor = gestorConDos();
  ::setenv("TMPDIR", tmp().c_str(), 1);
  // Each declaration: the open fails, then each of its eight lines.
  std::vector<std::string> esperados;
  for (int declaracion = 0; declaracion < 2; ++declaracion) {
    esperados.push_back("Abrir fichero");
    esperados.insert(esperados.end(), 8, "Escribir linea");
  }
  std::vector<std::string> titulos;
  for (const auto& caja : cajasCompletas()) titulos.push_back(caja.title);
  EXPECT_EQ(titulos, esperados);
  olvidarCajas();
  EXPECT_FALSE(gestor->booGenerarFichero(filing(), cabecera()));
  EXPECT_EQ(gestor->strCodigoError(), "");
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"QELNET.TXT", "fichero"}));
  EXPECT_EQ(leer(qelnet()), "OLD");
  EXPECT_TRUE(ficheros(tmp()).empty());
}

TEST_F(Fallos, ADeclarationLostAfterOthersWereWrittenStopsTheFiling) {
  const std::string layout = raiz() + "/F_XML.TXT";
  escribir(layout, "RC|HASH|0\nR0|MODELO|1\nRI|NIF|2\nRP300|C01|3\n");
  clsGestor_XML gestor;
  gestor.strQELNET(qelnet());
  ASSERT_TRUE(gestor.booCargarFormato(layout));
  añadir(gestor, "A");
  // The pending file turns into a folder: the next block cannot be written.
  const auto nombres = ficheros(tmp());
  ASSERT_EQ(nombres.size(), 1u);
  const std::string pendiente = tmp() + "/" + nombres[0];
  std::filesystem::remove(pendiente);
  std::filesystem::create_directory(pendiente);
  añadir(gestor, "B");
  ASSERT_FALSE(cajas().empty());
  EXPECT_EQ(cajasCompletas()[0].title, "Abrir fichero");
  std::filesystem::remove(pendiente);
  escribir(pendiente, "");
  olvidarCajas();
  EXPECT_FALSE(gestor.booGenerarFichero(filing(), cabecera()));
  EXPECT_TRUE(cajas().empty());
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"QELNET.TXT", "fichero"}));
  EXPECT_EQ(leer(qelnet()), "OLD");
}

}  // namespace
