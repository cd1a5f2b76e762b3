// The envelope a generation writes, byte for byte, and the files around it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "filing/clsGestor_XML.h"
#include "runtime/Clock.h"
#include "runtime/TextFile.h"
#include "tests/filing/EntornoFiling.h"

using namespace filing_test;

namespace {

class Envio : public EntornoFiling {
 protected:
  std::unique_ptr<clsGestor_XML> nuevoGestor() {
    auto gestor = std::make_unique<clsGestor_XML>();
    gestor->strQELNET(qelnet());
    gestor->lngMaxTamaño(150000);
    EXPECT_TRUE(gestor->booCargarFormato(fixture("F_XML.TXT")));
    return gestor;
  }

  static rt::CollectionRef cabecera() {
    return valores({{"K_8008", "300"}, {"K_8009", std::int32_t{2003}}, {"K_8013", "2"}, {"K_8014", "QRN30003"}});
  }

  // The three declarations of the fixtures: two of model 300 and one of 310,
  // with values that hold "&", "<", "'" and Windows-1252 letters, blanks
  // only, blanks around a value, and a value under a fixed-"V" element's
  // counter that must not show.
  void añadirTres(clsGestor_XML& gestor, bool presentador) {
    gestor.strNomRegistroP("RP300");
    gestor.AddDeclaracion(valores({{"K_8011", "12345678Z"},
                                   {"K_8012",
                                    "GARC\xCD"
                                    "A & HIJOS <SL>"},
                                   {"K_0", "S"},
                                   {"K_1001", "1.234,56"},
                                   {"K_1002", "   "},
                                   {"K_1003", " 7,00 "}}),
                          valores({{"1", "PDFIVA300<&>\xD1"}}), presentador);
    gestor.strNomRegistroP("RP300");
    gestor.AddDeclaracion(
        valores(
            {{"K_8011", "B1234567A"}, {"K_8012", "O'NEIL"}, {"K_1001", "0,00"}, {"K_1002", "12,50"}, {"K_1003", ""}}),
        rt::Collection::create(), presentador);
    gestor.strNomRegistroP("RP310");
    auto barras = valores({{"1", "PDFIVA310A"}});
    gestor.AddDeclaracion(valores({{"K_8011", "X0000000T"}, {"K_8012", "ZETA"}, {"K_2001", "1234567"}}), barras,
                          presentador);
    // The writer holds the caller's collection itself and reads it only when
    // the filing file is generated.
    barras->Add("PDFIVA310B", "2");
  }
};

struct CasoEnvio {
  bool presentador;
  const char* esperado;
};

class EnvioFixture : public Envio, public ::testing::WithParamInterface<CasoEnvio> {};

TEST_P(EnvioFixture, EnvelopeAndFilingFileHoldExactlyTheExpectedBytes) {
  auto gestor = nuevoGestor();
  añadirTres(*gestor, GetParam().presentador);
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera(), GetParam().presentador));
  EXPECT_EQ(gestor->strCodigoError(), "");
  EXPECT_TRUE(cajas().empty()) << cajas().front();

  const std::string esperado = leer(fixture(GetParam().esperado));
  ASSERT_FALSE(esperado.empty());
  const std::string envio = leer(qelnet());
  EXPECT_EQ(envio, esperado);

  // Every line ends with CR LF, the last one included.
  ASSERT_GE(envio.size(), 2u);
  EXPECT_EQ(envio.substr(envio.size() - 2), "\r\n");
  for (std::size_t i = 0; i < envio.size(); ++i) {
    if (envio[i] == '\n') {
      EXPECT_TRUE(i > 0 && envio[i - 1] == '\r') << "bare LF at " << i;
    }
    if (envio[i] == '\r') {
      EXPECT_TRUE(i + 1 < envio.size() && envio[i + 1] == '\n') << "bare CR at " << i;
    }
  }

  // The digest covers exactly "<R0>" ... "</DATOS>", without the line end
  // that follows "</DATOS>" in the envelope.
  const auto desde = envio.find("<R0>");
  const auto hasta = envio.find("</DATOS>") + std::string("</DATOS>").size();
  ASSERT_NE(desde, std::string::npos);
  const std::string parteDatos = out() + "/parte-datos";
  escribir(parteDatos, envio.substr(desde, hasta - desde));
  const std::string hash = md5sum(parteDatos);
  ASSERT_EQ(hash.size(), 32u);
  EXPECT_NE(envio.find("<HASH>" + hash + "</HASH>\r\n"), std::string::npos);

  // The filing file is a ZIP archive with one deflated entry named after it.
  const auto entradas = leerZip(filing());
  ASSERT_TRUE(entradas.has_value());
  ASSERT_EQ(entradas->size(), 1u);
  EXPECT_EQ((*entradas)[0].nombre, "ENVIO.XML");
  EXPECT_EQ((*entradas)[0].metodo, ZIP_CM_DEFLATE);
  EXPECT_EQ((*entradas)[0].contenido, esperado);
  EXPECT_EQ(salidaDe("unzip -p " + entreComillas(filing())), esperado);
}

