// The installed print forms against the values they show: every text of
// every form prints at 4 points or more and stays in its room, with each
// value at the longest its property holds (the property's declared length
// of its widest character, the longest message text that fills it, or the
// widest amount), fitted as the print processor fits it; a box's label and
// value do not run into each other; and the barcode places take the widest
// record's two symbols at a module of a hundredth of an inch.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "interfaces/clsGestorMensajes.h"
#include "interfaces/clsGestorObjetos.h"
#include "outside/carvow/Definicion.h"
#include "outside/carvow/Dibujo.h"
#include "outside/carvow/Pdf.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/support/GestoresInstalados.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr double kMmPorPunto = 25.4 / 72.0;
// Helvetica's capitals rise 0.72 of the size above the baseline; its
// descenders go 0.21 below it.
constexpr double kAltoMayusculas = 0.72;
constexpr double kDescendente = 0.21;

// The widest characters a value can be made of: any letter (W is the widest
// of them), digits.
constexpr char kLetraMasAncha = 'W';

// Values the program makes from message texts, with the codes of the texts
// that can fill them.
const std::map<std::string, std::vector<std::string>>& TextosDeMensajes() {
  static const std::map<std::string, std::vector<std::string>> m = {
      {"DECLARACION.PER_DES",
       {"137", "138", "139", "140", "141", "142", "143", "144", "145", "146", "147", "148", "203", "288", "289",
        "290"}},
      {"DECLARACION.VAR1_DES", {"712", "277", "278", "279"}},
      {"DECLARACION.VAR2_DES", {"712", "277", "278", "279"}},
      {"OTROS.TIPO_DECL", {"212", "213"}},
      {"OTROS.DECL_COMPL", {"228"}},
      {"OTROS.EJEMPLAR", {"380", "381"}},
      {"OTROS.NO_ETIQUETA", {"160"}},
      {"INTERNET.XML_PERIODO",
       {"137", "138", "139", "140", "141", "142", "143", "144", "145", "146", "147", "148", "203", "288", "289",
        "290"}},
      {"INTERNET.FORMA_PAGO", {"387"}},
  };
  return m;
}

// Other values the program makes, with their widest texts.
const std::map<std::string, std::vector<std::string>>& TextosHechos() {
  static const std::map<std::string, std::vector<std::string>> m = {
      {"OTROS.VERSION_ORIGEN", {"V3.1 1-2002", "V3.1 2-2002"}},
      // An account, or the mark of a refund without one.
      {"INTERNET.FORMA_PAGO", {"9999-9999-99-9999999999", "---------------"}},
      {"INTERNET.FECHA_INT", {"99/99/9999"}},
      {"INTERNET.TAMANO_INT", {"999.999.999"}},
  };
  return m;
}

// The display text of an amount of `cifras` digits, two of them decimals,
// with or without the grouping of thousands.
std::string Importe(int cifras, bool agrupado) {
  std::string entera(static_cast<std::size_t>(std::max(1, cifras - 2)), '9');
  if (agrupado)
    for (int i = static_cast<int>(entera.size()) - 3; i > 0; i -= 3) entera.insert(static_cast<std::size_t>(i), ".");
  return entera + ",99";
}

// The display text of the widest amount of a data file (13 whole digits).
const std::string kImporteMasAncho = Importe(15, true);

struct Propiedad {
  std::string nombre;                // OBJETO.PROPIEDAD
  std::vector<std::string> valores;  // its widest texts in print form
};

