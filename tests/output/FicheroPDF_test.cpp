// The barcode data record of a declaration: the renumbered box table, the
// record of the regime's layout in the OEM code page in colPDF and in
// QELPDF.TXT (nothing after it), images that read back to exactly those
// bytes, and the failures that leave QELPDF.TXT as it was.
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsPDF.h"
#include "output/clsDravonSalida.h"
#include "runtime/Collection.h"
#include "runtime/ProgramFolder.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/output/DeclaracionPDF.h"
#include "tests/output/PruebaSalida.h"
#include "tests/support/LectorPDF417.h"
#include "tests/support/TestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char* const kModelos[] = {"300", "320", "330", "331", "390", "310", "391"};

// Decides which layout applies: models 310 and 391 use F_PDF_S.TXT and the letter S in the record
// heading, the others F_PDF.TXT and the letter G.
bool Simplificado(const std::string& modelo) { return modelo == "310" || modelo == "391"; }

// One field of a barcode layout, as its CAM line gives it.
struct CampoFormato {
  std::string nombre;
  // Positions count from 1, so a field at position 5 with length 3 fills characters 5 to 7, and
  // its offset in a string is 4.
  int posicion = 0;
  int longitud = 0;
  // valores is a comma-separated list of permitted values and may be empty. An empty objeto marks
  // a field that takes no value from the declaration.
  std::string clase, valores, objeto, propiedad;
};

// Reads the layout from the installed file, so the expected lengths and positions follow that file
// and are not repeated in the tests.
std::vector<CampoFormato> CamposFormato(const std::string& fichero) {
  std::vector<CampoFormato> campos;
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::prnPath(fichero))) {
    if (linea.rfind("CAM|", 0) != 0) continue;
    // Part 0 is the CAM mark and part 5 is not used here. A CAM line needs at least nine parts,
    // because parts up to index 8 are read.
    std::vector<std::string> c = rt::Split(linea, '|');
    campos.push_back({c[1], std::stoi(c[2]), std::stoi(c[3]), c[4], c[6], c[7], c[8]});
  }
  return campos;
}

// An image builder that makes nothing, or reports three images; both keep
// the path of the record file they were given.
class PDFDePrueba : public clsPDF {
 public:
  explicit PDFDePrueba(int imagenes) : imagenes_(imagenes) {}
  // The content is read at once because the record file is deleted by the time generation returns;
  // afterwards a test could no longer see it.
  void strFichero(const std::string& p_strFichero) override {
    fichero = p_strFichero;
    existia = rt::FileExists(p_strFichero);
    contenido = rt::ReadAllBytes(p_strFichero);
  }
  // With no images this returns false, which lets a test show that such a builder does not make
  // the generation fail.
  bool booGenerar() override { return imagenes_ > 0; }
  std::int16_t intNumImagenes() const override { return static_cast<std::int16_t>(imagenes_); }
  std::string varImagen(std::int16_t n) const override { return "IMAGEN_" + rt::Str(n) + ".png"; }

  std::string fichero, contenido;
  bool existia = false;

 private:
  int imagenes_;
};

class FicheroPDF : public ::testing::Test {
 protected:
  // The program folder is where QELPDF.TXT is written, so each test gets its own. TearDown resets
  // the setting before the temporary folder is destroyed with the fixture.
  void SetUp() override { rt::setProgramFolder(programa.path()); }
  void TearDown() override { rt::setProgramFolder(""); }

  // A valid declaration of `modelo` with its barcode values worked out.
  void preparar(const std::string& modelo) {
    d.crear(modelo);
    d.cargarFormatos();
    d.poner("DECLARACION", "EJERCICIO", rt::Variant(std::int32_t{2003}));
    d.poner("DECLARACION", "PERIODO", modelo == "390" || modelo == "391" ? "0" : "1");
    d.poner("DECLARANTE", "NIF", "12345678Z");
    d.poner("DECLARANTE", "NOMBRE",
            "IBA\xD1"
            "EZ MU\xD1OZ, PEDRO");  // Ñ in Windows-1252
    d.poner("DECLARANTE", "CODENT", "0049");
    d.poner("DECLARACION", "TOT_CT", rt::Variant(rt::Currency::parse("1234.56")));
    d.parametros->facturas = "S";
    ASSERT_TRUE(PruebaSalida::ValoresPDF(d.salida, d.declaracion, false, false));
  }
  bool generar(clsPDF& pdf) {
    mac = d.macFic();
    return PruebaSalida::GenerarFicheroPDF(d.salida, d.texto("DECLARACION", "MODELO"), d.declaracion, mac, pdf, colPDF);
  }
  std::string qelpdf() const { return quarnel::test::readFile(programa.file("QELPDF.TXT")); }
  std::vector<std::string> imagenes() const {
    std::vector<std::string> nombres;
    for (const char* p : {"PDF_BMP_01", "PDF_BMP_02", "PDF_BMP_03"}) {
      std::string nombre = d.texto("OTROS", p);
      if (!nombre.empty()) nombres.push_back(nombre);
    }
    return nombres;
  }

