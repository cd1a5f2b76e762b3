// Validator of date texts. The text is cut into a day, a month and a year in
// the order of Formato, the parts separated by one of the accepted
// separators (the same one between all three) or not at all; a short year
// gets a century; the date is then checked against the calendar and the range
// of years. The text is analysed as written (no trimming) as soon as it is
// assigned; the same text again changes nothing, "" empties the validator.
//
// intError after an assignment:
//   1, 2, 3  the day, month or year part is missing or is followed by a
//            character that may not stand there (format not correct)
//   4        characters left over after the third part (format not correct)
//   10  day above 31, or day 0          11  month above 12
//   12  year above intAno_Mayor_Valido  13  year below intAno_Menor_Valido
//   14  day 31 in a month of 30 days or February
//   15  February with a day above 29    16  29 February of a common year
//   100 a run-time fault, shown in a box "[number]:description" titled with
//       the member
// With codes 10 to 16 the format is correct and every part and text form can
// be read. A month of 0 is well formed and not valid, and leaves code 0.
//
// Century of a short year: 1 digit 2000s; 2 digits 1950 to 2049; 3 digits
// 1500 to 2499.
//
// Readers of parts and text forms give 0, "" or False while the format is not
// correct. The separated forms take an optional separator: its first
// character when that is not a blank, else the separator found in the text,
// else "/".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"
#include "runtime/Variant.h"
#include "validation/tipFormatoFecha.h"

class clsValidacion;

class QUARNEL_API clsValFecha : public rt::Object {
 public:
  clsValFecha();
  ~clsValFecha() override;

  std::int16_t intDia() const;
  std::string strFechaS_ddmmaa(const rt::Variant& p_strSeparador = rt::Variant()) const;
  std::string strFechaS_ddmmaaaa(const rt::Variant& p_strSeparador = rt::Variant()) const;
  std::string strFechaS_aammdd(const rt::Variant& p_strSeparador = rt::Variant()) const;
  std::string strFechaS_aaaammdd(const rt::Variant& p_strSeparador = rt::Variant()) const;
  std::string strFecha_ddmmaa() const;
  std::string strFecha_ddmmaaaa() const;
  // ddmmaaaa or aaaammdd by Formato ("" for any other Formato).
  std::string strFecha() const;
  // The separated form by Formato, with the default separator.
  std::string strFechaS() const;
  // aammdd as text; an empty Variant while the format is not correct.
  rt::Variant strFecha_aammdd() const;
  std::string strFecha_aaaammdd() const;
  std::int16_t intNum_Digitos_Dia() const;
  std::int16_t intNum_Digitos_Mes() const;
  std::int16_t intNum_Digitos_Ano() const;
  std::int16_t intMes() const;
  // The year as typed, without century.
  std::int16_t intAno() const;
  std::int16_t intAno_con_siglo() const;

  // Characters accepted as the separator after the first part ("/-." at
  // creation); an empty text accepts any character that is not a digit.
  // A change re-analyses the text held.
  void strSeparadores_Validos(const std::string& p_strSeparadores);
  // Order of the parts (day-month-year at creation); a change re-analyses.
  void Formato(tipFormatoFecha p_Formato);
  std::string strSeparadores_Validos() const;
  tipFormatoFecha Formato() const;
  std::int16_t intAno_Menor_Valido() const;
  std::int16_t intAno_Mayor_Valido() const;
  // Range of accepted years (1500 to 2500 at creation). A bound outside 1500
  // to 2500, or one that would not keep the lower bound below the upper, is
  // ignored; a change re-analyses.
  void intAno_Mayor_Valido(std::int16_t p_intAno);
  void intAno_Menor_Valido(std::int16_t p_intAno);

  std::string strDia() const;
  bool booFmt_Correcto() const;
  bool booVal_Correcto() const;
  bool booHay_Separador() const;
  std::string strMes() const;
  // The separator found, "0" when there was none.
  std::string strSeparador() const;
  std::string strAno() const;
  std::string strMes_mm() const;
  std::string strDia_dd() const;
  std::string strAno_aaaa() const;
  std::string strAno_aa() const;
  std::string strAno_con_Siglo() const;

  void strValor(const std::string& p_strValor);
  // The text held, exactly as assigned; "" when none.
  std::string strValor() const;
  std::int16_t intError() const;

 private:
  static bool booBisiesto(std::int16_t p_intAno);
  bool booIniciado() const;
  void AsignarError(std::int16_t p_intError) const;
  void Asignar_Siglo_Ano();
  bool Validar();
  void Iniciar_Propiedades();
  bool Analizar();
  std::size_t Analizar_Ano(std::size_t p_lngPosicion, bool p_booSeparador);
  std::size_t Analizar_Mes(std::size_t p_lngPosicion);
  std::size_t Analizar_Dia(std::size_t p_lngPosicion, bool p_booSeparador);

  // Scans one part of up to `p_intMaxDigitos` digits from a 1-based position.
  enum class Separador { Aceptado, Repetido, Ninguno };
  std::size_t Analizar_Parte(std::size_t p_lngPosicion, Separador p_Separador, std::size_t p_intMaxDigitos,
                             std::string& p_strParte, std::int16_t& p_intNumDigitos, std::int16_t& p_intValor,
                             std::int16_t p_intError);
  void Reanalizar();
  std::string strSeparadorForma(const rt::Variant& p_strSeparador) const;
  template <class T, class F>
  T Leer(const char* p_strTitulo, F&& p_Lectura, T p_Vacio) const;

  std::unique_ptr<clsValidacion> m_Validacion;

  std::string m_strSeparadores_Validos = "/-.";
  tipFormatoFecha m_Formato = tipffDDMMAAAA;
  std::int16_t m_intAno_Menor_Valido = 1500;
  std::int16_t m_intAno_Mayor_Valido = 2500;

  std::string m_strDia;
  std::string m_strMes;
  std::string m_strAno;
  std::int16_t m_intNum_Digitos_Dia = 0;
  std::int16_t m_intNum_Digitos_Mes = 0;
  std::int16_t m_intNum_Digitos_Ano = 0;
  std::int16_t m_intDia = 0;
  std::int16_t m_intMes = 0;
  std::int16_t m_intAno = 0;
  bool m_booHay_Separador = false;
  std::string m_strSeparador = "0";
  std::int16_t m_intAno_con_siglo = 0;
  std::string m_strAno_con_Siglo;
  bool m_booErrorAnalisis = false;
};
