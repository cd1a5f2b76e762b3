// Unique numbered files: holders in one process or in several never get the
// same file, a held file is never emptied or deleted by another, released
// codes are taken again, and a search with every code held gives "".
#include "validation/clsFicheroUnico.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "tests/validation/CarpetaDePrueba.h"

namespace {

namespace fs = std::filesystem;
using FicheroUnico = CarpetaDePrueba;

// The length covers prefix and counter together, without the extension: 5 with "AB" leaves three
// digits, hence AB000.txt. A start code left out is passed on as missing, so the class chooses
// where to begin.
std::string crearAB(clsFicheroUnico& unico, const std::string& carpeta, int longitud = 5,
                    std::optional<rt::Variant> inicio = std::nullopt) {
  return unico.strCrear(rt::Variant(carpeta), rt::Variant("AB"), rt::Variant(static_cast<std::int32_t>(longitud)),
                        rt::Variant("txt"), inicio);
}

TEST_F(FicheroUnico, TwoHoldersGetDifferentFilesAndCodesAreReused) {
  // Held through a pointer so that the test can end this holder midway while the others live on.
  auto primero = std::make_unique<clsFicheroUnico>();
  EXPECT_EQ(crearAB(*primero, carpeta()), ruta("AB000.txt"));
  EXPECT_TRUE(primero->booAbierto());
  EXPECT_EQ(primero->strFileName(), "AB000.txt");
  EXPECT_EQ(primero->strCodigo(), "000");
  EXPECT_EQ(primero->strPath(), carpeta() + "/");
  EXPECT_EQ(primero->strFileExt(), ".txt");

  clsFicheroUnico segundo;
  EXPECT_EQ(crearAB(segundo, carpeta()), ruta("AB001.txt"));

  primero.reset();  // the end of the object deletes its file
  EXPECT_FALSE(fs::exists(ruta("AB000.txt")));
  // A search begins at the lowest code again, so it finds the freed 000 although 001 is still
  // held.
  clsFicheroUnico tercero;
  EXPECT_EQ(crearAB(tercero, carpeta()), ruta("AB000.txt"));
}

TEST_F(FicheroUnico, AHeldFileIsNeverEmptiedByAnotherHolder) {
  clsFicheroUnico primero;
  ASSERT_EQ(crearAB(primero, carpeta()), ruta("AB000.txt"));
  // The text is what would be lost if the second search truncated AB000.txt on opening it, before
  // knowing whether it is held.
  escribir(ruta("AB000.txt"), "written by its holder");
  clsFicheroUnico segundo;
  EXPECT_EQ(crearAB(segundo, carpeta()), ruta("AB001.txt"));
  EXPECT_EQ(leer(ruta("AB000.txt")), "written by its holder");
}

TEST_F(FicheroUnico, ALeftoverFileNobodyHoldsIsTakenAndEmptied) {
  // A file that merely exists does not block its code; only a holder does. The old content must be
  // gone, since the new holder expects an empty file.
  escribir(ruta("AB000.txt"), "left over");
  clsFicheroUnico unico;
  EXPECT_EQ(crearAB(unico, carpeta()), ruta("AB000.txt"));
  EXPECT_EQ(fs::file_size(ruta("AB000.txt")), 0u);
}

TEST_F(FicheroUnico, EveryCodeHeldGivesNothing) {
  std::vector<std::unique_ptr<clsFicheroUnico>> todos;
  // Length 3 leaves one digit, so codes 0 to 9 are all there are and ten live holders use them up.
  for (int i = 0; i < 10; ++i) {
    todos.push_back(std::make_unique<clsFicheroUnico>());
    EXPECT_EQ(crearAB(*todos.back(), carpeta(), 3), ruta("AB" + std::to_string(i) + ".txt"));
  }
  clsFicheroUnico undecimo;
  EXPECT_EQ(crearAB(undecimo, carpeta(), 3), "");
  EXPECT_FALSE(undecimo.booAbierto());
  // One released: its code is taken again.
  todos[4].reset();
  // The object whose search just failed is used again: a failed search leaves it able to start
  // another.
  EXPECT_EQ(crearAB(undecimo, carpeta(), 3), ruta("AB4.txt"));
}

TEST_F(FicheroUnico, NoSearchWithoutDigitsFolderOrWhileHolding) {
  clsFicheroUnico sinCifras;
  // The prefix alone fills length 2, so no digit is left for a counter; 0 and -3 leave even less
  // room.
  EXPECT_EQ(crearAB(sinCifras, carpeta(), 2), "");
  EXPECT_EQ(crearAB(sinCifras, carpeta(), 0), "");
  EXPECT_EQ(crearAB(sinCifras, carpeta(), -3), "");

  clsFicheroUnico sinCarpeta;
  // The search does not create a missing folder, and below it does not accept a plain file in
  // place of one.
  EXPECT_EQ(crearAB(sinCarpeta, ruta("missing")), "");
  escribir(ruta("a-file"), "");
  EXPECT_EQ(crearAB(sinCarpeta, ruta("a-file")), "");
  clsFicheroUnico nunca;
  EXPECT_EQ(nunca.strCrear(), "");  // no folder ever given

  clsFicheroUnico unico;
  ASSERT_EQ(crearAB(unico, carpeta()), ruta("AB000.txt"));
  escribir(ruta("AB000.txt"), "mine");
  // An object holds one file at a time. The second call gives "" and changes nothing: the name,
  // the content and the hold stay, and AB001.txt is not made on the way.
  EXPECT_EQ(crearAB(unico, carpeta()), "");
  EXPECT_EQ(unico.strFileName(), "AB000.txt");
  EXPECT_EQ(leer(ruta("AB000.txt")), "mine");
  EXPECT_FALSE(fs::exists(ruta("AB001.txt")));
}

TEST_F(FicheroUnico, StartCodeAboveTheHighestIsTriedOnceCut) {
  clsFicheroUnico unico;
  // One digit ends at 9, so 12 is cut to its last digit and AB2.txt is tried.
  EXPECT_EQ(crearAB(unico, carpeta(), 3, rt::Variant(12)), ruta("AB2.txt"));
  clsFicheroUnico otro;
  // AB2.txt is held now. A cut start code gets a single try, so the search neither goes on to 3
  // nor returns to 0, although both are free.
  EXPECT_EQ(crearAB(otro, carpeta(), 3, rt::Variant(12)), "");
  EXPECT_EQ(crearAB(otro, carpeta(), 3, rt::Variant(7)), ruta("AB7.txt"));
  clsFicheroUnico negativo;
  // A start code below zero begins at 0.
  EXPECT_EQ(crearAB(negativo, carpeta(), 3, rt::Variant(-5)), ruta("AB0.txt"));
}

TEST_F(FicheroUnico, WideCountersWork) {
  clsFicheroUnico unico;
  // Twelve digits allow more codes than a 32-bit integer can count, so the counter and its padding
  // need a wider type.
  EXPECT_EQ(crearAB(unico, carpeta(), 14), ruta("AB000000000000.txt"));
}

TEST_F(FicheroUnico, NamesTooLongForTheFileSystemEndTheSearch) {
  // Every name of the search is 300 characters long, so no code can succeed:
  // the search gives "" instead of trying two billion codes.
  clsFicheroUnico unico;
  // Linux file systems commonly allow 255 bytes in a name. That error has to be told apart from a
  // held code, which would only move the search to the next number.
  EXPECT_EQ(crearAB(unico, carpeta(), 300), "");
  EXPECT_FALSE(unico.booAbierto());
  EXPECT_TRUE(std::filesystem::is_empty(carpeta()));
  // The same object still finds a file once the length fits.
  EXPECT_EQ(crearAB(unico, carpeta(), 5), ruta("AB000.txt"));
}

// A search of nine-digit counters would try a billion names; each of these
// ends it at once.
TEST_F(FicheroUnico, AFolderThatCannotBeWrittenEndsTheSearch) {
  // Mode 0555 lets the folder be found and listed but not written, so it passes as a folder and
  // the failure comes only when a file is created. The parent gets 0711 so that another user can
  // pass through to it.
  const std::string cerrada = ruta("cerrada");
  ASSERT_EQ(::mkdir(cerrada.c_str(), 0555), 0);
  ::chmod(carpeta().c_str(), 0711);
  // Root writes every folder: the search runs as a user the folder is closed to.
  EXPECT_TRUE(quarnel::test::asUnprivilegedUser([&] {
    // Both conditions are folded into the one bool the lambda returns, so the expectation outside
    // covers the empty name and the object not being open.
    clsFicheroUnico unico;
    return crearAB(unico, cerrada, 11).empty() && !unico.booAbierto();
  })) << "no file is made and the search ends";
  ::chmod(cerrada.c_str(), 0700);
}

TEST_F(FicheroUnico, NoFileDescriptorLeftEndsTheSearch) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own checks need descriptors of their own.
  GTEST_SKIP() << "not with the sanitizers: their checks need free descriptors";
#endif
  struct rlimit antes {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
  // Use up every descriptor below a low limit.
  struct rlimit bajo = antes;
  // Only the soft limit is lowered. With the hard limit untouched, the process may raise the soft
  // one again without special rights.
  bajo.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &bajo), 0);
  std::vector<int> abiertos;
  // Each dup takes the lowest free number, so the loop ends by itself when none is left under the
  // limit. The numbers are kept so that exactly these are closed again.
  for (int fd; (fd = ::dup(0)) >= 0;) abiertos.push_back(fd);
  clsFicheroUnico unico;
  // Nine digits make a billion codes. Treating the lack of descriptors as a held file would go
  // through them all.
  const std::string nombre = crearAB(unico, carpeta(), 11);
  // Descriptors and limit are restored before anything is checked, because listing the folder
  // needs a descriptor too. The name is kept in a variable until then.
  for (int fd : abiertos) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &antes);
  EXPECT_EQ(nombre, "");
  EXPECT_FALSE(unico.booAbierto());
  EXPECT_TRUE(std::filesystem::is_empty(carpeta()));
  // With descriptors again, the same object finds its file.
  EXPECT_EQ(crearAB(unico, carpeta(), 5), ruta("AB000.txt"));
}

