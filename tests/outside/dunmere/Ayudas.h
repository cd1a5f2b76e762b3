// Helpers of the layout-processor tests: the installed data-file layout and
// the texts a collection holds (the rest comes from tests/support).
#pragma once

#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "tests/support/TestSupport.h"

namespace dunmere_test {

using quarnel::test::sourcePath;
using quarnel::test::TempDir;

inline std::string RutaFormatoEntrada() { return quarnel::test::prnPath("F_ENT.TXT"); }

// The texts of a collection of texts, in order.
inline std::vector<std::string> Textos(const rt::Collection& coleccion) {
  std::vector<std::string> textos;
  for (const rt::Variant& v : coleccion) textos.push_back(v.toString());
  return textos;
}

}  // namespace dunmere_test