INSTANTIATE_TEST_SUITE_P(Presentador, EnvioFixture,
                         ::testing::Values(CasoEnvio{false, "envio_sin_presentador.xml"},
                                           CasoEnvio{true, "envio_con_presentador.xml"}));

TEST_F(Envio, DeclarationsGoToDiskAsTheyAreAdded) {
  auto gestor = nuevoGestor();
  EXPECT_EQ(ficheros(tmp()).size(), 1u);  // the pending-declarations file, empty
  gestor->strNomRegistroP("RP310");
  gestor->AddDeclaracion(valores({{"K_8011", "A"}, {"K_8012", "B"}, {"K_2001", "C"}}), rt::Collection::create());
  const auto nombres = ficheros(tmp());
  ASSERT_EQ(nombres.size(), 1u);
  EXPECT_EQ(leer(tmp() + "/" + nombres[0]),
            "<DECLAR NAME='1'>\r\n<RI>\r\n<NIF>A</NIF>\r\n<NOMBRE>B</NOMBRE>\r\n"
            "<COMPLEMENTARIA />\r\n</RI>\r\n<RP>\r\n<CMP ID='01' IMP='N' PRC='S'>C</CMP>\r\n"
            "</RP>\r\n</DECLAR>\r\n");
}

TEST_F(Envio, NoDeclarationGivesCountZeroAndAnEmptyDataElement) {
  auto gestor = nuevoGestor();
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
  const std::string envio = leer(qelnet());
  EXPECT_NE(envio.find("</R0>\r\n<RD NUMERO='0'>\r\n</RD>\r\n<DATOS>\r\n</DATOS>\r\n</ENVIO>\r\n"), std::string::npos)
      << envio;
}

TEST_F(Envio, DateAndTimeOfTheControlSectionComeFromOneClockReading) {
  auto gestor = nuevoGestor();
  // A clock that moves on at every reading, across midnight of a year's end.
  int lecturas = 0;
  rt::setClock(
      [&lecturas] { return lecturas++ == 0 ? rt::Date{2003, 12, 31, 23, 59, 59} : rt::Date{2004, 1, 1, 0, 0, 0}; });
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
  const std::string envio = leer(qelnet());
  EXPECT_NE(envio.find("<FCREAC>20031231</FCREAC>\r\n<HCREAC>235959</HCREAC>\r\n"), std::string::npos) << envio;
}

TEST_F(Envio, EveryGenerationReplacesTheEnvelopeCopy) {
  escribir(qelnet(), std::string(5000, 'x'));
  auto gestor = nuevoGestor();
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
  EXPECT_EQ(leer(qelnet()).rfind("<ENVIO>\r\n", 0), 0u);
  EXPECT_EQ(leerZip(filing()).value().at(0).contenido, leer(qelnet()));
}

TEST_F(Envio, AFailedCopyOfTheEnvelopeDoesNotStopTheFiling) {
  escribir(out() + "/fichero", "x");
  auto gestor = nuevoGestor();
  gestor->strQELNET(out() + "/fichero/QELNET.TXT");  // cannot exist
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
  EXPECT_TRUE(cajas().empty());
  EXPECT_EQ(leerZip(filing()).value().size(), 1u);
}

