// The installed data-file layout against the installed object definitions:
// the object entries of the R records name properties the object store
// defines and take values of their types, and every box record of the
// example return names a box the store defines, as the record loading looks
// it up (the number with the model's offset when that one is defined, else
// the number as it stands).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/clsGestorObjetos.h"
#include "interfaces/clsInterfazAlmacenamiento.h"
#include "interfaces/clsProcesadorFicheros.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Fault.h"
#include "runtime/MessageBox.h"
#include "runtime/Text.h"
#include "runtime/TextFile.h"
#include "tests/outside/dunmere/Ayudas.h"

namespace {

using dunmere_test::sourcePath;

// A value of the data file in the type of its property, as the record
// loading converts it.
rt::Variant ValorDeTipo(const std::string& tipo, const std::string& texto) {
  const std::string limpio = rt::Trim(texto);
  if (tipo == "STR") return rt::Variant(limpio);
  if (tipo == "LNG") return rt::Variant(static_cast<std::int32_t>(limpio.empty() ? 0 : std::stol(limpio)));
  if (tipo == "BOO") return rt::Variant(rt::UCase(limpio) == "S" || rt::UCase(limpio) == "X");
  if (tipo == "CUR") return rt::Variant(rt::Currency::parse(limpio.empty() ? "0" : limpio));
  ADD_FAILURE() << "tipo desconocido " << tipo;
  return rt::Variant();
}

class ObjetosInstalados : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(procesador_.booCargarFormato(dunmere_test::RutaFormatoEntrada())) << procesador_.strUltimoError();
    auto almacen = std::make_shared<clsInterfazAlmacenamiento>();
    almacen->strFicheroObjetos(sourcePath("install/_OBJ/OBJ_OBJ.TXT"));
    almacen->strFicheroPropiedades(sourcePath("install/_OBJ/OBJ_PRO.TXT"));
    rt::ObjectRef referencia = almacen;
    ASSERT_TRUE(gestor_.booCargar(referencia)) << gestor_.strErrorCarga();
  }

  // The value collection of an object, made on first use.
  rt::CollectionRef valores(const std::string& objeto) {
    auto& v = valores_[objeto];
    if (!v) {
      v = rt::Collection::create();
      EXPECT_TRUE(gestor_.booNuevoObjeto(objeto, v)) << objeto;
    }
    return v;
  }

  rt::Variant leido(const std::string& objeto, const std::string& propiedad) {
    rt::Variant valor;
    gestor_.booObtenerValor(objeto, propiedad, valor, valores(objeto));
    return valor;
  }

  quarnel::test::BoxRecorder cajas_;
  clsProcesadorFicheros procesador_;
  clsGestorObjetos gestor_;
  std::map<std::string, rt::CollectionRef> valores_;
};

TEST_F(ObjetosInstalados, EveryObjectEntryOfTheExampleIsStoredInItsType) {
  int entradas = 0;
  for (const std::string& linea : rt::ReadAllLines(sourcePath("examples/sample-300.txt"))) {
    if (linea.empty() || linea[0] != 'R') continue;
    auto coleccion = rt::Collection::create();
    procesador_.booObtenerValoresRegistro(linea, coleccion);
    for (const rt::Variant& v : *coleccion) {
      const rt::CollectionRef entrada = v.toCollection();
      const std::string objeto = entrada->Item("OBJETO").toString();
      const std::string propiedad = entrada->Item("PROPIEDAD").toString();
      try {
        const std::string tipo = gestor_.strTipo(objeto, propiedad);
        gestor_.booAsignarValor(objeto, propiedad, ValorDeTipo(tipo, entrada->Item("VALOR").toString()),
                                valores(objeto));
        ++entradas;
      } catch (const rt::Fault& fallo) {
        ADD_FAILURE() << objeto << "." << propiedad << ": " << fallo.description();
      }
    }
  }
  EXPECT_GT(entradas, 20);
  EXPECT_EQ(leido("DECLARACION", "MODELO").toString(), "300");
  EXPECT_EQ(leido("DECLARACION", "EJERCICIO").toLong(), 2003);
  EXPECT_EQ(leido("DECLARACION", "PERIODO").toString(), "1T");
  EXPECT_EQ(leido("DECLARACION", "REF_DECL").toString(), "2003-1T-000123");
  EXPECT_EQ(leido("DECLARANTE", "NIF").toString(), "B95123451");
  EXPECT_EQ(leido("DECLARANTE", "DIGCON").toString(), "01");
  EXPECT_EQ(leido("DECLARACION", "FIRMA_DIA").toString(), "18");
  EXPECT_FALSE(leido("DEC_300", "SIN_ACT").toBool());
  EXPECT_TRUE(cajas_.boxes().empty());
}