TEST_F(FicheroUnico, AnArgumentThatCannotBeConvertedEndsTheSearch) {
  clsFicheroUnico unico;
  // "many" is no number, so the length cannot be applied. The arguments take effect in order,
  // folder, prefix, length, extension, and those before the faulty one stay set.
  EXPECT_EQ(unico.strCrear(rt::Variant(carpeta()), rt::Variant("XY"), rt::Variant("many"), rt::Variant("dat")), "");
  EXPECT_EQ(unico.strPath(), carpeta() + "/");  // applied before the faulty one
  EXPECT_EQ(unico.strPrefijo(), "XY");
  EXPECT_EQ(unico.strFileExt(), "");  // after it: not applied
  unico.intLongitud(4);
  // Without arguments the search uses what the object remembers: length 4 less the two of "XY"
  // gives two digits, and no extension was ever applied.
  EXPECT_EQ(unico.strCrear(), ruta("XY00"));
}

TEST_F(FicheroUnico, CerrarKeepsTheFileAndBorrarNeverDeletesAnothersFile) {
  clsFicheroUnico primero;
  ASSERT_EQ(crearAB(primero, carpeta()), ruta("AB000.txt"));
  // Closing gives up the hold but leaves the file on disk and its name in the object. A second
  // close finds nothing held and gives false.
  EXPECT_TRUE(primero.booCerrar());
  EXPECT_FALSE(primero.booAbierto());
  EXPECT_FALSE(primero.booCerrar());
  EXPECT_TRUE(fs::exists(ruta("AB000.txt")));
  EXPECT_EQ(primero.strFileName(), "AB000.txt");
  EXPECT_EQ(primero.strCodigo(), "000");

  clsFicheroUnico segundo;
  ASSERT_EQ(crearAB(segundo, carpeta()), ruta("AB000.txt"));
  escribir(ruta("AB000.txt"), "second holder");
  // The first object still remembers AB000.txt, so the name alone is no right to delete it. The
  // deletion has to depend on nobody else holding the file.
  EXPECT_FALSE(primero.booBorrar());  // the second holds it now
  EXPECT_EQ(leer(ruta("AB000.txt")), "second holder");

  // The current holder may delete directly, without closing first.
  EXPECT_TRUE(segundo.booBorrar());
  EXPECT_FALSE(fs::exists(ruta("AB000.txt")));
  EXPECT_FALSE(segundo.booBorrar());  // already gone: ends quietly
}

