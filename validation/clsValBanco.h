// Check of the two control digits of a Spanish bank account code: entity (4
// digits), branch (4), control digits (2) and account number (10). The caller
// writes the four parts, in any order, and asks booValidar as often as it
// likes; nothing is kept between calls.
//
// A part written as a run of digits (blanks around it allowed) is stored as
// that number zero-filled to the part's width ("14" as an entity is "0014");
// a number with more significant digits than the width keeps them all, and
// then the account is never valid. Any other text (a sign, decimals, letters,
// blanks only) is stored as written and makes the account not valid.
#pragma once

#include <string>

#include "runtime/Export.h"
#include "runtime/Object.h"

class QUARNEL_API clsValBanco : public rt::Object {
 public:
  clsValBanco() = default;

  void strEntidad(const std::string& p_strEntidad);
  void strSucursal(const std::string& p_strSucursal);
  void strDC(const std::string& p_strDC);
  void strCuenta(const std::string& p_strCuenta);

  std::string strEntidad() const;
  std::string strSucursal() const;
  std::string strDC() const;
  std::string strCuenta() const;

  // True when entity and account are not zero, every part has exactly its
  // width of digits and the control digits computed from entity, branch and
  // account equal strDC. The branch may be zero.
  bool booValidar() const;

 private:
  // The two control digits computed from the parts, "" when a character
  // that takes part is missing or is not a digit.
  std::string strCalcularDC() const;

  std::string m_strEntidad = "0000";
  std::string m_strSucursal = "0000";
  std::string m_strDC = "00";
  std::string m_strCuenta = "0000000000";
  // Weights of the control-digit rule; the entity and branch use them from
  // the third on, the account all ten.
  static constexpr int m_intPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
};