TEST_F(ObjetosInstalados, EveryRRecordFieldNamesADefinedProperty) {
  // The record type alone gives every entry of a record (empty values).
  for (const char* registro : {"R01", "R02", "R03", "R04", "R05", "R06", "R07", "R10", "R11", "R12", "R13", "R14"}) {
    auto coleccion = rt::Collection::create();
    EXPECT_TRUE(procesador_.booObtenerValoresRegistro(registro, coleccion)) << registro;
    for (const rt::Variant& v : *coleccion) {
      const rt::CollectionRef entrada = v.toCollection();
      const std::string objeto = entrada->Item("OBJETO").toString();
      const std::string propiedad = entrada->Item("PROPIEDAD").toString();
      std::string tipo;
      try {
        tipo = gestor_.strTipo(objeto, propiedad);
      } catch (const rt::Fault& fallo) {
        ADD_FAILURE() << registro << ": " << fallo.description();
        continue;
      }
      // Amounts come in box records; R fields carry texts, numbers and flags.
      EXPECT_TRUE(tipo == "STR" || tipo == "LNG" || tipo == "BOO")
          << registro << " " << objeto << "." << propiedad << " " << tipo;
    }
  }
}

TEST_F(ObjetosInstalados, EveryBoxOfTheExampleIsDefinedAndAnAmount) {
  // Box text of the example -> the property it fills in a model 300 return.
  const std::map<std::string, std::string> esperadas = {
      {"6516", "DECLARACION.RG_BI7"},    {"6517", "DECLARACION.RG_CT7"},   {"6518", "DECLARACION.RG_BI16"},
      {"6519", "DECLARACION.RG_CT16"},   {"6508", "DECLARACION.TOT_CT"},   {"6532", "DECLARACION.ID_OI"},
      {"6509", "DECLARACION.ID_TOT"},    {"6537", "DECLARACION.ID_DIF"},   {"6538", "DECLARACION.POR_TOL"},
      {"6539", "DECLARACION.CUOTA_TOL"}, {"6512", "DECLARACION.OPER_SUJ"}, {"0001", "DEC_300.RESULTADO"},
      {"0002", "DEC_300.INGRESAR"},      {"0003", "DEC_300.TOTAL"},
  };
  constexpr std::int32_t kDesplazamiento300 = 1000;
  int vistas = 0;
  for (const std::string& linea : rt::ReadAllLines(sourcePath("examples/sample-300.txt"))) {
    if (linea.empty() || linea[0] != 'P') continue;
    ++vistas;
    auto campos = rt::Collection::create();
    procesador_.booDescomponerRegistro(linea, campos);
    ASSERT_EQ(campos->Count(), 4) << linea;
    const std::string casilla = campos->Item(2).toString();
    std::int32_t numero = std::stoi(casilla);
    if (gestor_.booExistePartida(numero + kDesplazamiento300)) numero += kDesplazamiento300;
    std::string objeto;
    std::string propiedad;
    ASSERT_TRUE(gestor_.booObtenerObjetoPropiedad(numero, objeto, propiedad)) << linea;
    EXPECT_EQ(gestor_.strTipo(objeto, propiedad), "CUR") << linea;
    ASSERT_EQ(esperadas.count(casilla), 1u) << linea;
    EXPECT_EQ(objeto + "." + propiedad, esperadas.at(casilla)) << linea;
  }
  EXPECT_EQ(vistas, static_cast<int>(esperadas.size()));
}

}  // namespace
