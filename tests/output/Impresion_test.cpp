// The printed copies of a declaration, with the real model classes, the
// installed forms and the real print processor: the calls and their order,
// the texts that tell the copies apart, the PDF job read back with poppler,
// and what a bad count, an unknown form or a missing picture leave.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/output/EntornoImpresion.h"
#include "tests/support/Poppler.h"

namespace {

using impresion_test::EntornoImpresion;
using impresion_test::Fin;
using impresion_test::Imprimir;
using impresion_test::Llamada;
using quarnel::test::esquemaPdf;
using quarnel::test::imagenesEnPagina;
using quarnel::test::infoPdf;
using quarnel::test::textoPdf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using P = PruebaSalida;

std::string u8(const std::string& ansi) { return rt::AnsiToUtf8(ansi); }

// The value keys a form of the installed DEF_IMP.TXT shows as text.
std::vector<std::string> clavesDeTexto(const std::string& p_strFormulario) {
  std::vector<std::string> claves;
  bool dentro = false;
  for (const std::string& linea : rt::ReadAllLines(quarnel::test::prnPath("DEF_IMP.TXT"))) {
    if (linea.empty() || linea[0] == ';') continue;
    const auto campos = rt::Split(linea, '|');
    if (campos[0] == "FORMULARIO") dentro = campos[1] == p_strFormulario;
    if (dentro && (campos[0] == "VALOR" || campos[0] == "CASILLA")) claves.push_back(campos[7]);
  }
  return claves;
}

class ImpresionDeclaracion : public EntornoImpresion {
 protected:
  // The declaration with its print values derived, as the pipeline hands it
  // to the printing.
  rt::CollectionRef preparada(const std::string& modelo) {
    auto v = completa(modelo);
    EXPECT_TRUE(P::ValoresImpresion(dravon, v, false));
    if (modelo == "390") {
      EXPECT_TRUE(P::Existencias(dravon, v));
    }
    return v;
  }
};

// Model 300, COP_ADM 1 and COP_INT 2: the administration copy with its
// barcode images, two numbered taxpayer copies with the text in their
// place, one job, titles byte for byte, every value in its print form.
TEST_F(ImpresionDeclaracion, Modelo300ConUnaCopiaAdministracionYDosDelInteresado) {
  auto v = preparada("300");
  ASSERT_TRUE(P::Imprimir(dravon, v));
  // The only box: the printer "PDF" keeps its jobs as files.
  EXPECT_THAT(cajas.titles(), ElementsAre("Impresora"));
  EXPECT_THAT(impresora->llamadas,
              ElementsAre(Imprimir("30001", "Mod.300 - Administración "), Imprimir("30001", "Mod.300 - Interesado 1"),
                          Imprimir("30001", "Mod.300 - Interesado 2"), Fin()));

  // What each kind of copy was printed from.
  const auto& admin = impresora->llamadas[0].valores;
  const auto& interesado = impresora->llamadas[1].valores;
  EXPECT_EQ(admin->Item(clave("OTROS", "EJEMPLAR")).toString(), men("380"));
  EXPECT_EQ(admin->Item(clave("OTROS", "PDF_BMP_01")).toString(), dir.file("barras1.png"));
  EXPECT_EQ(admin->Item(clave("OTROS", "PDF_BMP_02")).toString(), dir.file("barras2.png"));
  EXPECT_EQ(admin->Item(clave("OTROS", "NO_ETIQUETA")).toString(), "");
  EXPECT_EQ(interesado->Item(clave("OTROS", "EJEMPLAR")).toString(), men("381"));
  EXPECT_EQ(interesado->Item(clave("OTROS", "PDF_BMP_01")).toString(), "");
  EXPECT_EQ(interesado->Item(clave("OTROS", "PDF_BMP_02")).toString(), "");
  EXPECT_EQ(interesado->Item(clave("OTROS", "NO_ETIQUETA")).toString(), men("160"));
  // The texts stay in the declaration after the call.
  EXPECT_EQ(texto(v, "OTROS", "EJEMPLAR"), men("381"));

  const auto ficheros = trabajos();
  ASSERT_EQ(ficheros.size(), 1u);
  const std::string pdf = ficheros[0];
  EXPECT_THAT(pdf, HasSubstr(u8("_Mod.300 - Administración.pdf")));
  const auto info = infoPdf(pdf);
  EXPECT_EQ(info.errores, "");
  EXPECT_THAT(info.texto, HasSubstr("Pages:           3\n"));
  EXPECT_EQ(esquemaPdf(pdf).texto, u8("<item page=\"1\">Mod.300 - Administración </item>\n"
                                      "<item page=\"2\">Mod.300 - Interesado 1</item>\n"
                                      "<item page=\"3\">Mod.300 - Interesado 2</item>\n"));
  // The emblem, and on the administration copy the two barcode images.
  EXPECT_EQ(imagenesEnPagina(pdf, 1), 3);
  EXPECT_EQ(imagenesEnPagina(pdf, 2), 1);
  EXPECT_EQ(imagenesEnPagina(pdf, 3), 1);

  for (int pagina = 1; pagina <= 3; ++pagina) {
    SCOPED_TRACE(pagina);
    const auto t = textoPdf(pdf, pagina);
    EXPECT_EQ(t.errores, "");
    const auto& valores = impresora->llamadas[pagina - 1].valores;
    for (const std::string& k : clavesDeTexto("30001")) {
      const std::string valor = valores->Exists(k) ? valores->Item(k).toString() : "";
      if (!valor.empty()) {
        EXPECT_THAT(t.texto, HasSubstr(u8(valor))) << k;
      }
    }
    if (pagina == 1) {
      EXPECT_THAT(t.texto, Not(HasSubstr(u8(men("160")))));
    } else {
      EXPECT_THAT(t.texto, HasSubstr(u8(men("160"))));
      EXPECT_THAT(t.texto, HasSubstr(u8(men("381"))));
    }
  }
  // The amounts in their print form: grouped, two decimals, sign in front.
  const std::string pagina1 = textoPdf(pdf, 1).texto;
  EXPECT_THAT(pagina1, HasSubstr("1.500,50"));
  EXPECT_THAT(pagina1, HasSubstr("1.234.567,89"));
  EXPECT_THAT(pagina1, HasSubstr("-1.234.327,81"));
  EXPECT_THAT(pagina1, HasSubstr("B95123451"));
  EXPECT_THAT(pagina1, HasSubstr("CL/MAYOR 5"));
  EXPECT_THAT(pagina1, HasSubstr("Ostrelund 15 abril 2003"));
  EXPECT_THAT(pagina1, HasSubstr(u8(men("288"))));
  EXPECT_THAT(pagina1, HasSubstr("V3.1 2-2002"));
}

TEST_F(ImpresionDeclaracion, FormulariosPorIdioma) {
  struct Caso {
    const char* idioma;
    const char* formulario;
  };
  const Caso casos[] = {{"C", "30001"}, {"", "30001"}, {"c", "30001"}, {"E", "30002"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.idioma);
    impresora->llamadas.clear();
    parametrosDePapel({{"IDIOMA", c.idioma}, {"COP_ADM", "0"}, {"COP_INT", "1"}});
    EXPECT_TRUE(P::Imprimir(dravon, preparada("300")));
    EXPECT_THAT(impresora->llamadas, ElementsAre(Imprimir(c.formulario, "Mod.300 - Interesado 1"), Fin()));
  }
}

TEST_F(ImpresionDeclaracion, CuentasDeCopias) {
  parametrosDePapel({{"COP_ADM", "3"}, {"COP_INT", "0"}});
  EXPECT_TRUE(P::Imprimir(dravon, preparada("300")));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Imprimir("30001", "Mod.300 - Administración "), Fin()));

  impresora->llamadas.clear();
  parametrosDePapel({{"COP_ADM", "0"}, {"COP_INT", "0"}});
  EXPECT_TRUE(P::Imprimir(dravon, preparada("300")));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Fin()));

  impresora->llamadas.clear();
  parametrosDePapel({{"COP_ADM", "-1"}, {"COP_INT", "2.5"}});  // 2.5 rounds to the even 2
  EXPECT_TRUE(P::Imprimir(dravon, preparada("300")));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Imprimir("30001", "Mod.300 - Interesado 1"),
                                               Imprimir("30001", "Mod.300 - Interesado 2"), Fin()));
  // One box for the three jobs: the printer "PDF" keeps them as files.
  EXPECT_THAT(cajas.titles(), ElementsAre("Impresora"));
}

