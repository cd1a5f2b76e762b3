// Reading the element layout and the element lines it gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filing/clsGestor_XML.h"
#include "runtime/MessageBox.h"
#include "tests/filing/EntornoFiling.h"

using namespace filing_test;

namespace {

class Formato : public EntornoFiling {
 protected:
  // A writer loaded from `layout`; `cargado` tells what the load returned.
  std::unique_ptr<clsGestor_XML> gestorCon(const std::string& layout, bool& cargado) {
    const std::string ruta = raiz() + "/F_XML.TXT";
    escribir(ruta, layout);
    auto gestor = std::make_unique<clsGestor_XML>();
    gestor->strQELNET(qelnet());
    cargado = gestor->booCargarFormato(ruta);
    return gestor;
  }

  // The pending-declarations file: the blocks written so far.
  std::string pendientes() {
    const auto nombres = ficheros(tmp());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function gives a
    // string. With no file the result is an empty string, so nombres[0] is never read out of
    // range.
    EXPECT_EQ(nombres.size(), 1u);
    return nombres.empty() ? std::string() : leer(tmp() + "/" + nombres[0]);
  }

  static rt::CollectionRef datos() { return valores({{"K_7", "x"}, {"K_0", "zero"}, {"K_-3", "neg"}}); }

  static std::string bloque(const std::string& lineaRP) {
    return "<DECLAR NAME='1'>\r\n<RI>\r\n<N>x</N>\r\n</RI>\r\n<RP>\r\n" + lineaRP + "\r\n</RP>\r\n</DECLAR>\r\n";
  }
};

struct CasoLinea {
  const char* lineaLayout;
  const char* lineaEsperada;
};

class LineaDeLayout : public Formato, public ::testing::WithParamInterface<CasoLinea> {};

TEST_P(LineaDeLayout, GivesTheElementLine) {
  bool cargado = false;
  auto gestor = gestorCon(std::string("RI|N|7\n") + GetParam().lineaLayout + "\n", cargado);
  ASSERT_TRUE(cargado);
  // No strNomRegistroP call comes first, so these cases also rely on the section with the plain
  // key RP being the one written.
  gestor->AddDeclaracion(datos(), rt::Collection::create());
  EXPECT_EQ(pendientes(), bloque(GetParam().lineaEsperada));
  // The streamed front() is evaluated only when the expectation fails, that is when there is at
  // least one box.
  EXPECT_TRUE(cajas().empty()) << cajas().front();
}

INSTANTIATE_TEST_SUITE_P(Campos, LineaDeLayout,
                         ::testing::Values(
                             // Field 7 is the processable flag (PRC), field 8 the printable one (IMP).
                             CasoLinea{"RP|A|7||||S|N|STR|5", "<CMP ID='A' IMP='N' PRC='S'>x</CMP>"},
                             CasoLinea{"RP|A|7||||N|S|STR|5", "<CMP ID='A' IMP='S' PRC='N'>x</CMP>"},
                             // Missing fields are empty, 0 and False.
                             CasoLinea{"RP|A|7", "<CMP ID='A' IMP='N' PRC='N'>x</CMP>"},
                             CasoLinea{"RP|A", "<CMP ID='A' IMP='N' PRC='N'>zero</CMP>"},
                             // Fields past the tenth are ignored.
                             CasoLinea{"RP|A|7||||S|S|STR|5|N|N|V", "<CMP ID='A' IMP='S' PRC='S'>x</CMP>"},
                             // Flags: "S" in any case with blanks around it; nothing else.
                             CasoLinea{"RP|A|7||||s| S ", "<CMP ID='A' IMP='S' PRC='S'>x</CMP>"},
                             CasoLinea{"RP|A|7||||SI|Y", "<CMP ID='A' IMP='N' PRC='N'>x</CMP>"},
                             CasoLinea{"RP|A|7||||1|N", "<CMP ID='A' IMP='N' PRC='N'>x</CMP>"},
                             // Counters are numbers: "007" is 7; a negative one keeps its sign.
                             CasoLinea{"RP|A|007", "<CMP ID='A' IMP='N' PRC='N'>x</CMP>"},
                             CasoLinea{"RP|A| -3 ", "<CMP ID='A' IMP='N' PRC='N'>neg</CMP>"},
                             // Fixed values: "V" is always empty, any other text is the value.
                             CasoLinea{"RP|A|7|V", "<CMP ID='A' IMP='N' PRC='N' />"},
                             CasoLinea{"RP|A|7| V ", "<CMP ID='A' IMP='N' PRC='N' />"},
                             CasoLinea{"RP|A|7|0", "<CMP ID='A' IMP='N' PRC='N'>0</CMP>"},
                             // Blanks around fields go; tabs and carriage returns vanish anywhere.
                             CasoLinea{"RP| A\tB | 7 ", "<CMP ID='AB' IMP='N' PRC='N'>x</CMP>"},
                             CasoLinea{"RP|A|7||||S|S\r", "<CMP ID='A' IMP='S' PRC='S'>x</CMP>"}));

TEST_F(Formato, ATabInsideTheKeyDisappears) {
  bool cargado = false;
  // If the tab stayed in the key, the first line would not form the section RI and its N element
  // would be missing from the block.
  auto gestor = gestorCon("R\tI|N|7\nRP|A|7\n", cargado);
  ASSERT_TRUE(cargado);
  gestor->AddDeclaracion(datos(), rt::Collection::create());
  EXPECT_EQ(pendientes(), bloque("<CMP ID='A' IMP='N' PRC='N'>x</CMP>"));
}

TEST_F(Formato, EveryKeyBeginningRPIsWrittenUnderTheTagRP) {
  bool cargado = false;
  auto gestor = gestorCon("RI|N|7\nRP300|A|7\nRPX|B|0\n", cargado);
  ASSERT_TRUE(cargado);
  gestor->strNomRegistroP("RP300");
  gestor->AddDeclaracion(datos(), rt::Collection::create());
  // Selects another section on the same writer. The second block is appended to the same pending
  // file and numbered on, as NAME='2', with B read from K_0.
  gestor->strNomRegistroP("RPX");
  gestor->AddDeclaracion(datos(), rt::Collection::create());
  EXPECT_EQ(pendientes(), bloque("<CMP ID='A' IMP='N' PRC='N'>x</CMP>") +
                              "<DECLAR NAME='2'>\r\n<RI>\r\n<N>x</N>\r\n</RI>\r\n<RP>\r\n"
                              "<CMP ID='B' IMP='N' PRC='N'>zero</CMP>\r\n</RP>\r\n</DECLAR>\r\n");
}

struct CasoCarga {
  // Becomes the suffix of the test name, so it must be unique in the list and hold no blanks or
  // punctuation.
  const char* nombre;
  const char* layout;
  bool resultado;
};

class Carga : public Formato, public ::testing::WithParamInterface<CasoCarga> {};

TEST_P(Carga, AcceptsConsecutiveKeysOnly) {
  bool cargado = false;
  gestorCon(GetParam().layout, cargado);
  EXPECT_EQ(cargado, GetParam().resultado);
  if (GetParam().resultado) {
    EXPECT_TRUE(cajas().empty());
  } else {
    ASSERT_EQ(cajasCompletas().size(), 1u);
    EXPECT_EQ(cajasCompletas()[0].title, "Cargar formatos");
    EXPECT_EQ(cajasCompletas()[0].icon, rt::MsgIcon::Information);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Carga,
                         ::testing::Values(CasoCarga{"KeyComingBack", "RI|A|1\nRP300|B|2\nRI|C|3\n", false},
                                           CasoCarga{"BlankLineInsideASection", "RI|A|1\n\nRI|B|2\n", false},
                                           CasoCarga{"LettersCaseDoesNotMakeANewKey", "RI|A|1\nri|B|2\n", false},
                                           CasoCarga{"BlankLineBetweenKeys", "RI|A|1\n\nRP300|B|2\n", true},
                                           CasoCarga{"BlankLastLines", "RI|A|1\nRP300|B|2\n\n\n", true},
                                           CasoCarga{"CrLfLines", "RI|A|1\r\nRP300|B|2\r\n", true},
                                           CasoCarga{"EmptyFile", "", true}),
                         [](const ::testing::TestParamInfo<CasoCarga>& caso) {
                           return std::string(caso.param.nombre);
                         });

TEST_F(Formato, AMissingLayoutFileFailsTheLoad) {
  // Made directly, since gestorCon would write the layout file first.
  clsGestor_XML gestor;
  EXPECT_FALSE(gestor.booCargarFormato(raiz() + "/NO_HAY.TXT"));
  ASSERT_EQ(cajas().size(), 1u);
  EXPECT_EQ(cajasCompletas()[0].title, "Cargar formatos");
}

TEST_F(Formato, ReadingStopsAfterTheLineThatFaultedAndKeepsTheSectionInHand) {
  bool cargado = false;
  auto gestor = gestorCon("RI|N|7\nRP300|A|7\nRI|B|1\nRP310|C|0\nRP391|D|0\n", cargado);
  EXPECT_FALSE(cargado);
  ASSERT_EQ(cajas().size(), 1u);
  olvidarCajas();
  // RP310 was the section in hand when reading stopped: it is kept.
  gestor->strNomRegistroP("RP310");
  gestor->AddDeclaracion(datos(), rt::Collection::create());
  EXPECT_TRUE(cajas().empty());
  // RP391 came after the fault: never read.
  gestor->strNomRegistroP("RP391");
  gestor->AddDeclaracion(datos(), rt::Collection::create());
  ASSERT_EQ(cajas().size(), 1u);
  EXPECT_EQ(cajasCompletas()[0].title, "Generar sección");
  EXPECT_NE(pendientes().find("<DECLAR NAME='2'>\r\n<RI>\r\n<N>x</N>\r\n</RI>\r\n<RP>\r\n</RP>\r\n"),
            std::string::npos);
}

TEST_F(Formato, AMissingDataValueIsWrittenEmptyAfterABoxEachTime) {
  bool cargado = false;
  auto gestor = gestorCon("RI|NIF|1\nRI|NOMBRE|2\nRP|X|3||||S|S\n", cargado);
  ASSERT_TRUE(cargado);
  gestor->AddDeclaracion(valores({{"K_1", "A"}}), rt::Collection::create());
  gestor->AddDeclaracion(valores({{"K_1", "B"}}), rt::Collection::create());
  // Two missing values in two declarations give four boxes, RI before RP each time: a value
  // already reported is reported again.
  const std::vector<std::string> esperadas = {
      "Generar Sección|Elemento no tratado:NOMBRE", "Generar Sección|Elemento no tratado:X",
      "Generar Sección|Elemento no tratado:NOMBRE", "Generar Sección|Elemento no tratado:X"};
  EXPECT_EQ(cajas(), esperadas);
  for (const auto& caja : cajasCompletas()) EXPECT_EQ(caja.icon, rt::MsgIcon::Information);
  // An empty RI element shrinks to its bare tag, while an empty RP element keeps its ID, IMP and
  // PRC attributes.
  EXPECT_NE(pendientes().find("<NIF>B</NIF>\r\n<NOMBRE />\r\n</RI>\r\n<RP>\r\n"
                              "<CMP ID='X' IMP='S' PRC='S' />\r\n</RP>"),
            std::string::npos);
}

TEST_F(Formato, DevelopmentModeWritesMissingValuesEmptyWithoutABox) {
  bool cargado = false;
  auto gestor = gestorCon("RI|NIF|1\nRI|NOMBRE|2\nRP|X|3\n", cargado);
  ASSERT_TRUE(cargado);
  gestor->booDesarrollo(true);
  gestor->AddDeclaracion(valores({{"K_1", "A"}}), rt::Collection::create());
  gestor->AddDeclaracion(nullptr, rt::Collection::create());
  EXPECT_TRUE(cajas().empty());
  EXPECT_NE(pendientes().find("<DECLAR NAME='2'>\r\n<RI>\r\n<NIF />\r\n<NOMBRE />\r\n</RI>"), std::string::npos);
}

TEST_F(Formato, TheControlSectionHasNoDataValues) {
  bool cargado = false;
  auto gestor = gestorCon("RC|HASH|0\nRC|VERSION|1\nR0|M|1\n", cargado);
  ASSERT_TRUE(cargado);
  ASSERT_TRUE(gestor->booGenerarFichero(filing(), valores({{"K_1", "300"}})));
  EXPECT_EQ(cajas(), std::vector<std::string>{"Generar Sección|Elemento no tratado:VERSION"});
  const std::string envio = leer(qelnet());
  EXPECT_NE(envio.find("<VERSION />\r\n</RC>\r\n<R0>\r\n<M>300</M>\r\n</R0>"), std::string::npos) << envio;
}

}  // namespace