  quarnel::test::TempDir temporal{quarnel::test::TempDir::Tmpdir::Set};
  quarnel::test::TempDir programa;
  quarnel::test::BoxRecorder cajas;
  quarnel::test::DeclaracionPDF d;
  rt::CollectionRef mac;
  rt::CollectionRef colPDF = rt::Collection::create();
};

TEST_F(FicheroPDF, CadaModeloDaSuRegistroEnOEMEnColPDFEnQELPDFYEnSusImagenes) {
  for (const std::string modelo : kModelos) {
    SCOPED_TRACE(modelo);
    colPDF = rt::Collection::create();
    preparar(modelo);
    clsPDF pdf;
    ASSERT_TRUE(generar(pdf)) << ::testing::PrintToString(cajas.shown());
    ASSERT_EQ(colPDF->Count(), 1);
    const std::string registro = colPDF->Item("1").toString();
    const std::vector<CampoFormato> campos = CamposFormato(Simplificado(modelo) ? "F_PDF_S.TXT" : "F_PDF.TXT");
    const CampoFormato& ultimo = campos.back();
    EXPECT_EQ(registro.size(), static_cast<std::size_t>(ultimo.posicion + ultimo.longitud - 1));
    EXPECT_EQ(registro.substr(0, 10), std::string("PDFIVA") + (Simplificado(modelo) ? "S" : "G") + modelo);
    EXPECT_THAT(registro, HasSubstr("12345678ZIBA\xA5"
                                    "EZ MU\xA5OZ, PEDRO"));  // Ñ in code page 850
    EXPECT_EQ(qelpdf(), registro);                           // exactly the record: no line end
    const std::vector<std::string> nombres = imagenes();
    ASSERT_FALSE(nombres.empty());
    EXPECT_EQ(quarnel::test::LeerImagenesPDF417(nombres), registro);
    EXPECT_TRUE(cajas.shown().empty());
  }
}

// The property a layout field carries: its own, or the shared box (number
// + 6000) of a box-table field; empty for a fixed text.
std::pair<std::string, std::string> Origen(const CampoFormato& campo, clsGestorObjetos& gestor) {
  if (campo.objeto != "TABLA_PARTIDAS") return {campo.objeto, campo.propiedad};
  std::string objeto, propiedad;
  EXPECT_TRUE(gestor.booObtenerObjetoPropiedad(std::stoi(campo.propiedad.substr(2)) + 6000, objeto, propiedad))
      << campo.nombre;
  return {objeto, propiedad};
}

// Every field of both layouts is as wide as the widest value the data file
// and the rules admit for its property, which the object definitions
// declare as its length; a fixed field is as wide as its text. The fields
// follow each other without gaps.
TEST_F(FicheroPDF, CadaCampoEsTanAnchoComoElValorMasAnchoDeSuPropiedad) {
  preparar("300");
  for (const char* fichero : {"F_PDF.TXT", "F_PDF_S.TXT"}) {
    SCOPED_TRACE(fichero);
    int posicion = 1;
    for (const CampoFormato& campo : CamposFormato(fichero)) {
      SCOPED_TRACE(campo.nombre);
      EXPECT_EQ(campo.posicion, posicion);
      posicion += campo.longitud;
      if (campo.objeto.empty()) {
        EXPECT_EQ(campo.longitud, static_cast<int>(campo.valores.size()));
        continue;
      }
      const auto [objeto, propiedad] = Origen(campo, *d.gestor);
      EXPECT_EQ(campo.longitud, d.gestor->lngLongitud(objeto, propiedad)) << objeto << "." << propiedad;
    }
  }
}