class FormulariosInstalados : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(quarnel::test::CargarObjetosInstalados(objetos_));
    ASSERT_TRUE(quarnel::test::CargarMensajesInstalados(mensajes_));
    for (const std::string& linea : rt::ReadAllLines(quarnel::test::sourcePath("install/_OBJ/OBJ_OBJ.TXT"))) {
      if (linea.empty() || linea[0] == ';') continue;
      const std::string objeto = rt::Split(linea, '|')[0];
      const rt::CollectionRef nombres = rt::Collection::create();
      objetos_.ObtenerPropiedades(objeto, nombres);
      for (const rt::Variant& n : *nombres) anotar(objeto, n.toString());
    }
    formularios_ = carvow::LeerDefinicion(quarnel::test::prnPath("DEF_IMP.TXT"));
  }

  // The widest texts the property's value can print as.
  void anotar(const std::string& objeto, const std::string& propiedad) {
    Propiedad p;
    p.nombre = objeto + "." + propiedad;
    const std::string tipo = objetos_.strTipo(objeto, propiedad);
    const int largo = objetos_.lngLongitud(objeto, propiedad);
    if (auto m = TextosDeMensajes().find(p.nombre); m != TextosDeMensajes().end())
      for (const std::string& codigo : m->second) p.valores.push_back(mensajes_.strMensaje(codigo, "MEN", "C"));
    if (auto h = TextosHechos().find(p.nombre); h != TextosHechos().end())
      p.valores.insert(p.valores.end(), h->second.begin(), h->second.end());
    if (p.valores.empty()) {
      if (tipo == "CUR") {
        // The declared length counts the digits in hundredths.
        p.valores.push_back(Importe(largo, objetos_.strFormato(objeto, propiedad) == "IMPORTE"));
      } else if (tipo == "LNG") {
        p.valores.push_back(std::string(static_cast<std::size_t>(largo), '9'));
      } else if (tipo == "BOO") {
        p.valores.push_back("X");
      } else if ((propiedad.size() > 4 && propiedad.compare(propiedad.size() - 4, 4, "_STR") == 0) ||
                 p.nombre == "INTERNET.RESULTADO" || p.nombre == "INTERNET.XML_IMP_TOT") {
        p.valores.push_back(kImporteMasAncho);  // an amount's display text
      } else {
        p.valores.push_back(std::string(static_cast<std::size_t>(largo), kLetraMasAncha));
      }
    }
    porClave_["K_" + std::to_string(objetos_.lngCodigo(objeto, propiedad))] = p;
  }

  const Propiedad* propiedad(const std::string& clave) const {
    auto it = porClave_.find(clave);
    return it == porClave_.end() ? nullptr : &it->second;
  }

  clsGestorObjetos objetos_;
  clsGestorMensajes mensajes_;
  std::map<std::string, Propiedad> porClave_;
  carvow::Formularios formularios_;
};

// The fitting rule itself: a text wider than its room is made smaller, down
// to 4 points and no further (it then runs past its room); a text that fits,
// one without a room and one given below 4 points keep their size. A label
// takes one line at 5 points, or one line smaller, or two lines where its
// box is high enough.
TEST(AjusteDeTextos, SeReducenHastaCuatroPuntosYNoMas) {
  const std::string texto = "ABCDEFGHIJ";
  const double a9 = carvow::AnchoTexto(texto, 9, carvow::Fuente::Normal);
  struct Caso {
    double puntos, ancho, esperados;
    bool cabe;
  };
  // clang-format off
  const Caso casos[] = {
      {9, a9 + 1, 9, true},          // fits
      {9, a9 / 1.5, 6, true},        // made smaller to fit
      {9, a9 / 3, 4, false},         // would need 3 points: 4, running past
      {3, a9 / 3, 3, true},          // given below 4 points, it keeps them
      {9, 0, 9, true},               // no room to fit in
  };
  // clang-format on
  for (const Caso& c : casos) {
    const carvow::Ajuste a = carvow::AjustarTexto(texto, c.puntos, false, c.ancho);
    EXPECT_NEAR(a.puntos, c.esperados, 1e-9) << c.puntos << " in " << c.ancho;
    EXPECT_EQ(a.cabe, c.cabe) << c.puntos << " in " << c.ancho;
  }
}

TEST(AjusteDeTextos, LaEtiquetaVaEnUnaLineaOEnDos) {
  const std::string etiqueta = "Recargo de equivalencia al 1,75 %: base imponible";
  const double a5 = carvow::AnchoTexto(etiqueta, 5, carvow::Fuente::Normal);
  carvow::Etiqueta e = carvow::AjustarEtiqueta(etiqueta, a5 + 0.1, true);
  EXPECT_EQ(e.lineas.size(), 1u);
  EXPECT_EQ(e.puntos, 5);
  e = carvow::AjustarEtiqueta(etiqueta, a5 * 0.85, true);  // one line at 4.25 points
  EXPECT_EQ(e.lineas.size(), 1u);
  EXPECT_EQ(e.puntos, 4.25);
  e = carvow::AjustarEtiqueta(etiqueta, a5 * 0.6, true);  // two lines at 5 points
  ASSERT_EQ(e.lineas.size(), 2u);
  EXPECT_EQ(e.puntos, 5);
  EXPECT_EQ(e.lineas[0] + " " + e.lineas[1], etiqueta);
  EXPECT_TRUE(e.cabe);
  e = carvow::AjustarEtiqueta(etiqueta, a5 * 0.6, false);  // a low box: one line, running past
  EXPECT_EQ(e.lineas.size(), 1u);
  EXPECT_EQ(e.puntos, carvow::kPuntosMinimos);
  EXPECT_FALSE(e.cabe);
}