TEST_F(FicheroUnico, CerrarThenBorrarDeletesTheFreedFile) {
  clsFicheroUnico unico;
  ASSERT_EQ(crearAB(unico, carpeta()), ruta("AB000.txt"));
  unico.booCerrar();
  // Nobody took the file after the close, so its former holder can still delete it.
  EXPECT_TRUE(unico.booBorrar());
  EXPECT_FALSE(fs::exists(ruta("AB000.txt")));
  // The same object can search again.
  EXPECT_EQ(unico.strCrear(), ruta("AB000.txt"));
}

TEST_F(FicheroUnico, FileExtensionRules) {
  struct Caso {
    std::string dado, esperado;
  };
  // The extension is "dat" before each row, so ".dat" as a result means the text was refused and
  // the former value kept. A leading dot is added when missing. A further dot is taken in "a.b"
  // but refused in ".a.b".
  const Caso casos[] = {{"txt", ".txt"}, {".txt", ".txt"}, {".", ".dat"},  {"   ", ".dat"},
                        {"", ".dat"},    {".a.b", ".dat"}, {"a.b", ".a.b"}};
  for (const Caso& caso : casos) {
    clsFicheroUnico unico;
    unico.strFileExt("dat");
    unico.strFileExt(caso.dado);
    EXPECT_EQ(unico.strFileExt(), caso.esperado) << "'" << caso.dado << "'";
  }
}

