// What the filing tests share: a folder of their own (its "tmp" sub-folder is
// $TMPDIR while the test runs, "out" receives the filing file and the
// envelope copy), a fixed clock, a recording message sink, and readers for
// the files a generation leaves behind.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Collection.h"
#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace filing_test {

using quarnel::test::readFile;
inline std::string leer(const std::string& ruta) { return readFile(ruta); }
inline void escribir(const std::string& ruta, const std::string& contenido) {
  quarnel::test::writeFile(ruta, contenido);
}

inline std::string fixture(const std::string& nombre) {
  return quarnel::test::sourcePath("tests/filing/fixtures/" + nombre);
}

// The names of the regular files in a folder, sorted.
inline std::vector<std::string> ficheros(const std::string& carpeta) {
  std::vector<std::string> nombres;
  std::error_code ignorado;
  for (const auto& e : std::filesystem::directory_iterator(carpeta, ignorado)) {
    if (e.is_regular_file()) nombres.push_back(e.path().filename().string());
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// A collection of values keyed as given.
inline rt::CollectionRef valores(std::initializer_list<std::pair<std::string, rt::Variant>> items) {
  auto c = rt::Collection::create();
  for (const auto& [clave, valor] : items) c->Add(valor, clave);
  return c;
}

// The standard output of a shell command.
inline std::string salidaDe(const std::string& orden) {
  std::string salida;
  if (std::FILE* p = ::popen(orden.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) salida.append(buffer, n);
    ::pclose(p);
  }
  return salida;
}

inline std::string entreComillas(const std::string& ruta) { return "'" + ruta + "'"; }

// The MD5 digest of a file's bytes as the system's md5sum tool gives it.
inline std::string md5sum(const std::string& ruta) { return salidaDe("md5sum " + entreComillas(ruta)).substr(0, 32); }

// One entry of a ZIP archive as libzip reads it back.
struct EntradaZip {
  std::string nombre;
  std::int32_t metodo = -1;
  std::string contenido;
};

inline std::optional<std::vector<EntradaZip>> leerZip(const std::string& ruta) {
  int error = 0;
  zip_t* zip = zip_open(ruta.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip) return std::nullopt;
  std::vector<EntradaZip> entradas;
  const zip_int64_t n = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0) break;
    EntradaZip e;
    e.nombre = st.name;
    e.metodo = static_cast<std::int32_t>(st.comp_method);
    if (zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)) {
      char buffer[4096];
      zip_int64_t leidos;
      while ((leidos = zip_fread(f, buffer, sizeof buffer)) > 0) {
        e.contenido.append(buffer, static_cast<std::size_t>(leidos));
      }
      zip_fclose(f);
    }
    entradas.push_back(std::move(e));
  }
  zip_discard(zip);
  return entradas;
}

class EntornoFiling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(raiz_.path().empty());
    std::filesystem::create_directory(tmp());
    std::filesystem::create_directory(out());
    // The root folder puts $TMPDIR back when it goes.
    ::setenv("TMPDIR", tmp().c_str(), 1);
    rt::setClock([] { return rt::Date{2003, 7, 15, 9, 5, 3}; });
  }

  void TearDown() override { rt::setClock({}); }

  std::string tmp() const { return raiz_.file("tmp"); }
  std::string out() const { return raiz_.file("out"); }
  std::string raiz() const { return raiz_.path(); }
  std::string qelnet() const { return out() + "/QELNET.TXT"; }
  std::string filing() const { return out() + "/ENVIO.ZIP"; }

  // The boxes shown so far, as "title|text".
  std::vector<std::string> cajas() const {
    std::vector<std::string> r;
    for (const auto& b : sink_.boxes()) r.push_back(b.title + "|" + b.text);
    return r;
  }
  const std::vector<rt::MessageBoxRequest>& cajasCompletas() const { return sink_.boxes(); }
  void olvidarCajas() { sink_.sink().clear(); }

 private:
  quarnel::test::TempDir raiz_{quarnel::test::TempDir::Tmpdir::Set};
  quarnel::test::BoxRecorder sink_;
};

}  // namespace filing_test
