// Internet runs of the real Quarnel program, as a host runs them: the filing
// archive and QELNET.TXT, the digest of the data part, each declaration's
// values in its sections, the cover sheet and the listing as PDF files read
// back with pdftotext; and the batches that must not be filed.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/output/Orden.h"
#include "tests/support/Ejecucion.h"
#include "tests/support/TestSupport.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using internet_test::Comillas;
using internet_test::Salida;
using quarnel::test::Ejecucion;
using quarnel::test::Resultado;

// The lines of the sample return (CR LF ends).
std::vector<std::string> Lineas() {
  std::vector<std::string> lineas;
  const std::string texto = quarnel::test::Declaracion300();
  std::size_t desde = 0;
  for (std::size_t hasta; (hasta = texto.find("\r\n", desde)) != std::string::npos; desde = hasta + 2)
    lineas.push_back(texto.substr(desde, hasta - desde));
  return lineas;
}

// The sample return of model 300 with another declarant, model, year or
// period.
std::string Declaracion(const std::string& nif, const std::string& nombre, const std::string& modelo = "300",
                        const std::string& ejercicio = "2003", const std::string& periodo = "1T ") {
  std::string texto;
  for (std::string linea : Lineas()) {
    if (linea.rfind("R01", 0) == 0) linea = "R01" + modelo + ejercicio + periodo + linea.substr(13);
    if (linea.rfind("R05", 0) == 0) {
      std::string n = nombre;
      n.resize(60, ' ');
      linea = "R05" + nif + n + linea.substr(72);
    }
    texto += linea + "\r\n";
  }
  return texto;
}