// Where an element is, for messages.
std::string Donde(const carvow::Formulario& f, const carvow::Elemento& e) {
  return "form " + f.codigo + ", DEF_IMP.TXT line " + std::to_string(e.linea);
}

// The texts a fixed text can print as: its {P}, {T} and {TITULO} at their
// longest (a job title of a taxpayer copy of the largest number, or of an
// internet sheet; a listing of many pages).
std::vector<std::string> TextosFijos(const std::string& texto) {
  if (texto.find('{') == std::string::npos) return {texto};
  std::vector<std::string> r;
  for (const char* titulo : {"Mod.390 - Administración ", "Mod.390 - Interesado 32767", "Modelo 390 - Listado Intenet",
                             "Modelo 390 - Hoja Intenet"}) {
    std::string t = rt::Replace(texto, "{P}", "99");
    t = rt::Replace(t, "{T}", "99");
    r.push_back(rt::Replace(t, "{TITULO}", titulo));
  }
  return r;
}

TEST_F(FormulariosInstalados, CadaTextoCabeEnSuSitioACuatroPuntosOMas) {
  int revisados = 0;
  for (const auto& [codigo, f] : formularios_) {
    std::vector<carvow::Elemento> elementos = f.elementos;
    elementos.insert(elementos.end(), f.filas.columnas.begin(), f.filas.columnas.end());
    for (const carvow::Elemento& e : elementos) {
      SCOPED_TRACE(Donde(f, e));
      std::vector<std::string> textos;
      std::string quien;  // the property a value is of
      double puntos = e.tamano, ancho = e.ancho;
      bool negrita = e.negrita;
      if (e.tipo == carvow::Elemento::Tipo::Texto) {
        textos = TextosFijos(e.texto);
      } else if (e.tipo == carvow::Elemento::Tipo::Valor || e.tipo == carvow::Elemento::Tipo::Casilla) {
        const Propiedad* p = propiedad(e.clave);
        ASSERT_NE(p, nullptr) << e.clave << " is no property";
        textos = p->valores;
        if (e.tipo == carvow::Elemento::Tipo::Casilla) {
          const carvow::DisposicionCasilla d = carvow::DisponerCasilla(e);
          puntos = d.puntosValor;
          ancho = d.ancho;
          negrita = false;
          // The label fits, at 4 points or more, and stays above the value.
          if (!d.etiqueta.lineas.empty()) {
            EXPECT_TRUE(d.etiqueta.cabe) << "label \"" << e.texto << "\"";
            EXPECT_GE(d.etiqueta.puntos, carvow::kPuntosMinimos) << "label \"" << e.texto << "\"";
            const double bajo = d.yEtiqueta + static_cast<double>(d.etiqueta.lineas.size() - 1) * d.interlinea +
                                kDescendente * d.etiqueta.puntos * kMmPorPunto;
            EXPECT_LE(bajo, d.yValor - kAltoMayusculas * d.puntosValor * kMmPorPunto + 0.05)
                << "label \"" << e.texto << "\" runs into the value of " << p->nombre;
          }
          EXPECT_LE(d.yValor + kDescendente * d.puntosValor * kMmPorPunto, e.y + e.alto) << p->nombre;
        }
        quien = p->nombre + " = ";
      } else {
        continue;
      }
      for (const std::string& t : textos) {
        if (t.empty()) continue;
        const carvow::Ajuste a = carvow::AjustarTexto(t, puntos, negrita, ancho);
        EXPECT_GE(a.puntos, carvow::kPuntosMinimos) << quien << "\"" << t << "\" in " << ancho << " mm";
        EXPECT_TRUE(a.cabe) << quien << "\"" << t << "\" in " << ancho << " mm";
        // A text without a room of its own stays on the page.
        EXPECT_LE(e.x + (ancho > 0 ? ancho : a.avance), f.ancho) << "\"" << t << "\"";
        ++revisados;
      }
    }
  }
  EXPECT_GT(revisados, 1000);
}

