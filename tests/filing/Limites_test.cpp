// The two limits of a filing file: how many declarations ("E1") and how many
// bytes of compressed file ("E2"). Both are strict: the limit itself passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "filing/clsGestor_XML.h"
#include "tests/filing/EntornoFiling.h"

using namespace filing_test;

namespace {

class Limites : public EntornoFiling {
 protected:
  std::unique_ptr<clsGestor_XML> gestorCon(int declaraciones, std::int32_t maxTamaño) {
    const std::string layout = raiz() + "/F_XML.TXT";
    escribir(layout, "RC|HASH|0\nR0|MODELO|1\nRI|NIF|2\nRP300|C01|3|||S|S\n");
    auto gestor = std::make_unique<clsGestor_XML>();
    gestor->strQELNET(qelnet());
    gestor->lngMaxDeclaraciones(100);
    gestor->lngMaxTamaño(maxTamaño);
    EXPECT_TRUE(gestor->booCargarFormato(layout));
    for (int i = 1; i <= declaraciones; ++i) {
      gestor->strNomRegistroP("RP300");
      gestor->AddDeclaracion(valores({{"K_2", "NIF" + std::to_string(i)}, {"K_3", std::to_string(i * 7919)}}),
                             valores({{"1", "PDFIVA" + std::to_string(i * 104729)}}));
    }
    return gestor;
  }
  static rt::CollectionRef cabecera() { return valores({{"K_1", "300"}}); }
};

TEST_F(Limites, AHundredDeclarationsAreFiled) {
  auto gestor = gestorCon(100, 150000);
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
  EXPECT_EQ(gestor->strCodigoError(), "");
  const std::string envio = leer(qelnet());
  EXPECT_NE(envio.find("<RD NUMERO='100'>\r\n"), std::string::npos);
  EXPECT_NE(envio.find("<REG NAME='100'>\r\n<SUBREG ORDEN='1'>PDFIVA10472900</SUBREG>\r\n</REG>\r\n"
                       "</DATOS>\r\n</ENVIO>\r\n"),
            std::string::npos);
  EXPECT_EQ(leerZip(filing()).value().at(0).contenido, envio);
}

TEST_F(Limites, OneMoreDeclarationGivesE1AndWritesNothing) {
  escribir(qelnet(), "OLD");
  auto gestor = gestorCon(101, 150000);
  EXPECT_FALSE(gestor->booGenerarFichero(filing(), cabecera()));
  EXPECT_EQ(gestor->strCodigoError(), "E1");
  EXPECT_TRUE(cajas().empty());
  // The pending declarations are deleted; no data part, no envelope, no
  // filing file, and the former envelope copy stays.
  EXPECT_TRUE(ficheros(tmp()).empty());
  EXPECT_EQ(ficheros(out()), std::vector<std::string>{"QELNET.TXT"});
  EXPECT_EQ(leer(qelnet()), "OLD");
}

TEST_F(Limites, AFilingFileOfExactlyTheLimitIsKeptAndOneByteMoreGivesE2) {
  // The same declarations, clock and layout give the same file every time:
  // measure it, then file it again with the limit at that size and one below.
  std::int64_t tamaño = 0;
  std::string envioMedido;
  {
    auto gestor = gestorCon(3, 150000);
    ASSERT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
    tamaño = static_cast<std::int64_t>(std::filesystem::file_size(filing()));
    envioMedido = leer(qelnet());
    std::filesystem::remove(filing());
    std::filesystem::remove(qelnet());
  }
  ASSERT_GT(tamaño, 0);
  {
    auto gestor = gestorCon(3, static_cast<std::int32_t>(tamaño));
    EXPECT_TRUE(gestor->booGenerarFichero(filing(), cabecera()));
    EXPECT_EQ(gestor->strCodigoError(), "");
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(filing())), tamaño);
    std::filesystem::remove(filing());
    std::filesystem::remove(qelnet());
  }
  {
    auto gestor = gestorCon(3, static_cast<std::int32_t>(tamaño - 1));
    EXPECT_FALSE(gestor->booGenerarFichero(filing(), cabecera()));
    EXPECT_EQ(gestor->strCodigoError(), "E2");
    EXPECT_TRUE(cajas().empty());
    // The filing file is deleted; the envelope copy holds the new envelope.
    EXPECT_EQ(ficheros(out()), std::vector<std::string>{"QELNET.TXT"});
    EXPECT_EQ(leer(qelnet()), envioMedido);
  }
}

}  // namespace
