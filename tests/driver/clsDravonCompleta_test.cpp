// One sound return carried through the whole pipeline with the real model
// class and the real output steps: printed in paper mode, every step's
// text and advance on the progress display, one closing "098".
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "filing/clsGestor_XML.h"
#include "interfaces/ClassIds.h"
#include "interfaces/ClsProcesadorImpresion.h"
#include "interfaces/clsPDF.h"
#include "progress/frmProgreso.h"
#include "runtime/Component.h"
#include "runtime/ProgramFolder.h"
#include "runtime/TextFile.h"
#include "tests/driver/EntornoDravon.h"
#include "validation/clsValBanco.h"
#include "validation/clsValNIF.h"

namespace dravon_test {
namespace {

using testing::ElementsAre;

// The installed print processor, noting the forms it prints.
class ImpresoraQueAnota : public ClsProcesadorImpresion {
 public:
  std::vector<std::string> formularios;
  void Imprimir(const rt::CollectionRef& v, const std::string& f, const std::string& t) override {
    formularios.push_back(f + " " + t);
    ClsProcesadorImpresion::Imprimir(v, f, t);
  }
  void FinImpresion() override {
    formularios.push_back("fin");
    ClsProcesadorImpresion::FinImpresion();
  }
};

class TuberiaCompleta : public EntornoDravon {
 protected:
  void SetUp() override {
    EntornoDravon::SetUp();
    rt::setProgramFolder(programa.path());
    // The validators the model's rules make by class identity.
    if (!rt::IsClassRegistered(ClassIds::kValNIF))
      rt::RegisterClass(ClassIds::kValNIF, "clsValNIF", [] { return rt::ObjectRef(std::make_shared<clsValNIF>()); });
    if (!rt::IsClassRegistered(ClassIds::kValBanco))
      rt::RegisterClass(ClassIds::kValBanco, "clsValBanco",
                        [] { return rt::ObjectRef(std::make_shared<clsValBanco>()); });
    ponerParametros("F_DATOS=" + dir.write("datos.txt", "") + "\r\nF_ERRORES=" + dir.file("errores.txt") +
                    "\r\nIMPRESORA=PDF\r\nCOP_ADM=1\r\nCOP_INT=1\r\n");
    ASSERT_TRUE(quarnel::test::CargarImpresionInstalada(*impresora));
    ASSERT_TRUE(quarnel::test::CargarFormatoInstalado(*pdf, "F_PDF.TXT"));
    ASSERT_TRUE(quarnel::test::CargarFormatoInstalado(*pdfSimp, "F_PDF_S.TXT"));
    ASSERT_TRUE(quarnel::test::CargarPresentacionInstalada(*xml, programa.file("QELNET.TXT")));
  }
  void TearDown() override {
    rt::setProgramFolder("");
    EntornoDravon::TearDown();
  }

  // The real model classes in place of the stand-in.
  modelos::CreadorModeloDePrueba reales{modelos::CrearDeclaracionDeLaTabla};
  quarnel::test::TempDir programa;
  std::shared_ptr<ImpresoraQueAnota> impresora = std::make_shared<ImpresoraQueAnota>();
  std::shared_ptr<clsProcesadorFicheros> pdf = std::make_shared<clsProcesadorFicheros>();
  std::shared_ptr<clsProcesadorFicheros> pdfSimp = std::make_shared<clsProcesadorFicheros>();
  std::shared_ptr<clsGestor_XML> xml = std::make_shared<clsGestor_XML>();

