// The internet filing on the real managers: the hand-over of each
// declaration to the filing-file writer, the checks across the filing, the
// generation of the filing file with its failures turned into entries, and
// the cover sheet and listing as calls of the print processor.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/Text.h"
#include "tests/output/EntornoInternet.h"
#include "tests/output/Orden.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace internet_test {
namespace {

// The bytes between the first "<" of "<R0>" and the ">" of "</DATOS>".
std::string ParteDatos(const std::string& envio) {
  // substr throws std::out_of_range if "<R0>" is absent, so an envelope without a header stops the
  // test instead of giving an empty part.
  const std::size_t desde = envio.find("<R0>");
  // The 8 is the length of "</DATOS>", so the closing tag itself belongs to the digested part, and
  // the line end after it does not.
  const std::size_t hasta = envio.find("</DATOS>") + 8;
  return envio.substr(desde, hasta - desde);
}

// Takes the digest from the system's md5sum, independently of the program's own code. md5sum
// prints 32 lower-case hex digits and then the path, so the first 32 characters are the digest. If
// the command gives no output the result is empty and the comparison fails. The path is put in
// single quotes, so the folder name must not contain one.
std::string Md5(const std::string& bytes, const std::string& carpeta) {
  const std::string ruta = carpeta + "/datos.md5";
  quarnel::test::writeFile(ruta, bytes);
  return Salida("md5sum '" + ruta + "'").substr(0, 32);
}

// Fixture for calling the output members directly. A filing takes three steps in this order:
// acumular for each declaration, validar on the list of all their internet data, and generar on
// the same list. validar fills colXML and generar receives it, so generating without checking
// would pass on an empty header.
class Internet : public EntornoInternet {
 protected:
  // One declaration as the pipeline leaves it in internet mode: its values,
  // its internet data and its barcode text.
  struct Declaracion {
    // The hand-over takes valores and pdf; the checks, the generation and the printing take only
    // datos. A test that changes a value must put it in the collection that the member under test
    // reads.
    rt::CollectionRef valores, datos, pdf;
  };

  // Builds both value collections from the same arguments, so that what is handed over and what is
  // checked agree. total is written with a decimal point, as "1500.5". The period code is "2"
  // whatever periodoDes says, so declarations with different descriptions still share their code.
  Declaracion declaracion(const std::string& nif, const std::string& nombre, const std::string& total,
                          const std::string& modelo = "300", std::int32_t ejercicio = 2003,
                          const std::string& periodoDes = "Segundo trimestre") {
    Declaracion d{nueva(modelo), nueva(modelo), rt::Collection::create()};
    asignar(d.valores, "DECLARACION", "EJERCICIO", ejercicio);
    asignar(d.valores, "DECLARACION", "PERIODO", "2");
    asignar(d.valores, "DECLARACION", "PER_DES", periodoDes);
    asignar(d.valores, "DECLARANTE", "NIF", nif);
    asignar(d.valores, "DECLARANTE", "NOMBRE", nombre);
    asignar(d.valores, "DEC_300", "TOTAL", rt::Currency::parse(total));
    asignar(d.valores, "DEC_300", "RESULTADO", rt::Currency::parse(total));
    // The internet values as the derived-value step leaves them.
    asignar(d.valores, "INTERNET", "XML_RDO_XML", 3);
    // Kept as the text given, without formatting: the envelope shows 1500.5 in IMPORTE_RESULTADO,
    // while the amounts stored as Currency appear in box 03 as 1.500,50.
    asignar(d.valores, "INTERNET", "XML_IMP_TOT", total);
    asignar(d.valores, "INTERNET", "XML_FP_XML", 1);
    // The result type is held in two forms: the letter "I" here, which the listing prints, and the
    // number 3 in valores, which goes into the envelope as TIPO_RESULTADO.
    asignar(d.datos, "INTERNET", "TIPO_RESULTADO", "I");
    asignar(d.datos, "INTERNET", "RESULTADO", total);
    asignar(d.datos, "INTERNET", "FORMA_PAGO", "Ingreso sin domiciliación bancaria");
    asignar(d.datos, "INTERNET", "XML_MODELO", modelo);
    asignar(d.datos, "INTERNET", "XML_EJERCICIO", ejercicio);
    asignar(d.datos, "INTERNET", "XML_PERIODO", periodoDes);
    asignar(d.datos, "INTERNET", "XML_NIF", nif);
    asignar(d.datos, "INTERNET", "XML_NOMBRE", nombre);
    asignar(d.datos, "INTERNET", "XML_COD_PERIODO", "2");
    // The origin joins a prefix, the model and the last two digits of the year: model 300 and year
    // 2003 give QRN30003.
    asignar(d.datos, "INTERNET", "XML_ORIGEN", "QRN" + modelo + rt::Right(std::to_string(ejercicio), 2));
    // The text depends on the identifier, so each SUBREG in the data part can be traced to its
    // declaration: 12345678Z gives PDFIVA12345678Z.
    d.pdf->Add("PDFIVA" + nif, "1");
    return d;
  }