// A return of each regime with every value at its widest: texts of the
// whole length in letters that encode worst (above 127, or letters and
// digits by turns), every number of all its digits, every amount of all its
// digits and negative where its property admits a sign. The record is full,
// and it fits in two symbols that read back to it.
TEST_F(FicheroPDF, ElRegistroMasAnchoDeCadaRegimenCabeEnDosImagenes) {
  for (const std::string modelo : {"390", "391"}) {
    for (const char* letras : {"\xD1", "A9"}) {
      SCOPED_TRACE(modelo + " " + letras);
      colPDF = rt::Collection::create();
      preparar(modelo);
      mac = d.macFic();
      auto tabla = mac->Item("TABLA_PARTIDAS").toCollection();
      const auto texto = [&](int largo) {
        std::string t;
        while (static_cast<int>(t.size()) < largo) t += letras;
        return t.substr(0, static_cast<std::size_t>(largo));
      };
      for (const CampoFormato& campo : CamposFormato(Simplificado(modelo) ? "F_PDF_S.TXT" : "F_PDF.TXT")) {
        if (campo.objeto.empty()) continue;
        const auto [objeto, propiedad] = Origen(campo, *d.gestor);
        const bool importe = d.gestor->strTipo(objeto, propiedad) == "CUR";
        std::string valor;
        if (!campo.valores.empty()) {
          for (const std::string& v : rt::Split(campo.valores, ',')) valor = v.size() > valor.size() ? v : valor;
        } else if (campo.propiedad.rfind("PDF_FACTURAS_", 0) == 0) {
          // Twelve series of eight characters, first and last number of
          // nine digits, then blanks to the table's width.
          for (int fila = 0; fila < 12; ++fila) valor += texto(8) + std::string(18, '9');
          valor.resize(static_cast<std::size_t>(campo.longitud), ' ');
        } else if (campo.clase == "A") {
          valor = texto(campo.longitud);
        } else if (campo.clase == "N") {
          valor = std::string(static_cast<std::size_t>(campo.longitud), '9');
        } else if (campo.clase == "S" && importe) {
          valor = d.gestor->booAdmiteNegativos(objeto, propiedad)
                      ? "-" + std::string(static_cast<std::size_t>(campo.longitud - 3), '9') + ".99"
                      : std::string(static_cast<std::size_t>(campo.longitud - 2), '9') + ".99";
        } else if (campo.clase == "S") {  // the result in hundredths, either sign
          valor = "-" + std::string(static_cast<std::size_t>(campo.longitud - 1), '9');
        } else {
          valor = "X";
        }
        if (campo.objeto == "TABLA_PARTIDAS") {
          const std::int32_t partida = std::stoi(campo.propiedad.substr(2)) + 6000;
          for (const rt::Variant& fila : *tabla) {
            if (fila.toCollection()->Item("PARTIDA").toLong() == partida)
              fila.toCollection()->Set("VALOR", rt::Variant(valor));
          }
        } else {
          mac->Set(campo.objeto + "." + campo.propiedad, rt::Variant(valor));
        }
      }
      clsPDF pdf;
      ASSERT_TRUE(PruebaSalida::GenerarFicheroPDF(d.salida, modelo, d.declaracion, mac, pdf, colPDF))
          << ::testing::PrintToString(cajas.shown());
      const std::string registro = colPDF->Item("1").toString();
      // Every field is full; the invoice tables at the end keep their blanks.
      EXPECT_EQ(registro.substr(0, registro.size() - 780).find(' '), std::string::npos) << "every field is full";
      const std::vector<std::string> nombres = imagenes();
      EXPECT_GE(nombres.size(), 1u);
      EXPECT_LE(nombres.size(), 2u);
      EXPECT_EQ(quarnel::test::LeerImagenesPDF417(nombres), registro);
      EXPECT_EQ(qelpdf(), registro);
    }
  }
}

TEST_F(FicheroPDF, RenumeracionPorTramos) {
  struct Caso {
    const char* modelo;
    std::int32_t partida;
    std::int32_t nueva;
  };
  const Caso casos[] = {{"300", 1005, 5},   {"391", 5012, 12},   {"300", 6000, 5000}, {"390", 6000, 2000},
                        {"300", 6500, 500}, {"300", 7000, 1000}, {"310", 7001, 1},    {"331", 8000, 1000},
                        {"300", 999, 999},  {"300", 8001, 8001}, {"390", 1001, -2999}};
  for (const Caso& c : casos) {
    auto tabla = rt::Collection::create();
    for (std::int32_t partida : {c.partida, std::int32_t{2}}) {
      auto fila = rt::Collection::create();
      fila->Add(rt::Variant(partida), "PARTIDA");
      fila->Add(rt::Variant("V" + rt::Str(partida)), "VALOR");
      tabla->Add(rt::Variant(fila));
    }
    auto macPrueba = rt::Collection::create();
    macPrueba->Add(rt::Variant("A"), "OTROS.PDF_CAJA");
    macPrueba->Add(rt::Variant(tabla), "TABLA_PARTIDAS");
    macPrueba->Add(rt::Variant("B"), "OTROS.PDF_PERIODO");
    ASSERT_TRUE(PruebaSalida::ActualizarNumPartidasMAC(d.salida, c.modelo, macPrueba)) << c.modelo << " " << c.partida;
    EXPECT_EQ(macPrueba->KeyAt(2), "TABLA_PARTIDAS");  // in its place
    auto nueva = macPrueba->Item("TABLA_PARTIDAS").toCollection();
    ASSERT_EQ(nueva->Count(), 2);
    const std::string clave = "K_" + rt::Str(c.nueva);
    EXPECT_EQ(nueva->KeyAt(1), clave) << c.partida;
    EXPECT_EQ(nueva->Item(clave).toCollection()->Item("PARTIDA").toString(), rt::Str(c.nueva));
    EXPECT_EQ(nueva->Item(clave).toCollection()->Item("VALOR").toString(), "V" + rt::Str(c.partida));
    EXPECT_EQ(nueva->KeyAt(2), "K_2");  // order kept
  }
  EXPECT_TRUE(cajas.shown().empty());
}