TEST_F(Envio, TheWriterLeavesNoTemporaryFileBehind) {
  {
    auto gestor = nuevoGestor();
    añadirTres(*gestor, false);
    ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
    // Data part and envelope are gone; the pending declarations stay while
    // the writer lives.
    EXPECT_EQ(ficheros(tmp()).size(), 1u);
  }
  EXPECT_TRUE(ficheros(tmp()).empty());
  EXPECT_EQ(ficheros(out()), (std::vector<std::string>{"ENVIO.ZIP", "QELNET.TXT"}));
}

TEST_F(Envio, TheInstalledLayoutGivesTheControlAndHeaderSections) {
  clsGestor_XML gestor;
  gestor.strQELNET(qelnet());
  gestor.lngMaxTamaño(150000);
  ASSERT_TRUE(gestor.booCargarFormato(quarnel::test::prnPath("F_XML.TXT")));
  ASSERT_TRUE(gestor.booGenerarFichero(filing(), cabecera()));
  EXPECT_TRUE(cajas().empty()) << cajas().front();
  const std::string envio = leer(qelnet());
  const std::string hash = envio.substr(envio.find("<HASH>") + 6, 32);
  EXPECT_EQ(envio, "<ENVIO>\r\n<RC>\r\n<FCREAC>20030715</FCREAC>\r\n<HCREAC>090503</HCREAC>\r\n<HASH>" + hash +
                       "</HASH>\r\n</RC>\r\n<R0>\r\n<MODELO>300</MODELO>\r\n<EJERCICIO>2003</EJERCICIO>\r\n"
                       "<PERIODO>2</PERIODO>\r\n<ORIGEN>QRN30003</ORIGEN>\r\n</R0>\r\n<RD NUMERO='0'>\r\n"
                       "</RD>\r\n<DATOS>\r\n</DATOS>\r\n</ENVIO>\r\n");
}

// The installed layout against the installed property definitions: every
// element that names an object and a property counts under that property's
// code, so the print values handed over (keyed "K_" and the code) fill it.
TEST_F(Envio, TheInstalledLayoutCountsUnderTheInstalledPropertyCodes) {
  const std::string instalacion = quarnel::test::installPath();
  std::map<std::string, std::string> codigos;  // "OBJETO|PROPIEDAD" -> code
  for (const std::string& linea : rt::ReadAllLines(instalacion + "/_OBJ/OBJ_PRO.TXT")) {
    if (linea.empty() || linea[0] == ';') continue;
    std::vector<std::string> campos;
    std::stringstream partes(linea);
    for (std::string campo; std::getline(partes, campo, '|');) campos.push_back(campo);
    ASSERT_GE(campos.size(), 9u) << linea;
    codigos[campos[0] + "|" + campos[1]] = campos[8];
  }
  for (const std::string& linea : rt::ReadAllLines(instalacion + "/_PRN/F_XML.TXT")) {
    std::vector<std::string> campos;
    std::stringstream partes(linea);
    for (std::string campo; std::getline(partes, campo, '|');) campos.push_back(campo);
    ASSERT_GE(campos.size(), 6u) << linea;
    if (campos[4].empty()) continue;
    const auto codigo = codigos.find(campos[4] + "|" + campos[5]);
    ASSERT_NE(codigo, codigos.end()) << linea;
    EXPECT_EQ(campos[2], codigo->second) << linea;
  }
}

TEST_F(Envio, ANewWriterStartsFromTheDocumentedSettings) {
  clsGestor_XML gestor;
  EXPECT_FALSE(gestor.booDesarrollo());
  EXPECT_EQ(gestor.lngMaxDeclaraciones(), 100);
  EXPECT_EQ(gestor.lngMaxTamaño(), 10000);
  EXPECT_EQ(gestor.strNomRegistroP(), "RP");
  EXPECT_EQ(gestor.strCodigoError(), "");
  // Beside the library file, which the build puts in the program folder.
  EXPECT_EQ(gestor.strQELNET(), quarnel::test::programPath("QELNET.TXT"));
}

}  // namespace