  // The run's internet data of the declarations.
  rt::CollectionRef lista(const std::vector<Declaracion>& ds) {
    // The members are added without a key and are read back by position, counting from 1; Item(1)
    // is the declaration shown on the cover sheet.
    auto col = rt::Collection::create();
    for (const Declaracion& d : ds) col->Add(d.datos);
    return col;
  }

  bool acumular(const Declaracion& d) { return PruebaSalida::Acumular(dravon, d.valores, d.pdf); }
  bool validar(const rt::CollectionRef& datos) {
    return dravon.booValidarModeloEjercicioPeriodoXML(datos, colErrores, colXML);
  }
  bool generar(const rt::CollectionRef& datos, const std::string& ruta) {
    return dravon.booGenerarFicheroInternet(ruta, datos, colErrores, colXML);
  }

  // The amounts cover three cases of formatting: a thousands separator (1.500,50), a whole number
  // that gains decimals (20,00) and a value below one (0,75).
  std::vector<Declaracion> tres() {
    return {declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1500.5"),
            declaracion("B95123451", "TALLERES ALDAIA, S.L.", "20"),
            declaracion("87654321X", "PEREZ RUIZ, JON", "0.75")};
  }

  // The header values of the filing. It starts empty for each test, and a successful validar
  // leaves four entries in it.
  rt::CollectionRef colXML = rt::Collection::create();
};

// ---- Hand-over and the filing file ------------------------------------------

TEST_F(Internet, ThreeReturnsGiveOneFilingWhoseDigestAndSectionsHoldTheirValues) {
  const std::vector<Declaracion> ds = tres();
  for (const Declaracion& d : ds) {
    // Reset before every hand-over, so that the check below proves that each call sets the section
    // name from the model, and does not just find the name left by the call before.
    xml->strNomRegistroP("RP");
    EXPECT_TRUE(acumular(d));
    EXPECT_EQ(xml->strNomRegistroP(), "RP300");
  }
  const rt::CollectionRef datos = lista(ds);
  ASSERT_TRUE(validar(datos));
  ASSERT_TRUE(generar(datos, fichero()));
  EXPECT_THAT(entradas(), IsEmpty());
  EXPECT_THAT(cajas.shown(), IsEmpty());

  const std::string envio = quarnel::test::readFile(qelnet());
  // The archive holds the envelope byte for byte.
  EXPECT_EQ(Salida("unzip -p '" + fichero() + "'"), envio);
  // The 6 skips "<HASH>" itself; the 32 characters after it are the digest.
  const std::string hash = envio.substr(envio.find("<HASH>") + 6, 32);
  EXPECT_EQ(hash, Md5(ParteDatos(envio), dir.path()));
  EXPECT_THAT(envio, HasSubstr("<R0>\r\n<MODELO>300</MODELO>\r\n<EJERCICIO>2003</EJERCICIO>\r\n"
                               "<PERIODO>2</PERIODO>\r\n<ORIGEN>QRN30003</ORIGEN>\r\n</R0>\r\n<RD NUMERO='3'>\r\n"));
  // Each declaration's block: its identification and its page section.
  for (const char* bloque : {"<DECLAR NAME='1'>\r\n<RI>\r\n<MODELO>300</MODELO>\r\n<EJERCICIO>2003</EJERCICIO>\r\n"
                             "<PERIODO>2</PERIODO>\r\n<NIF>12345678Z</NIF>\r\n<NOMBRE>GARCIA LOPEZ, ANA</NOMBRE>\r\n",
                             "<TIPO_RESULTADO>3</TIPO_RESULTADO>\r\n<IMPORTE_RESULTADO>1500.5</IMPORTE_RESULTADO>\r\n"
                             "<FORMA_PAGO>1</FORMA_PAGO>\r\n",
                             "<CMP ID='03' IMP='S' PRC='S'>1.500,50</CMP>\r\n", "<DECLAR NAME='2'>\r\n<RI>\r\n",
                             "<NIF>B95123451</NIF>", "<CMP ID='03' IMP='S' PRC='S'>20,00</CMP>\r\n",
                             "<DECLAR NAME='3'>\r\n", "<CMP ID='03' IMP='S' PRC='S'>0,75</CMP>\r\n",
                             "<DATOS>\r\n<REG NAME='1'>\r\n<SUBREG ORDEN='1'>PDFIVA12345678Z</SUBREG>\r\n</REG>\r\n"
                             "<REG NAME='2'>\r\n<SUBREG ORDEN='1'>PDFIVAB95123451</SUBREG>\r\n</REG>\r\n"
                             "<REG NAME='3'>\r\n<SUBREG ORDEN='1'>PDFIVA87654321X</SUBREG>\r\n</REG>\r\n</DATOS>\r\n"})
    EXPECT_THAT(envio, HasSubstr(bloque));
  // Both searches must stop at the same place, which means that the first page section of the file
  // opens with box 508 and has nothing before it.
  EXPECT_EQ(envio.find("<RP>"), envio.find("<RP>\r\n<CMP ID='508'"));
}

TEST_F(Internet, EachModelIsFiledUnderItsPageSection) {
  struct Seccion {
    std::string modelo, primerElemento;
  };
  // 320 and 330 share the page of 300; each page begins with its first box.
  for (const Seccion& s :
       {Seccion{"320", "<CMP ID='508'"}, Seccion{"330", "<CMP ID='508'"}, Seccion{"331", "<CMP ID='508'"},
        Seccion{"310", "<CMP ID='01'"}, Seccion{"390", "<CMP ID='508'"}, Seccion{"391", "<CMP ID='01'"}}) {
    SCOPED_TRACE(s.modelo);
    // A new writer for each model, so that the declaration handed over for the model before is not
    // counted in this filing. dravon keeps its own reference to the writer and must be pointed to
    // the new one, or the hand-over would go on using the old one.
    xml = std::make_shared<clsGestor_XML>();
    ASSERT_TRUE(quarnel::test::CargarPresentacionInstalada(*xml, qelnet()));
    dravon.clsGestorXML = xml;
    Declaracion d = declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1", s.modelo);
    EXPECT_TRUE(acumular(d));
    ASSERT_TRUE(validar(lista({d})));
    ASSERT_TRUE(generar(lista({d}), fichero()));
    const std::string envio = quarnel::test::readFile(qelnet());
    EXPECT_THAT(envio, HasSubstr("<RP>\r\n" + s.primerElemento));
    EXPECT_THAT(envio, HasSubstr("<MODELO>" + s.modelo + "</MODELO>"));
  }
}

TEST_F(Internet, AnUnknownModelFailsTheHandOver) {
  Declaracion d = declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1", "999");
  EXPECT_FALSE(acumular(d));
}

TEST_F(Internet, WithoutItsManagersEveryMemberFailsWithItsBox) {
  // An output object on which no manager has been set. Each member must catch the resulting
  // failure itself, returning false and showing a box, so that no error reaches the caller.
  clsDravonSalida sola;
  const Declaracion d = declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1");
  const rt::CollectionRef datos = lista({d});
  EXPECT_FALSE(PruebaSalida::Acumular(sola, d.valores, d.pdf));
  EXPECT_FALSE(PruebaSalida::ValoresInternet(sola, d.valores, d.datos));
  EXPECT_FALSE(sola.booValidarModeloEjercicioPeriodoXML(datos, colErrores, colXML));
  EXPECT_FALSE(sola.booGenerarFicheroInternet(fichero(), datos, colErrores, colXML));
  EXPECT_FALSE(sola.booImprimirHojaInternet("300", datos));
  // The titles are looked up with Contains, because the test fixes neither their order nor how
  // many boxes a nested call may add.
  const std::vector<std::string> titulos = cajas.titles();
  for (const char* titulo :
       {"Acumular Declaración Internet", "booObtenerDireccionXML", "Validar Modelo, Ejercicio y Período XML",
        "Generar Fichero Internet", "Imprimir Hoja Internet"})
    EXPECT_THAT(titulos, ::testing::Contains(titulo));
  EXPECT_FALSE(quarnel::test::exists(fichero()));
}

// ---- Checks across the filing -------------------------------------------------

TEST_F(Internet, ChecksThatPassFillTheHeaderOfTheFirstDeclaration) {
  // A leftover entry from an earlier use. The count of 4 and the key at position 1 below show that
  // the checks empty the collection before they fill it.
  colXML->Add("antiguo");
  const std::vector<Declaracion> ds = tres();
  ASSERT_TRUE(validar(lista(ds)));
  ASSERT_EQ(colXML->Count(), 4);
  EXPECT_EQ(colXML->KeyAt(1), clave("XML_MODELO"));
  EXPECT_EQ(colXML->Item(1).toString(), "300");
  EXPECT_EQ(colXML->KeyAt(2), clave("XML_EJERCICIO"));
  EXPECT_EQ(colXML->Item(2).toLong(), 2003);
  EXPECT_EQ(colXML->KeyAt(3), clave("XML_COD_PERIODO"));
  EXPECT_EQ(colXML->Item(3).toString(), "2");
  EXPECT_EQ(colXML->KeyAt(4), clave("XML_ORIGEN"));
  EXPECT_EQ(colXML->Item(4).toString(), "QRN30003");
  EXPECT_THAT(entradas(), IsEmpty());
}

// One case of the table. The vectors run in parallel, with one element for each declaration, and
// the loop counts by nifs, so the others must be at least as long.
struct Comprobacion {
  const char* nombre;
  std::vector<std::string> nifs, modelos, periodos;
  std::vector<std::int32_t> ejercicios;
  // Expected entries: code and text after the message text.
  std::vector<std::pair<std::string, std::string>> esperadas;
};

// A declaration goes through all its checks before the run stops: in the second case, declaration
// 2 gives both 110 and 108, and the year 2001 of declaration 3 is not reported. In the last case,
// declaration 2 stops the run with 109, so the repeated NIF, model and year of declaration 3 give
// no entry. The other period is told by its description, since the period code is the same in all
// of them.
TEST_F(Internet, ChecksReportTheFirstDeclarationThatDoesNotBelongAndStop) {
  const std::string P = "Segundo trimestre";
  // clang-format off
  const std::vector<Comprobacion> casos{
      {"NIF repetido en otra forma", {"12345678Z", " 12345678z "}, {"300", "300"}, {P, P}, {2003, 2003},
       {{"110", ":  12345678z "}}},
      {"NIF repetido y otro año", {"12345678Z", "12345678Z", "87654321X"}, {"300", "300", "300"}, {P, P, P},
       {2003, 2002, 2001}, {{"110", ": 12345678Z"}, {"108", ""}}},
      {"otro periodo", {"12345678Z", "B95123451"}, {"300", "300"}, {P, "Tercer trimestre"}, {2003, 2003},
       {{"109", ""}}},
      {"otro año", {"12345678Z", "B95123451"}, {"300", "300"}, {P, P}, {2003, 2002}, {{"108", ""}}},
      {"otro modelo", {"12345678Z", "B95123451"}, {"300", "320"}, {P, P}, {2003, 2003}, {{"005", "320"}}},
      {"modelo desconocido el primero", {"12345678Z"}, {"301"}, {P}, {2003}, {{"005", "301"}}},
      {"se para en la primera", {"12345678Z", "B95123451", "B95123451"}, {"300", "300", "390"}, {P, "X", "Y"},
       {2003, 2003, 2004}, {{"109", ""}}},
  };
  // clang-format on
  for (const Comprobacion& c : casos) {
    SCOPED_TRACE(c.nombre);
    // New collections for each case, so that the entries of one case are not counted in the next.
    colErrores = rt::Collection::create();
    colXML = rt::Collection::create();
    std::vector<Declaracion> ds;
    for (std::size_t i = 0; i < c.nifs.size(); ++i)
      ds.push_back(declaracion(c.nifs[i], "NOMBRE", "1", c.modelos[i], c.ejercicios[i], c.periodos[i]));
    EXPECT_FALSE(validar(lista(ds)));
    const std::vector<Entrada> es = entradas();
    ASSERT_EQ(es.size(), c.esperadas.size());
    for (std::size_t i = 0; i < es.size(); ++i) {
      EXPECT_EQ(es[i].numero, 0);
      EXPECT_EQ(es[i].codigo, c.esperadas[i].first);
      EXPECT_EQ(es[i].tipo, "GRV");
      // The text is the stored message followed by the offending value, where there is one. The
      // NIF is shown as it was entered, with its spaces and lower case, although it is compared in
      // its normalised form.
      EXPECT_EQ(es[i].texto, mensaje(c.esperadas[i].first) + c.esperadas[i].second);
      // This reference is one dash longer than the one on the generation's entries in
      // esperarEntrada; the two are compared exactly and are not interchangeable.
      EXPECT_EQ(es[i].referencia, "-----------");
    }
    // A failed check leaves no header behind, even when the first declaration was correct and
    // could have supplied one.
    EXPECT_EQ(colXML->Count(), 0);
  }
  EXPECT_THAT(cajas.shown(), IsEmpty());
}

// With no first declaration there is nothing to take the header from, so an empty list is a
// failure and not a filing of zero declarations.
TEST_F(Internet, NoDeclarationToFileFailsWithABoxAndNoHeader) {
  EXPECT_FALSE(validar(rt::Collection::create()));
  EXPECT_EQ(colXML->Count(), 0);
  EXPECT_THAT(cajas.titles(), ElementsAre("Validar Modelo, Ejercicio y Período XML"));
}

TEST_F(Internet, TaxIdentifiersAreComparedUpperCasedAndTrimmed) {
  auto nifs = rt::Collection::create();
  // The call returns true when the identifier is new and false when it is already in nifs. This
  // one is kept as B95123451, so the next call, with a trailing space and in upper case, finds it.
  EXPECT_TRUE(PruebaSalida::AñadirNIF(dravon, " b95123451", nifs));
  EXPECT_FALSE(PruebaSalida::AñadirNIF(dravon, "B95123451 ", nifs));
  // An empty identifier is a value like any other: it is accepted once, and the two spaces of the
  // next call are trimmed to the same empty text and refused as a repeat.
  EXPECT_TRUE(PruebaSalida::AñadirNIF(dravon, "", nifs));
  EXPECT_FALSE(PruebaSalida::AñadirNIF(dravon, "  ", nifs));
  EXPECT_THAT(cajas.shown(), IsEmpty());
}

// ---- Failures of the generation ----------------------------------------------

class Generacion : public Internet {
 protected:
  // Hands over n declarations with different identifiers and checks them.
  rt::CollectionRef preparar(int n) {
    std::vector<Declaracion> ds;
    for (int i = 0; i < n; ++i) {
      // The number makes every identifier different (NIF0, NIF1 and so on); with a repeated one
      // validar would fail with 110 before the generation is reached.
      ds.push_back(declaracion("NIF" + std::to_string(i), "DECLARANTE " + std::to_string(i), "1"));
      EXPECT_TRUE(acumular(ds.back()));
    }
    const rt::CollectionRef datos = lista(ds);
    EXPECT_TRUE(validar(datos));
    return datos;
  }
  void esperarEntrada(const std::string& codigo) {
    const std::vector<Entrada> es = entradas();
    // Guards the reads of es[0] below. It leaves only this helper, not the test that calls it, so
    // the checks after the call still run.
    ASSERT_EQ(es.size(), 1u);
    EXPECT_EQ(es[0].numero, 0);
    EXPECT_EQ(es[0].codigo, codigo);
    EXPECT_EQ(es[0].tipo, "GRV");
    EXPECT_EQ(es[0].texto, mensaje(codigo));
    EXPECT_EQ(es[0].referencia, "----------");
  }
};

// 100 is the highest number accepted; together with the next test, which uses 101, it fixes the
// limit from both sides.
TEST_F(Generacion, OneHundredDeclarationsAreFiled) {
  const rt::CollectionRef datos = preparar(100);
  EXPECT_TRUE(generar(datos, fichero()));
  EXPECT_TRUE(quarnel::test::exists(fichero()));
  EXPECT_THAT(entradas(), IsEmpty());
}

TEST_F(Generacion, MoreDeclarationsThanTheLimitGive105AndNoFile) {
  // An earlier filing in the same place. It must still hold its text at the end, so too many
  // declarations are refused without touching the file.
  quarnel::test::writeFile(fichero(), "anterior");
  // preparar expects all 101 hand-overs and the checks to succeed: the limit is applied in the
  // generation alone.
  const rt::CollectionRef datos = preparar(101);
  EXPECT_FALSE(generar(datos, fichero()));
  esperarEntrada("105");
  EXPECT_EQ(quarnel::test::readFile(fichero()), "anterior");
}

TEST_F(Generacion, AFileOverTheSizeLimitGives106AndIsDeleted) {
  // Lowers the writer's size limit to a value that three declarations exceed, so that the test
  // needs no huge filing. In contrast to the limit on declarations, this failure must leave no
  // file at the path.
  xml->lngMaxTamaño(200);
  const rt::CollectionRef datos = preparar(3);
  EXPECT_FALSE(generar(datos, fichero()));
  esperarEntrada("106");
  EXPECT_FALSE(quarnel::test::exists(fichero()));
}

TEST_F(Generacion, AnyOtherWriterFailureGives107AndLeavesTheOldFile) {
  const rt::CollectionRef datos = preparar(2);
  // A filing path in a folder that does not exist cannot be written.
  EXPECT_FALSE(generar(datos, dir.file("no/existe/ENVIO.ZIP")));
  esperarEntrada("107");
  // The generation must not create the missing folder on its way to failing.
  EXPECT_FALSE(quarnel::test::exists(dir.file("no")));
}

// ---- Cover sheet and listing -----------------------------------------------------

class Hoja : public Internet {
 protected:
  bool imprimir(const rt::CollectionRef& datos, const std::string& modelo = "300") {
    return dravon.booImprimirHojaInternet(modelo, datos);
  }
};

TEST_F(Hoja, OneDeclarationPrintsTheSingleCoverSheet) {
  // 1500 bytes, to show the thousands separator in the size: "1.500".
  quarnel::test::writeFile(fichero(), std::string(1500, 'x'));
  const rt::CollectionRef datos = lista({declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1")});
  ASSERT_TRUE(imprimir(datos));
  ASSERT_EQ(impresora->llamadas.size(), 2u);
  EXPECT_EQ(impresora->llamadas[0].operacion, "Imprimir");
  EXPECT_EQ(impresora->llamadas[0].formulario, "1");
  EXPECT_EQ(impresora->llamadas[0].titulo, "Modelo 300 - Hoja Intenet");
  EXPECT_EQ(impresora->llamadas[1].operacion, "FinImpresion");

  // The printing writes the path, size, date and count into the data of the first declaration, so
  // they can be read back from the list that was passed in.
  const rt::CollectionRef primera = datos->Item(1).toCollection();
  EXPECT_EQ(texto(primera, "INTERNET", "RUTA_INT"), fichero());
  EXPECT_EQ(texto(primera, "INTERNET", "TAMANO_INT"), "1.500");
  EXPECT_EQ(entero(primera, "INTERNET", "NUM_DECL"), 1);
  EXPECT_EQ(texto(primera, "INTERNET", "FECHA_INT").size(), 10u);
  // The sheet's print values carry them under their codes.
  const rt::CollectionRef valores = impresora->llamadas[0].valores;
  EXPECT_EQ(valores->Item(clave("TAMANO_INT")).toString(), "1.500");
  EXPECT_EQ(valores->Item(clave("NUM_DECL")).toString(), "1");
  EXPECT_EQ(valores->Item(clave("XML_NIF")).toString(), "12345678Z");
  EXPECT_THAT(cajas.shown(), IsEmpty());
}

TEST_F(Hoja, TheFileDateIsItsDayOfLastChange) {
  quarnel::test::writeFile(fichero(), "x");
  // The first element is the access time, which UTIME_OMIT leaves alone; the second is the time of
  // last change, set below.
  struct timespec veces[2] = {{0, UTIME_OMIT}, {0, 0}};
  std::tm fecha{};
  // std::tm counts years from 1900 and months from 0, so 6 is July. With day 5 the expected
  // "05/07/2003" also proves that the day comes before the month.
  fecha.tm_year = 2003 - 1900;
  fecha.tm_mon = 6;
  fecha.tm_mday = 5;
  // Noon keeps the time far from midnight, so an hour of daylight saving cannot move the date; the
  // -1 below lets mktime find out whether it applies.
  fecha.tm_hour = 12;
  fecha.tm_isdst = -1;
  veces[1].tv_sec = std::mktime(&fecha);
  ASSERT_EQ(::utimensat(AT_FDCWD, fichero().c_str(), veces, 0), 0);
  const rt::CollectionRef datos = lista({declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1")});
  ASSERT_TRUE(imprimir(datos));
  EXPECT_EQ(texto(datos->Item(1).toCollection(), "INTERNET", "FECHA_INT"), "05/07/2003");
}

TEST_F(Hoja, SeveralDeclarationsPrintTheSheetAndTheListingOfAll) {
  quarnel::test::writeFile(fichero(), std::string(1234567, 'x'));
  const std::vector<Declaracion> ds = tres();
  const rt::CollectionRef datos = lista(ds);
  // The declarations are of model 300 and the call says 320: the titles below follow the argument
  // and not the data.
  ASSERT_TRUE(imprimir(datos, "320"));
  // The sheet, the listing and a single end of job: both are printed in the same job, in that
  // order.
  ASSERT_EQ(impresora->llamadas.size(), 3u);
  // References into the vector of calls; they stay valid because nothing more is printed in this
  // test.
  const Llamada& hoja = impresora->llamadas[0];
  const Llamada& listado = impresora->llamadas[1];
  EXPECT_EQ(hoja.operacion, "Imprimir");
  EXPECT_EQ(hoja.formulario, "2");
  EXPECT_EQ(hoja.titulo, "Modelo 320 - Hoja Intenet");
  EXPECT_EQ(listado.operacion, "ImprimirListado");
  EXPECT_EQ(listado.formulario, "3");
  // Fifty rows to a page of the listing.
  EXPECT_EQ(listado.filas, 50);
  EXPECT_EQ(listado.titulo, "Modelo 320 - Listado Intenet");
  EXPECT_EQ(listado.valores, hoja.valores);
  EXPECT_EQ(impresora->llamadas[2].operacion, "FinImpresion");
  // The sheet shows the first declaration and the filing's totals.
  EXPECT_EQ(hoja.valores->Item(clave("XML_NIF")).toString(), "12345678Z");
  EXPECT_EQ(hoja.valores->Item(clave("NUM_DECL")).toString(), "3");
  EXPECT_EQ(hoja.valores->Item(clave("TAMANO_INT")).toString(), "1.234.567");
  // One row per declaration, in order, with its six values.
  ASSERT_EQ(listado.listado->Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    const rt::CollectionRef fila = listado.listado->Item(i).toCollection();
    ASSERT_EQ(fila->Count(), 6);
    EXPECT_EQ(fila->KeyAt(1), clave("NUM_LIST"));
    EXPECT_EQ(fila->Item(1).toLong(), i);
    EXPECT_EQ(fila->KeyAt(2), clave("XML_NIF"));
    // The collection counts from 1 and the vector from 0, hence i - 1.
    EXPECT_EQ(fila->Item(2).toString(), texto(ds[i - 1].datos, "INTERNET", "XML_NIF"));
    EXPECT_EQ(fila->KeyAt(3), clave("XML_NOMBRE"));
    EXPECT_EQ(fila->KeyAt(4), clave("FORMA_PAGO"));
    EXPECT_EQ(fila->Item(4).toString(), "Ingreso sin domiciliación bancaria");
    EXPECT_EQ(fila->KeyAt(5), clave("RESULTADO"));
    EXPECT_EQ(fila->KeyAt(6), clave("TIPO_RESULTADO"));
    EXPECT_EQ(fila->Item(6).toString(), "I");
  }
  EXPECT_EQ(texto(ds[1].datos, "INTERNET", "RUTA_INT"), "");  // only the first member changes
}

TEST_F(Hoja, ALongPathIsShownShortenedAndKeptWhole) {
  const std::string carpeta = dir.folder("una carpeta con un nombre muy largo para la hoja de presentación");
  const std::string ruta = carpeta + "/ENVIO.ZIP";
  // Makes the long path the configured filing path. It has to come before the printing, which is
  // given no path as an argument.
  escribirParametros(ruta);
  quarnel::test::writeFile(ruta, "x");
  const rt::CollectionRef datos = lista({declaracion("12345678Z", "GARCIA LOPEZ, ANA", "1")});
  ASSERT_TRUE(imprimir(datos));
  const rt::CollectionRef primera = datos->Item(1).toCollection();
  EXPECT_EQ(texto(primera, "INTERNET", "RUTA_INT"), ruta);
  const std::string corta = texto(primera, "INTERNET", "XML_NOM_FIC_AJUSTADO");
  // The shortened path fills its field exactly. The cut is marked with "..." and the end is kept,
  // so the file name can still be read, while RUTA_INT holds the full path.
  EXPECT_EQ(static_cast<std::int32_t>(corta.size()), objetos->lngLongitud("INTERNET", "XML_NOM_FIC_AJUSTADO"));
  EXPECT_THAT(corta, ::testing::EndsWith("/ENVIO.ZIP"));
  EXPECT_THAT(corta, HasSubstr("..."));
}

TEST_F(Hoja, AMissingFilingFileFailsDateAndLengthAndPrintsNothing) {
  // No filing file is written in this test. Reading its date and reading its length fail
  // separately, each with its own box, so the first failure does not hide the second.
  const rt::CollectionRef datos = lista(tres());
  EXPECT_FALSE(imprimir(datos));
  EXPECT_THAT(cajas.titles(), ElementsAre("Imprimir Hoja Internet", "Imprimir Hoja Internet"));
  EXPECT_THAT(impresora->llamadas, IsEmpty());
  const rt::CollectionRef primera = datos->Item(1).toCollection();
  // The path and the number of declarations do not depend on the file, so they are set although
  // the printing fails.
  EXPECT_EQ(texto(primera, "INTERNET", "RUTA_INT"), fichero());
  EXPECT_EQ(entero(primera, "INTERNET", "NUM_DECL"), 3);
}

TEST_F(Hoja, AnUnknownModelPrintsNothing) {
  // The file exists, so the refusal can only come from model 301 and not from a missing file.
  quarnel::test::writeFile(fichero(), "x");
  EXPECT_FALSE(imprimir(lista(tres()), "301"));
  EXPECT_THAT(impresora->llamadas, IsEmpty());
}

// A store whose code of the listing's row number cannot be given: only the
// listing needs it.
class AlmacenSinNumeroDeFila : public clsGestorObjetos {
 public:
  std::int32_t lngCodigo(const std::string& o, const std::string& p) override {
    // Raises for this one property and passes the rest to the real store, so the cover sheet is
    // built as usual and the failure comes only when the rows are filled.
    if (p == "NUM_LIST") rt::raise(rt::kInvalidCall, "sin código de fila");
    return clsGestorObjetos::lngCodigo(o, p);
  }
};

TEST_F(Hoja, ListingRowsThatCannotBeBuiltStillEndThePrintJob) {
  // The replacement store starts empty: it needs the installed objects loaded and must be set on
  // dravon before the printing, or the original store would answer.
  objetos = std::make_shared<AlmacenSinNumeroDeFila>();
  ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(*objetos));
  dravon.clsGestorObjetos = objetos;
  quarnel::test::writeFile(fichero(), "x");

  EXPECT_FALSE(imprimir(lista(tres())));
  // The sheet has already gone to the printer when the rows fail. The listing is left out, but the
  // job must still be closed with FinImpresion, and the caller gets false.
  ASSERT_EQ(impresora->llamadas.size(), 2u);
  EXPECT_EQ(impresora->llamadas[0].formulario, "2");
  EXPECT_EQ(impresora->llamadas[1].operacion, "FinImpresion");
  // Each box is recorded as its title and its message joined by a bar; the raised text arrives
  // unchanged, in one box only.
  EXPECT_THAT(cajas.shown(), ElementsAre("Cargar Colección Listado|sin código de fila"));
}

}  // namespace
}  // namespace internet_test