// What the forms of the returns show: a number prints blank when it is
// zero, as an amount does (the numeric codes of empty epigraph rows, the
// invoice numbers of empty series); the second form of each annual summary shows the whole
// invoice-series book, every series of both books once; model 390 shows
// each stock once, in its box, as the display text the program makes of it.
TEST_F(FormulariosInstalados, NumerosEnBlancoLibroDeFacturasYExistenciasUnaVez) {
  const auto clave = [&](const char* objeto, const std::string& propiedad) {
    return "K_" + std::to_string(objetos_.lngCodigo(objeto, propiedad));
  };
  std::set<std::string> libro;
  for (const char* kind : {"EMI", "REC"})
    for (int fila = 1; fila <= 12; ++fila)
      for (const char* parte : {"_SERIE_", "_INICIO_", "_FIN_"})
        libro.insert(clave("FACTURAS", std::string(kind) + parte + (fila < 10 ? "0" : "") + std::to_string(fila)));
  for (const auto& [codigo, f] : formularios_) {
    SCOPED_TRACE(codigo);
    std::multiset<std::string> claves;
    for (const carvow::Elemento& e : f.elementos) {
      if (e.tipo != carvow::Elemento::Tipo::Casilla) continue;
      claves.insert(e.clave);
      const Propiedad* p = propiedad(e.clave);
      ASSERT_NE(p, nullptr);
      const std::size_t punto = p->nombre.find('.');
      // (The internet sheets' numbers, a count and a year, are never zero.)
      if (codigo.size() == 5 && objetos_.strTipo(p->nombre.substr(0, punto), p->nombre.substr(punto + 1)) == "LNG") {
        EXPECT_TRUE(e.vacioSiCero) << p->nombre << ", " << Donde(f, e);
      }
    }
    const bool segundaAnual = codigo == "39002" || codigo == "39004" || codigo == "39102" || codigo == "39104";
    for (const std::string& k : libro) EXPECT_EQ(claves.count(k), segundaAnual ? 1u : 0u) << propiedad(k)->nombre;
    for (const char* existencias : {"IA_EXIS_INI", "IA_EXIS_FIN"}) {
      EXPECT_EQ(claves.count(clave("DEC_390", existencias)), 0u) << existencias;
      EXPECT_EQ(claves.count(clave("DEC_390", std::string(existencias) + "_STR")),
                codigo == "39002" || codigo == "39004" ? 1u : 0u)
          << existencias;
    }
  }
}

// The first form of every copy shows the two symbols of the widest record,
// one in each of its barcode places, each module a hundredth of an inch:
// a symbol of 30 data columns is 579 modules wide, and of 31 rows of three
// modules 93 high.
TEST_F(FormulariosInstalados, LosSitiosDelCodigoDeBarrasLlevanDosSimbolosDeModuloDeUnaCentesima) {
  const std::string primera = "K_" + std::to_string(objetos_.lngCodigo("OTROS", "PDF_BMP_01"));
  const std::string segunda = "K_" + std::to_string(objetos_.lngCodigo("OTROS", "PDF_BMP_02"));
  for (const char* codigo : {"30001", "30002", "32001", "32002", "33001", "33002", "33101", "33102", "31001", "39001",
                             "39003", "39101", "39103"}) {
    SCOPED_TRACE(codigo);
    ASSERT_EQ(formularios_.count(codigo), 1u);
    std::set<std::string> claves;
    for (const carvow::Elemento& e : formularios_.at(codigo).elementos) {
      if (e.tipo != carvow::Elemento::Tipo::ImagenValor) continue;
      claves.insert(e.clave);
      const carvow::Colocacion c = carvow::ColocarUnBit(e.x, e.y, e.ancho, e.alto, 579, 93);
      EXPECT_GE(c.modulo, 0.254 - 1e-9) << Donde(formularios_.at(codigo), e);
      EXPECT_LE(c.y + 93 * c.modulo, e.y + e.alto + 1e-9);
    }
    EXPECT_EQ(claves, (std::set<std::string>{primera, segunda}));
  }
}

}  // namespace