  // Runs the pipeline on the sample return of model 300.
  bool procesarEjemplo() {
    registros = rt::Collection::create();
    for (std::string l :
         rt::Split(quarnel::test::readFile(quarnel::test::sourcePath("examples/sample-300.txt")), '\n')) {
      l = rt::Replace(l, "\r", "");
      if (!rt::Trim(l).empty()) registros->Add(l);
    }
    EXPECT_GT(registros->Count(), 3);
    clsDravon dravon;
    dravon.clsGestorObjetos = objetos;
    dravon.clsProcesadorFicheros = procesador;
    dravon.ClsProcesadorImpresion = impresora;
    dravon.clsProcesadorPDF = pdf;
    dravon.clsProcesadorPDF_Simp = pdfSimp;
    dravon.clsGestorParametros = parametros;
    dravon.clsGestorXML = xml;
    dravon.clsGestorErrores = gestorErrores;
    dravon.clsGestorMensajes = mensajes;
    dravon.intNumeroDeclaracionProceso(1);
    return dravon.booProcesarDeclaracion(registros, datosInternet, errores, "REF0000001", progreso);
  }
};

TEST_F(TuberiaCompleta, ASoundPaperReturnIsPrintedAndClosesWith098) {
  EXPECT_TRUE(procesarEjemplo()) << testing::PrintToString(cajas.shown());
  // The only box: the printer "PDF" keeps its jobs as files.
  EXPECT_THAT(cajas.titles(), ElementsAre("Impresora")) << testing::PrintToString(cajas.shown());
  EXPECT_THAT(entradas(), ElementsAre("098|MEN|" + texto("098", "MEN") + "|2003-1T-000123"));
  // Five advances of 15 and one of 30 (105): a full bar. The display is
  // noted at each read of a value and at the end.
  observador.anotar();
  EXPECT_THAT(observador.vistos, ElementsAre(Progreso{texto("150", "MEN"), 0}, Progreso{texto("150", "MEN"), 15},
                                             Progreso{texto("116", "MEN"), 15}, Progreso{texto("116", "MEN"), 30},
                                             Progreso{texto("117", "MEN"), 30}, Progreso{texto("118", "MEN"), 45},
                                             Progreso{texto("118", "MEN"), 60}, Progreso{texto("119", "MEN"), 60},
                                             Progreso{texto("121", "MEN"), 75}, Progreso{texto("121", "MEN"), 100}));
  // An administration copy and one taxpayer copy, in one print job.
  ASSERT_EQ(impresora->formularios.size(), 3u) << testing::PrintToString(impresora->formularios);
  EXPECT_EQ(impresora->formularios.back(), "fin");
  EXPECT_TRUE(quarnel::test::exists(programa.file("QELPDF.TXT")));
  EXPECT_EQ(registros->Count(), 0);
}

TEST_F(TuberiaCompleta, ACancellationDuringTheValidationStillPrintsThenAdds111And099) {
  progreso.Mostrar();
  // Cancel is pressed while the return is validated; the window asks when
  // the pipeline next lets it handle its input, and the user says yes.
  observador.alCambiar = [&](const Progreso& p) {
    if (p.texto != texto("118", "MEN") || frmProgreso::booCancelacionSolicitada()) return;
    frmProgreso::SolicitarCancelacion();
    cajas.answerNext(rt::MsgResult::Yes);
  };
  EXPECT_TRUE(procesarEjemplo()) << testing::PrintToString(cajas.shown());
  EXPECT_TRUE(progreso.booCancelado());
  // The printer "PDF" says it keeps its jobs as files, then the question
  // is put once the return's steps are done.
  ASSERT_EQ(cajas.boxes().size(), 2u);
  EXPECT_EQ(cajas.boxes()[0].title, "Impresora");
  EXPECT_EQ(cajas.boxes()[1].icon, rt::MsgIcon::Question);
  EXPECT_EQ(impresora->formularios.size(), 3u) << "the return is still printed";
  EXPECT_THAT(entradas(), ElementsAre("111|MEN|" + texto("111", "MEN") + "|2003-1T-000123",
                                      "099|MEN|" + texto("099", "MEN") + "|2003-1T-000123"));
}

TEST_F(TuberiaCompleta, ASoundInternetReturnIsHandedToTheFilingWriterAndClosesWith098) {
  ponerParametros("F_DATOS=" + dir.file("datos.txt") + "\r\nF_ERRORES=" + dir.file("errores.txt") +
                  "\r\nF_INTERNET=" + dir.file("ENVIO.ZIP") + "\r\nIMPRESORA=PDF\r\n");
  EXPECT_TRUE(procesarEjemplo()) << testing::PrintToString(cajas.shown());
  EXPECT_THAT(entradas(), ElementsAre("098|MEN|" + texto("098", "MEN") + "|2003-1T-000123"));
  EXPECT_EQ(progreso.curProgreso(), rt::Currency::fromLong(100));
  EXPECT_EQ(progreso.frmVentana().lblProceso.Caption(), texto("156", "MEN"));
  // Nothing printed; the internet data carry the filing values.
  EXPECT_TRUE(impresora->formularios.empty());
  ASSERT_TRUE(datosInternet->Exists("INTERNET"));
  rt::Variant modelo{std::string()};
  objetos->booObtenerValor("INTERNET", "XML_MODELO", modelo, datosInternet->Item("INTERNET").toCollection());
  EXPECT_EQ(modelo.toString(), "300");
}

}  // namespace
}  // namespace dravon_test