TEST_F(FicheroPDF, ModeloDesconocidoNoRenumera) {
  auto macPrueba = rt::Collection::create();
  macPrueba->Add(rt::Variant(rt::Collection::create()), "TABLA_PARTIDAS");
  EXPECT_FALSE(PruebaSalida::ActualizarNumPartidasMAC(d.salida, "999", macPrueba));
  EXPECT_THAT(cajas.titles(), ElementsAre("booActualizarNumPartidasMAC"));
}

TEST_F(FicheroPDF, DosCasillasQueSeRenumeranIgualFallanYQELPDFSeQuedaComoEstaba) {
  preparar("300");
  quarnel::test::writeFile(programa.file("QELPDF.TXT"), "ANTERIOR");
  mac = d.macFic();
  // Box 1005 and box 6005 both become box 5 of a model 300 return.
  auto fila = rt::Collection::create();
  fila->Add(rt::Variant(std::int32_t{6005}), "PARTIDA");
  fila->Add(rt::Variant("1"), "VALOR");
  mac->Item("TABLA_PARTIDAS").toCollection()->Add(rt::Variant(fila));
  clsPDF pdf;
  EXPECT_FALSE(PruebaSalida::GenerarFicheroPDF(d.salida, "300", d.declaracion, mac, pdf, colPDF));
  EXPECT_EQ(colPDF->Count(), 0);
  EXPECT_EQ(qelpdf(), "ANTERIOR");
  EXPECT_TRUE(imagenes().empty());
  ASSERT_FALSE(cajas.shown().empty());
  EXPECT_THAT(cajas.shown()[0], HasSubstr("booActualizarNumPartidasMAC|La casilla 6005 se renumera a 5"));
}

TEST_F(FicheroPDF, UnValorQueNoCabeFallaConElCampoNombradoYSinRegistro) {
  preparar("331");
  quarnel::test::writeFile(programa.file("QELPDF.TXT"), "ANTERIOR");
  // Wider than any amount of a data file: 14 whole digits and a sign.
  d.poner("DEC_331", "RES_DEV", rt::Variant(rt::Currency::parse("-99999999999999.99")));
  PDFDePrueba pdf(1);
  EXPECT_FALSE(generar(pdf));
  EXPECT_EQ(colPDF->Count(), 0);
  EXPECT_EQ(qelpdf(), "ANTERIOR");
  EXPECT_EQ(pdf.fichero, "");  // no image of a broken record
  ASSERT_EQ(cajas.shown().size(), 1u);
  EXPECT_THAT(cajas.shown()[0], HasSubstr("Obtener Fichero PDF|"));
  EXPECT_THAT(cajas.shown()[0], HasSubstr("F_PDF.TXT"));
  EXPECT_THAT(cajas.shown()[0], HasSubstr("campo M331_RES_DEV"));
}

// The record is complete without images, so the result is true and colPDF is filled. The builder
// saw the file with the full record, and the file is removed even though nothing was generated.
TEST_F(FicheroPDF, UnConstructorSinImagenesNoEsUnFallo) {
  preparar("300");
  PDFDePrueba pdf(0);
  EXPECT_TRUE(generar(pdf));
  EXPECT_EQ(colPDF->Count(), 1);
  EXPECT_TRUE(pdf.existia);
  EXPECT_EQ(pdf.contenido, colPDF->Item("1").toString());
  EXPECT_FALSE(rt::FileExists(pdf.fichero));  // deleted all the same
  EXPECT_TRUE(imagenes().empty());
}