// A bad count: a box, nothing printed, the job still ended, false.
TEST_F(ImpresionDeclaracion, UnaCuentaQueNoEsUnNumeroNoImprimeNada) {
  const std::pair<const char*, const char*> casos[] = {
      {"COP_INT", ""}, {"COP_INT", "dos"}, {"COP_ADM", "40000"}, {"COP_ADM", ""}};
  for (const auto& [clave, valor] : casos) {
    SCOPED_TRACE(std::string(clave) + "=" + valor);
    impresora->llamadas.clear();
    cajas.clear();
    parametrosDePapel({{clave, valor}});
    EXPECT_FALSE(P::Imprimir(dravon, preparada("300")));
    EXPECT_THAT(impresora->llamadas, ElementsAre(Fin()));
    ASSERT_EQ(cajas.titles().size(), 1u);
    EXPECT_EQ(cajas.titles()[0], "Imprimir Declaración");
  }
  EXPECT_TRUE(trabajos().empty());
}

// An unknown form (an installation without the model's form): the box, the
// other copies still sent, false; nothing of the missing form is printed.
TEST_F(ImpresionDeclaracion, UnFormularioQueFaltaEsUnFalloYNoSeIntentanLosDelInteresado) {
  ASSERT_TRUE(impresora->booCargarDefinicion(
      dir.write("DEF_IMP.TXT", "FORMULARIO|30002|210|297|solo el otro idioma\r\nTEXTO|10|10|0|8|N|I|x\r\n")));
  EXPECT_FALSE(P::Imprimir(dravon, preparada("300")));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Imprimir("30001", "Mod.300 - Administración "), Fin()));
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_EQ(cajas.boxes()[0].title, "Imprimir Declaración");
  EXPECT_THAT(cajas.boxes()[0].text, HasSubstr("30001"));
  EXPECT_TRUE(trabajos().empty());
}