TEST_F(FicheroUnico, FolderIsTrimmedAndEndsInSlash) {
  clsFicheroUnico unico;
  unico.strPath("  /Datos/Salida  ");
  EXPECT_EQ(unico.strPath(), "/Datos/Salida/");  // letter case kept
  // A blank folder is ignored and the one set before stays.
  unico.strPath("   ");
  EXPECT_EQ(unico.strPath(), "/Datos/Salida/");
  unico.strPath("/x/");
  EXPECT_EQ(unico.strPath(), "/x/");
}

TEST_F(FicheroUnico, HoldersInManyThreadsNeverShareAFile) {
  constexpr int kHilos = 8;
  constexpr int kPorHilo = 6;
  // The holders live outside the threads, so every file stays held until the names are counted; a
  // code freed early could rightly be given twice. Both outer vectors get their size before any
  // thread starts, and each thread touches only its own element, so no lock is needed.
  std::vector<std::vector<std::unique_ptr<clsFicheroUnico>>> porHilo(kHilos);
  std::vector<std::vector<std::string>> nombres(kHilos);
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h) {
    hilos.emplace_back([&, h] {
      for (int i = 0; i < kPorHilo; ++i) {
        porHilo[h].push_back(std::make_unique<clsFicheroUnico>());
        // Length 4 leaves two digits, 100 codes for 8 x 6 = 48 holders, so no search may run out.
        nombres[h].push_back(crearAB(*porHilo[h].back(), carpeta(), 4));
      }
    });
  }
  for (auto& hilo : hilos) hilo.join();
  std::set<std::string> distintos;
  for (const auto& lista : nombres)
    for (const std::string& nombre : lista) {
      // Checked one by one, since several failed searches would be a single "" in the set.
      EXPECT_FALSE(nombre.empty());
      distintos.insert(nombre);
    }
  EXPECT_EQ(distintos.size(), static_cast<std::size_t>(kHilos * kPorHilo));
}

// Reads one line a child process wrote to a pipe.
std::string leerLinea(int fd) {
  // Reading byte by byte takes nothing beyond the line break, so the next call starts at the next
  // line. An error or the end of the pipe ends the line as well, giving "" when nothing came.
  std::string linea;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') linea += c;
  return linea;
}