// Three is the number of name slots in OTROS, and image 1 goes to the first of them.
TEST_F(FicheroPDF, TresImagenesDanTresNombresEnOrden) {
  preparar("390");
  PDFDePrueba pdf(3);
  EXPECT_TRUE(generar(pdf));
  EXPECT_THAT(imagenes(), ElementsAre("IMAGEN_1.png", "IMAGEN_2.png", "IMAGEN_3.png"));
  EXPECT_FALSE(rt::FileExists(pdf.fichero));
}

TEST_F(FicheroPDF, QELPDFProtegidoNoImpideElRegistroNiLasImagenes) {
  preparar("310");
  // A folder with the file's name makes writing the file impossible, whatever rights the user
  // running the tests has. That copy is optional: the call still succeeds and shows no box.
  ASSERT_EQ(mkdir(programa.file("QELPDF.TXT").c_str(), 0700), 0);  // nothing can be put there
  clsPDF pdf;
  EXPECT_TRUE(generar(pdf));
  EXPECT_EQ(colPDF->Count(), 1);
  EXPECT_FALSE(imagenes().empty());
  EXPECT_TRUE(cajas.shown().empty());
}

// The record carries the direct-debit mark "S" only with the account it
// carries: an entity, and some digit other than 0 in the account's parts.
// The print values may have emptied the account after the barcode values
// were worked out; an account of zeros is no account.
TEST_F(FicheroPDF, DomiciliacionSegunLaCuentaQueLlevaElRegistro) {
  struct Caso {
    const char *entidad, *sucursal, *control, *numero, *marca;
  };
  // clang-format off
  const Caso casos[] = {
      {"0049", "0001", "05", "0000000123", "S"},
      {"0049", "", "", "", "S"},
      {"0000", "0000", "00", "0000000000", ""},  // zeros: no account
      {"0", "0", "0", "0", ""},
      {"", "", "", "", ""},                      // emptied by the print values
      {"   ", "0611", "91", "9110000036", ""},   // no entity
  };
  // clang-format on
  const CampoFormato campo = [] {
    for (const CampoFormato& c : CamposFormato("F_PDF.TXT"))
      if (c.nombre == "DOMICILIACION") return c;
    return CampoFormato{};
  }();
  ASSERT_GT(campo.posicion, 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.entidad) + "-" + c.sucursal + "-" + c.control + "-" + c.numero);
    colPDF = rt::Collection::create();
    preparar("390");
    d.poner("DECLARANTE", "CODENT", c.entidad);
    d.poner("DECLARANTE", "CODSUC", c.sucursal);
    d.poner("DECLARANTE", "DIGCON", c.control);
    d.poner("DECLARANTE", "NUMCTA", c.numero);
    PDFDePrueba pdf(0);
    ASSERT_TRUE(generar(pdf));
    const std::string marca = c.marca[0] == '\0' ? " " : c.marca;
    EXPECT_EQ(colPDF->Item("1").toString().substr(static_cast<std::size_t>(campo.posicion - 1), 1), marca);
    EXPECT_EQ(d.texto("OTROS", "PDF_DOMICILIACION"), c.marca);
  }
}

// Through the public member, with the model's own class gathering the
// values.
TEST_F(FicheroPDF, PorElMiembroPublicoConLaClaseDelModelo) {
  for (const std::string modelo : kModelos) {
    SCOPED_TRACE(modelo);
    colPDF = rt::Collection::create();
    preparar(modelo);
    clsDravonSalida dravon;
    dravon.clsGestorObjetos = d.gestor;
    dravon.clsProcesadorPDF = d.general;
    dravon.clsProcesadorPDF_Simp = d.simplificado;
    clsPDF pdf;
    ASSERT_TRUE(dravon.booObtenerFicheroPDF(d.declaracion, false, false, pdf, colPDF))
        << ::testing::PrintToString(cajas.shown());
    const std::string registro = colPDF->Item("1").toString();
    EXPECT_EQ(qelpdf(), registro);
    EXPECT_EQ(quarnel::test::LeerImagenesPDF417(imagenes()), registro);
  }
}

TEST_F(FicheroPDF, PorElMiembroPublicoSinProcesadorFalla) {
  preparar("300");
  clsDravonSalida dravon;
  dravon.clsGestorObjetos = d.gestor;
  clsPDF pdf;
  EXPECT_FALSE(dravon.booObtenerFicheroPDF(d.declaracion, false, false, pdf, colPDF));
  EXPECT_EQ(colPDF->Count(), 0);
  EXPECT_FALSE(rt::PathExists(programa.file("QELPDF.TXT")));
}

}  // namespace
