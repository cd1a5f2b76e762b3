// Batches of valid returns for the benchmarks: N returns of all seven models
// in turn, made from the valid example returns (examples/sample-<model>.txt,
// each return of each file), every one with a tax identifier and a reference
// of its own. A person's identifier (8 digits and letter) gets a new number
// and its control letter; an entity's code (letter, 7 digits, control
// character) keeps its letter and gets a new number and its control digit.
//
//   const auto plantillas = bench::Plantillas(QUARNEL_SOURCE_DIR);
//   std::string datos = bench::Lote(plantillas, 1000);
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kModelos[] = {"300", "310", "320", "330", "331", "390", "391"};

struct Plantilla {
  std::string modelo;
  std::vector<std::string> lineas;  // without their line ends
};

inline std::string LeerFichero(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The returns of one data file: each starts at an R01 record.
inline std::vector<Plantilla> Declaraciones(const std::string& modelo, const std::string& texto) {
  std::vector<Plantilla> r;
  std::string linea;
  auto cerrar = [&] {
    if (linea.rfind("R01", 0) == 0 || r.empty()) r.push_back({modelo, {}});
    r.back().lineas.push_back(linea);
    linea.clear();
  };
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      cerrar();
    } else {
      linea += c;
    }
  }
  if (!linea.empty()) cerrar();
  return r;
}

// The valid example returns, by model in the order of kModelos; the returns
// of one model follow one another.
inline std::vector<Plantilla> Plantillas(const std::string& fuentes) {
  std::vector<Plantilla> r;
  for (const char* modelo : kModelos) {
    for (Plantilla& p : Declaraciones(modelo, LeerFichero(fuentes + "/examples/sample-" + modelo + ".txt"))) {
      r.push_back(std::move(p));
    }
  }
  return r;
}

// A person's identifier: the number in 8 digits and its control letter.
inline std::string Nif(long numero) {
  static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
  char texto[16];
  std::snprintf(texto, sizeof texto, "%08ld%c", numero % 100000000L, kLetras[numero % 100000000L % 23]);
  return texto;
}

// An entity's code: its letter, the number in 7 digits and the control digit.
inline std::string Cif(char letra, long numero) {
  char cifras[24];
  std::snprintf(cifras, sizeof cifras, "%07ld", numero % 10000000L);
  int suma = 0;
  for (int i = 0; i < 7; ++i) {
    const int d = cifras[i] - '0';
    if (i % 2 == 1) {
      suma += d;
    } else {
      const int doble = 2 * d;
      suma += doble / 10 + doble % 10;
    }
  }
  return std::string(1, letra) + cifras + static_cast<char>('0' + (10 - suma % 10) % 10);
}

// One return of the template with the declarant's identifier and the
// reference made from `numero`; its lines end in CR LF.
inline std::string Declaracion(const Plantilla& p, long numero) {
  std::string r;
  for (std::string linea : p.lineas) {
    if (linea.rfind("R04", 0) == 0 && linea.size() >= 23) {
      char referencia[24];
      std::snprintf(referencia, sizeof referencia, "L%s-%09ld", p.modelo.c_str(), numero);
      linea.replace(3, 20, std::string(referencia) + std::string(20 - std::string(referencia).size(), ' '));
    } else if (linea.rfind("R05", 0) == 0 && linea.size() >= 12) {
      const char primera = linea[3];
      const std::string nif =
          (primera >= '0' && primera <= '9') ? Nif(10000000L + numero) : Cif(primera, 1000000L + numero);
      linea.replace(3, 9, nif);
    }
    r += linea;
    r += "\r\n";
  }
  return r;
}

// N returns: the models in turn (300, 310, ..., 391, 300, ...), each model's
// example returns in turn, numbered from 1. With `soloModelo` only that
// model's; with `primeraSola` only each model's first example return (one
// filing file holds returns of one model, year and period).
inline std::string Lote(const std::vector<Plantilla>& plantillas, long n, const std::string& soloModelo = "",
                        bool primeraSola = false) {
  std::vector<std::vector<const Plantilla*>> porModelo;
  for (const char* modelo : kModelos) {
    if (!soloModelo.empty() && soloModelo != modelo) continue;
    std::vector<const Plantilla*> de;
    for (const Plantilla& p : plantillas)
      if (p.modelo == modelo && !(primeraSola && !de.empty())) de.push_back(&p);
    if (!de.empty()) porModelo.push_back(std::move(de));
  }
  std::string datos;
  if (porModelo.empty()) return datos;
  for (long i = 0; i < n; ++i) {
    const auto& de = porModelo[static_cast<std::size_t>(i) % porModelo.size()];
    const Plantilla& p = *de[static_cast<std::size_t>(i / static_cast<long>(porModelo.size())) % de.size()];
    datos += Declaracion(p, i + 1);
  }
  return datos;
}

}  // namespace bench