// A picture missing from the picture folder: the same.
TEST_F(ImpresionDeclaracion, UnaImagenQueFaltaEsUnFallo) {
  impresora->strRutaWMF(dir.folder("_WMF_VACIA"));
  EXPECT_FALSE(P::Imprimir(dravon, preparada("300")));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Imprimir("30001", "Mod.300 - Administración "), Fin()));
  ASSERT_EQ(cajas.boxes().size(), 1u);
  EXPECT_THAT(cajas.boxes()[0].text, HasSubstr("ESCUDO.PNG"));
  EXPECT_TRUE(trabajos().empty());
}

// A failure of the gathering (an object missing from the declaration) in
// the taxpayer part: the administration copy stays printed, no taxpayer
// copy, false, the job ended.
TEST_F(ImpresionDeclaracion, SinValoresParaElInteresadoNoSeImprimeSuCopia) {
  parametrosDePapel({{"COP_ADM", "0"}, {"COP_INT", "2"}});
  auto v = preparada("300");
  v->Remove("FACTURAS");
  EXPECT_FALSE(P::Imprimir(dravon, v));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Fin()));
  EXPECT_TRUE(trabajos().empty());
}

TEST_F(ImpresionDeclaracion, UnModeloSinImpresosEsUnFallo) {
  auto v = nueva("999");
  EXPECT_FALSE(P::Imprimir(dravon, v));
  EXPECT_THAT(impresora->llamadas, ElementsAre(Fin()));
  EXPECT_FALSE(cajas.boxes().empty());
}

// A return of every model built so far prints in both form languages: the
// model's forms, one page each, every value there.
class ImpresionPorModelo : public ImpresionDeclaracion, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImpresionPorModelo, ImprimeEnLosDosIdiomas) {
  const std::string modelo = GetParam();
  struct Idioma {
    const char* idioma;
    std::vector<std::string> formularios;
  };
  const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> formularios = {
      {"300", {{"30001"}, {"30002"}}},
      {"320", {{"32001"}, {"32002"}}},
      {"330", {{"33001"}, {"33002"}}},
      {"331", {{"33101"}, {"33102"}}},
      {"310", {{"31001"}, {"31001"}}},
      {"390", {{"39001", "39002"}, {"39003", "39004"}}},
      {"391", {{"39101", "39102"}, {"39103", "39104"}}},
  };
  for (const Idioma& idioma : {Idioma{"C", formularios.at(modelo).first}, Idioma{"E", formularios.at(modelo).second}}) {
    SCOPED_TRACE(idioma.idioma);
    impresora->llamadas.clear();
    for (const std::string& f : trabajos()) std::filesystem::remove(f);
    parametrosDePapel({{"IDIOMA", idioma.idioma}, {"COP_ADM", "1"}, {"COP_INT", "1"}});
    auto v = preparada(modelo);
    ASSERT_TRUE(P::Imprimir(dravon, v));
    std::vector<Llamada> esperadas;
    for (const std::string& f : idioma.formularios)
      esperadas.push_back(Imprimir(f, "Mod." + modelo + " - Administración "));
    for (const std::string& f : idioma.formularios)
      esperadas.push_back(Imprimir(f, "Mod." + modelo + " - Interesado 1"));
    esperadas.push_back(Fin());
    EXPECT_THAT(impresora->llamadas, ElementsAreArray(esperadas));

    const auto ficheros = trabajos();
    ASSERT_EQ(ficheros.size(), 1u);
    const auto info = infoPdf(ficheros[0]);
    EXPECT_EQ(info.errores, "");
    EXPECT_THAT(info.texto, HasSubstr("Pages:           " + std::to_string(esperadas.size() - 1) + "\n"));
    for (std::size_t i = 0; i + 1 < esperadas.size(); ++i) {
      const auto t = textoPdf(ficheros[0], static_cast<int>(i) + 1);
      EXPECT_EQ(t.errores, "");
      const auto& valores = impresora->llamadas[i].valores;
      for (const std::string& k : clavesDeTexto(esperadas[i].formulario)) {
        const std::string valor = valores->Exists(k) ? valores->Item(k).toString() : "";
        if (!valor.empty()) {
          EXPECT_THAT(t.texto, HasSubstr(u8(valor))) << esperadas[i].formulario << " " << k;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, ImpresionPorModelo,
                         ::testing::Values("300", "320", "330", "331", "310", "390", "391"));

}  // namespace