TEST_F(FicheroUnico, HoldersInTwoProcessesNeverShareAFile) {
  // The child tells its file name through aviso, and the parent lets the child go through fin.
  // Both pipes must exist before the fork so that the two processes share them.
  int aviso[2];
  int fin[2];
  ASSERT_EQ(::pipe(aviso), 0);
  ASSERT_EQ(::pipe(fin), 0);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // The child holds a file, writes to it, tells its name and waits.
    int estado = 1;
    {
      // _exit runs no destructors, so the object lives in a block of its own that ends before that
      // call.
      clsFicheroUnico unico;
      const std::string nombre = crearAB(unico, carpeta());
      escribir(nombre, "held by the child");
      const std::string linea = nombre + "\n";
      // The name is sent only after the file is held and written, so once the parent has read it,
      // the child's file is ready to be competed for.
      if (::write(aviso[1], linea.data(), linea.size()) == static_cast<ssize_t>(linea.size())) {
        char c;
        if (::read(fin[0], &c, 1) == 1) estado = 0;
      }
    }  // the end of the object deletes the child's file
    ::_exit(estado);
  }
  ::close(aviso[1]);
  ::close(fin[0]);
  const std::string delHijo = leerLinea(aviso[0]);
  EXPECT_EQ(delHijo, ruta("AB000.txt"));

  {
    clsFicheroUnico unico;
    EXPECT_EQ(crearAB(unico, carpeta()), ruta("AB001.txt"));
    clsFicheroUnico mismoCodigo;
    // Even with 0 asked for as the start, the search passes 000, held by the child, and 001, held
    // in this process, and takes 002.
    EXPECT_EQ(crearAB(mismoCodigo, carpeta(), 5, rt::Variant(0)), ruta("AB002.txt"));
    EXPECT_EQ(leer(ruta("AB000.txt")), "held by the child");
  }

  ASSERT_EQ(::write(fin[1], "x", 1), 1);
  int estado = 0;
  // The child deletes its file before it ends, so waiting for that end makes the checks after it
  // independent of timing.
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  ::close(aviso[0]);
  ::close(fin[1]);

  EXPECT_FALSE(fs::exists(ruta("AB000.txt")));
  clsFicheroUnico despues;
  EXPECT_EQ(crearAB(despues, carpeta()), ruta("AB000.txt"));
}

TEST_F(FicheroUnico, HoldersInManyProcessesNeverShareAFile) {
  constexpr int kProcesos = 4;
  constexpr int kPorProceso = 5;
  int nombres[2];
  int fin[2];
  ASSERT_EQ(::pipe(nombres), 0);
  ASSERT_EQ(::pipe(fin), 0);
  std::vector<pid_t> hijos;
  for (int p = 0; p < kProcesos; ++p) {
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      ::close(nombres[0]);
      ::close(fin[1]);
      {
        // The child has just closed its copy of fin's write end. Otherwise it would keep the pipe
        // open itself and its read below would never see the end.
        std::vector<std::unique_ptr<clsFicheroUnico>> propios;
        for (int i = 0; i < kPorProceso; ++i) {
          propios.push_back(std::make_unique<clsFicheroUnico>());
          // Each line goes out in one short write, which a pipe keeps whole, so lines from several
          // children do not mix.
          const std::string linea = crearAB(*propios.back(), carpeta(), 4) + "\n";
          if (::write(nombres[1], linea.data(), linea.size()) < 0) ::_exit(1);
        }
        char c;
        (void)::read(fin[0], &c, 1);  // hold every file until the parent has counted
      }
      ::_exit(0);
    }
    hijos.push_back(hijo);
  }
  ::close(nombres[1]);
  ::close(fin[0]);
  std::set<std::string> distintos;
  // The parent has closed its own write end of nombres, so if a child dies early the pipe ends and
  // leerLinea gives "" instead of blocking.
  for (int i = 0; i < kProcesos * kPorProceso; ++i) {
    const std::string nombre = leerLinea(nombres[0]);
    EXPECT_FALSE(nombre.empty());
    distintos.insert(nombre);
  }
  EXPECT_EQ(distintos.size(), static_cast<std::size_t>(kProcesos * kPorProceso));
  ::close(fin[1]);  // every child reads the end and ends
  for (pid_t hijo : hijos) {
    int estado = 0;
    EXPECT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  }
  ::close(nombres[0]);
  // All the children have been waited for, so their holders are gone and their files must be too.
  for (const std::string& nombre : distintos) EXPECT_FALSE(fs::exists(nombre)) << nombre;
}

}  // namespace
