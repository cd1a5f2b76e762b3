// A fault in one read of a rule: shown in a box titled with the rule, the
// condition it was read for counted as met (its finding reported), and the
// declaration failed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/declarations/EntornoDeclaracion.h"

namespace decl_test {
namespace {

using Lista = std::vector<std::string>;

// Each case names one read to break on an otherwise valid return, and the boxes and entries the
// whole validation must then give. The test fills the return first, arms the fault in `almacen`
// next and validates last, so a new case needs only data. The table fills the members by position,
// so a new member belongs at the end with a default, as `internet` has.
struct CasoFallo {
  const char* nombre;
  std::string modelo;
  std::string objeto, propiedad;  // the read that faults
  Lista titulos;                  // the boxes shown
  Lista codigos;                  // the entries
  bool internet = false;
};

// Lets GoogleTest print a failing case by its name instead of as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CasoFallo& c) { return os << c.nombre; }

// WithParamInterface adds only the parameter, because EntornoDeclaracion already brings the test
// base class.
class FalloEnLectura : public EntornoDeclaracion, public testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloEnLectura, ShowsTheRuleTitleAndCountsTheConditionAsMet) {
  const CasoFallo& c = GetParam();
  Preparar(c.modelo);
  if (c.modelo == "331")
    Valida331();
  else
    Valida300();
  if (c.internet) Parametros(carpeta.file("envio.zip"));
  almacen->falla(c.objeto, c.propiedad);
  EXPECT_FALSE(Validar());
  // Whole lists are compared, so order and repeats count: a title stands twice where the rule
  // shows its box twice, as in GeneralRegimePair.
  EXPECT_EQ(cajas.titles(), c.titulos);
  EXPECT_EQ(Codigos(), c.codigos);
}

// The fault itself fails the declaration, whatever the entries say: DifferenceOfQuotas331 expects
// only warnings and EpigraphRead no entry, yet Validar() must still give false. A fault on
// REF_DECL shows fourteen boxes across the rules and leaves no entry at all. The names become test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Reglas, FalloEnLectura,
    testing::Values(
        CasoFallo{"Deferral", "300", "DECLARACION", "SOL_APLAZ", {"booValidarSolAplazRecDeuda"}, {"219 GRV"}},
        CasoFallo{"GeneralRegimePair",
                  "300",
                  "DECLARACION",
                  "RG_BI7",
                  {"booValidarRegimenGeneral", "booValidarRegimenGeneral"},
                  {"220 AVI", "221 GRV"}},
        CasoFallo{"Period", "300", "DECLARACION", "PERIODO", {"Validar Ejercicio Modelo Periodo"}, {"006 GRV"}},
        CasoFallo{"Year", "300", "DECLARACION", "EJERCICIO", {"Validar Ejercicio Modelo Periodo"}, {"004 GRV"}},
        CasoFallo{"NoActivityFlag", "300", "DEC_300", "SIN_ACT", {"booValidarSinActividad"}, {"078 GRV"}},
        CasoFallo{"Percentage",
                  "300",
                  "DECLARACION",
                  "POR_TOL",
                  {"booValidaciones300", "booValidaciones300"},
                  {"151 AVI", "152 GRV"}},
        CasoFallo{"VariableCode", "300", "DEC_300", "COD_VAR", {"booValidarCodigoVariable"}, {"377 GRV"}},
        CasoFallo{"InternetRule", "300", "DEC_300", "INT_DEM", {"Validar Ejercicio Modelo Periodo"}, {"174 GRV"}, true},
        CasoFallo{"TaxIdentifierRead", "300", "DECLARANTE", "NIF", {"Validar Declarante"}, {"010 GRV"}},
        CasoFallo{"EpigraphRead", "300", "DECLARANTE", "ACT_EPI", {"Validar Actividad Principal"}, {}},
        CasoFallo{"BankPartRead", "300", "DECLARANTE", "CODENT", {"Validar Datos Domiciliación Bancaria"}, {}},
        CasoFallo{
            "SignCheckOfTheModelObject", "331", "DEC_331", "MAX_DEV", {"Validar Cantidades No Negativas"}, {"136 GRV"}},
        CasoFallo{"DifferenceOfQuotas331",
                  "331",
                  "DECLARACION",
                  "ID_DIF",
                  {"booValidarTotalesLiquidacion", "booValidaciones331"},
                  {"227 AVI", "151 AVI"}},
        CasoFallo{"FirstVariableCode331", "331", "DEC_331", "COD_VAR1", {"booValidarCodigoVariable"}, {"377 GRV"}},
        CasoFallo{"Reference",
                  "331",
                  "DECLARACION",
                  "REF_DECL",
                  {"Validar Declarante", "Validar Declarante", "Validar Actividad Principal", "Validar Declaración",
                   "Validar Datos Domiciliación Bancaria", "booValidarSolAplazRecDeuda", "booValidarRegimenGeneral",
                   "booValidarRecEquivAdquisIntra", "booValidarTotalesLiquidacion", "booValidaciones331",
                   "Validar Ejercicio Modelo Periodo", "booValidarSinActividad", "booValidarResultadoPDF",
                   "booValidarCodigoVariable"},
                  {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Here a whole object is gone, not one property. The box of "Validar Declarante" must be the last
// one shown, and no rule may leave an entry.
TEST_F(EntornoDeclaracion, AFaultInTheMandatoryCheckStopsTheGroup) {
  Preparar("300");
  Valida300();
  declaracion->Remove("DECLARANTE");
  EXPECT_FALSE(Validar());
  EXPECT_TRUE(Codigos().empty());
  // Stops the test here on an empty list, because back() on an empty vector is undefined.
  ASSERT_FALSE(cajas.titles().empty());
  EXPECT_EQ(cajas.titles().back(), "Validar Declarante");
}

}  // namespace
}  // namespace decl_test