// A valid national identity number.
std::string Dni(int numero) { return std::to_string(numero) + "TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23]; }

class PresentacionInternet : public ::testing::Test {
 protected:
  Resultado ejecutar(const std::string& datos) {
    e->Datos(datos);
    return e->Ejecutar({e->Ini(true)});
  }
  std::vector<quarnel::test::Entrada> errores() { return quarnel::test::LeerErrores(e->enDatos("ERRORES.TXT")); }
  std::vector<std::string> codigos() {
    std::vector<std::string> c;
    for (const auto& entrada : errores()) c.push_back(entrada.codigo);
    return c;
  }

  // The print jobs written, by name.
  std::vector<std::string> trabajos() {
    std::vector<std::string> nombres;
    const std::string carpeta = e->enPrograma("_IMPRESION/PDF");
    if (DIR* d = ::opendir(carpeta.c_str())) {
      while (dirent* f = ::readdir(d))
        if (std::string(f->d_name).size() > 4) nombres.push_back(carpeta + "/" + f->d_name);
      ::closedir(d);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }
  // The text of a PDF in Latin-1, which is Windows-1252 for the letters of
  // these forms (as the literals of this file are compiled).
  std::string texto(const std::string& pdf) { return Salida("pdftotext -enc Latin1 -layout " + Comillas(pdf) + " -"); }

  std::string fichero() { return e->enDatos("ENVIO.ZIP"); }
  // The number of pages pdfinfo counts.
  int paginas(const std::string& pdf) {
    const std::string info = Salida("pdfinfo " + Comillas(pdf));
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }

  // A fresh program folder and data folder for each run.
  std::unique_ptr<Ejecucion> e = std::make_unique<Ejecucion>();
};

TEST_F(PresentacionInternet, ThreeReturnsGiveOneFilingThenTheCoverSheetAndTheListing) {
  const Resultado r =
      ejecutar(Declaracion("B95123451", "TALLERES ALDAIA, S.L.") + Declaracion(Dni(87654321), "PEREZ RUIZ JON") +
               Declaracion(Dni(11111111), "GARCIA LOPEZ ANA"));
  ASSERT_EQ(r.salida, 0) << r.cajas;
  EXPECT_THAT(codigos(), ElementsAre("094", "098", "098", "098"));

  // The archive holds the envelope of QELNET.TXT byte for byte.
  const std::string envio = quarnel::test::readFile(e->enPrograma("QELNET.TXT"));
  ASSERT_FALSE(envio.empty());
  EXPECT_EQ(Salida("unzip -p " + Comillas(fichero())), envio);
  EXPECT_EQ(Salida("unzip -Z1 " + Comillas(fichero())), "ENVIO.XML\n");

  // The digest is the MD5 of the data part, from "<R0>" to "</DATOS>".
  const std::size_t desde = envio.find("<R0>");
  const std::size_t hasta = envio.find("</DATOS>") + 8;
  const std::string parte = quarnel::test::readFile(e->enPrograma("QELNET.TXT")).substr(desde, hasta - desde);
  const std::string ruta = e->Escribir("parte.txt", parte);
  EXPECT_EQ(envio.substr(envio.find("<HASH>") + 6, 32), Salida("md5sum " + Comillas(ruta)).substr(0, 32));

  EXPECT_THAT(envio, HasSubstr("<R0>\r\n<MODELO>300</MODELO>\r\n<EJERCICIO>2003</EJERCICIO>\r\n<PERIODO>1</PERIODO>\r\n"
                               "<ORIGEN>QRN30003</ORIGEN>\r\n</R0>\r\n<RD NUMERO='3'>\r\n"));
  // Each declaration's block carries its own values.
  const std::size_t d1 = envio.find("<DECLAR NAME='1'>"), d2 = envio.find("<DECLAR NAME='2'>"),
                    d3 = envio.find("<DECLAR NAME='3'>");
  ASSERT_NE(d3, std::string::npos);
  EXPECT_THAT(envio.substr(d1, d2 - d1), HasSubstr("<NIF>B95123451</NIF>\r\n<NOMBRE>TALLERES ALDAIA, S.L.</NOMBRE>"));
  EXPECT_THAT(envio.substr(d2, d3 - d2), HasSubstr("<NIF>" + Dni(87654321) + "</NIF>"));
  EXPECT_THAT(envio.substr(d3), HasSubstr("<NIF>" + Dni(11111111) + "</NIF>"));
  for (const std::string bloque : {envio.substr(d1, d2 - d1), envio.substr(d2, d3 - d2)}) {
    EXPECT_THAT(bloque,
                HasSubstr("<TIPO_RESULTADO>3</TIPO_RESULTADO>\r\n<IMPORTE_RESULTADO>840,00</IMPORTE_RESULTADO>\r\n"
                          "<FORMA_PAGO>2</FORMA_PAGO>\r\n<ENTIDAD>2095</ENTIDAD>\r\n<SUCURSAL>0611</SUCURSAL>"));
    EXPECT_THAT(bloque, HasSubstr("<RP>\r\n<CMP ID='508' IMP='S' PRC='S'>1.740,00</CMP>\r\n"));
    EXPECT_THAT(bloque, HasSubstr("<CMP ID='03' IMP='S' PRC='S'>840,00</CMP>"));
  }
  // The barcode record of each declaration in the data part.
  EXPECT_THAT(envio, HasSubstr("<DATOS>\r\n<REG NAME='1'>\r\n<SUBREG ORDEN='1'>"));
  EXPECT_THAT(envio, HasSubstr("<REG NAME='3'>\r\n<SUBREG ORDEN='1'>"));

  // One print job: the cover sheet of several declarations and the listing.
  const std::vector<std::string> pdfs = trabajos();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_THAT(pdfs[0], HasSubstr("Modelo 300 - Hoja Intenet"));
  EXPECT_EQ(paginas(pdfs[0]), 2);
  const std::string hoja = texto(pdfs[0]);
  for (const char* t : {"Presentación por Internet - Hoja resumen", "Primera declaración del fichero", "QRN30003",
                        "Primer trimestre", "B95123451", "TALLERES ALDAIA, S.L.", "840,00", "2095-0611-01-0123456789",
                        "Presentación por Internet - Relación de declaraciones", "Modelo 300 - Listado Intenet",
                        "PEREZ RUIZ JON", "GARCIA LOPEZ ANA"})
    EXPECT_THAT(hoja, HasSubstr(t));
  EXPECT_THAT(hoja, HasSubstr(Dni(87654321)));
  const std::string tamano = std::to_string(quarnel::test::readFile(fichero()).size());
  EXPECT_THAT(hoja,
              HasSubstr(tamano.size() > 3 ? tamano.substr(0, tamano.size() - 3) + "." + tamano.substr(tamano.size() - 3)
                                          : tamano));
}

TEST_F(PresentacionInternet, OneReturnPrintsTheSingleCoverSheetWithoutListing) {
  const Resultado r = ejecutar(Declaracion("B95123451", "TALLERES ALDAIA, S.L."));
  ASSERT_EQ(r.salida, 0) << r.cajas;
  const std::vector<std::string> pdfs = trabajos();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(paginas(pdfs[0]), 1);
  const std::string hoja = texto(pdfs[0]);
  EXPECT_THAT(hoja, HasSubstr("Declaración presentada"));
  EXPECT_THAT(hoja, Not(HasSubstr("Relación de declaraciones")));
}

TEST_F(PresentacionInternet, TheListingHoldsFiftyRowsAPage) {
  std::string datos;
  for (int i = 0; i < 51; ++i) datos += Declaracion(Dni(30000000 + i), "GARCIA LOPEZ ANA");
  const Resultado r = ejecutar(datos);
  ASSERT_EQ(r.salida, 0) << r.cajas;
  const std::vector<std::string> pdfs = trabajos();
  ASSERT_EQ(pdfs.size(), 1u);
  // The cover sheet, then the listing: rows 1 to 50, then row 51.
  ASSERT_EQ(paginas(pdfs[0]), 3);
  const std::string segunda = Salida("pdftotext -enc Latin1 -layout -f 2 -l 2 " + Comillas(pdfs[0]) + " -");
  const std::string tercera = Salida("pdftotext -enc Latin1 -layout -f 3 -l 3 " + Comillas(pdfs[0]) + " -");
  EXPECT_THAT(segunda, HasSubstr(Dni(30000000)));
  EXPECT_THAT(segunda, HasSubstr(Dni(30000049)));
  EXPECT_THAT(segunda, Not(HasSubstr(Dni(30000050))));
  EXPECT_THAT(tercera, HasSubstr(Dni(30000050)));
  EXPECT_THAT(tercera, HasSubstr(" 51 "));
}

struct NoSePresenta {
  const char* nombre;
  std::string segunda;
  std::vector<std::string> codigos;  // the entries of the end of the run
};

TEST_F(PresentacionInternet, ReturnsThatDoNotBelongInOneFilingAreNotFiled) {
  const std::vector<NoSePresenta> casos{
      {"NIF repetido", Declaracion("B95123451", "TALLERES ALDAIA, S.L."), {"110"}},
      {"otro periodo", Declaracion(Dni(87654321), "PEREZ RUIZ JON", "300", "2003", "2T "), {"109"}},
      {"otro año", Declaracion(Dni(87654321), "PEREZ RUIZ JON", "300", "2002"), {"108"}},
      // A monthly return of model 320: another model, and another period.
      {"otro modelo", Declaracion(Dni(87654321), "PEREZ RUIZ JON", "320", "2003", "01M"), {"005", "109"}},
  };
  for (const NoSePresenta& c : casos) {
    SCOPED_TRACE(c.nombre);
    e = std::make_unique<Ejecucion>();
    quarnel::test::writeFile(fichero(), "anterior");
    const Resultado r = ejecutar(Declaracion("B95123451", "TALLERES ALDAIA, S.L.") + c.segunda);
    EXPECT_EQ(r.salida, 1) << r.cajas;
    std::vector<quarnel::test::Entrada> es = errores();
    ASSERT_GE(es.size(), 3u);
    // The two declarations were done; the run's checks come after them.
    EXPECT_EQ(es[1].codigo, "098");
    EXPECT_EQ(es[2].codigo, "098") << es[2].texto;
    std::vector<std::string> fin;
    for (std::size_t i = 3; i < es.size(); ++i) {
      fin.push_back(es[i].codigo);
      EXPECT_EQ(es[i].numero, "0");
      EXPECT_EQ(es[i].tipo, "GRV");
      EXPECT_EQ(es[i].referencia, "-----------");
    }
    EXPECT_EQ(fin, c.codigos);
    EXPECT_EQ(quarnel::test::readFile(fichero()), "anterior");
    EXPECT_THAT(trabajos(), IsEmpty());
  }
}

TEST_F(PresentacionInternet, MoreReturnsThanTheLimitGive105AndNoFilingFile) {
  std::string datos;
  for (int i = 0; i < 101; ++i) datos += Declaracion(Dni(10000000 + i), "GARCIA LOPEZ ANA");
  const Resultado r = ejecutar(datos);
  EXPECT_EQ(r.salida, 1) << r.cajas;
  const std::vector<quarnel::test::Entrada> es = errores();
  ASSERT_EQ(es.size(), 103u);
  EXPECT_EQ(es.back().codigo, "105");
  EXPECT_EQ(es.back().numero, "0");
  EXPECT_EQ(es.back().referencia, "----------");
  EXPECT_FALSE(quarnel::test::exists(fichero()));
  EXPECT_THAT(trabajos(), IsEmpty());
}

TEST_F(PresentacionInternet, AFilingFileThatCannotBeWrittenGives107AndNoCoverSheet) {
  // A folder that exists, where no file can be made (even by root).
  e->Datos(Declaracion("B95123451", "TALLERES ALDAIA, S.L."));
  const Resultado r = e->Ejecutar({e->Ini(true, {"F_INTERNET=/proc/ENVIO.ZIP"})});
  EXPECT_EQ(r.salida, 1) << r.cajas;
  const std::vector<quarnel::test::Entrada> es = errores();
  ASSERT_EQ(es.size(), 3u);
  EXPECT_EQ(es[2].codigo, "107");
  EXPECT_EQ(es[2].numero, "0");
  EXPECT_EQ(es[2].referencia, "----------");
  EXPECT_FALSE(quarnel::test::exists("/proc/ENVIO.ZIP"));
  EXPECT_THAT(trabajos(), IsEmpty());
}

}  // namespace
