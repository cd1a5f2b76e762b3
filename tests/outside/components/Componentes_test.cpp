// The outside components the filing-file writer creates: temporary files,
// MD5 digests and ZIP compression.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "interfaces/clsCompresor.h"
#include "interfaces/clsMD5.h"
#include "interfaces/clsTemporal.h"
#include "runtime/Component.h"
#include "runtime/Fault.h"
#include "tests/filing/EntornoFiling.h"
#include "tests/support/TestSupport.h"

using namespace filing_test;

namespace {

// Adds nothing to EntornoFiling but the suite's name. The parameterised fixtures below derive from
// it to get the same out() and tmp() folders.
class Componentes : public EntornoFiling {};

TEST_F(Componentes, AreCreatedByClassIdentity) {
  EXPECT_TRUE(rt::CreateObjectAs<clsTemporal>(ClassIds::kTemporal));
  EXPECT_TRUE(rt::CreateObjectAs<clsMD5>(ClassIds::kMD5));
  EXPECT_TRUE(rt::CreateObjectAs<clsCompresor>(ClassIds::kCompresor));
}

TEST_F(Componentes, EachTemporaryFileIsNewEmptyAndGoneOnRelease) {
  // Declared outside the block so that the paths outlive the two objects and can be checked once
  // their destructors have run.
  std::set<std::string> rutas;
  {
    clsTemporal a, b;
    const std::string ra = a.strNombreFichero();
    EXPECT_EQ(a.strNombreFichero(), ra);  // one file per object
    rutas = {ra, b.strNombreFichero()};
    // A set drops duplicates, so a size of 2 proves that the two objects chose different files.
    EXPECT_EQ(rutas.size(), 2u);
    for (const auto& r : rutas) {
      EXPECT_EQ(std::filesystem::path(r).parent_path(), std::filesystem::path(tmp()));
      EXPECT_TRUE(std::filesystem::is_regular_file(r));
      EXPECT_EQ(std::filesystem::file_size(r), 0u);
      // Readable and writable by its owner only.
      EXPECT_EQ(std::filesystem::status(r).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
  }
  for (const auto& r : rutas) EXPECT_FALSE(std::filesystem::exists(r));
}

TEST_F(Componentes, NoTemporaryFileWithoutAFolderForIt) {
  escribir(out() + "/fichero", "x");
  ::setenv("TMPDIR", (out() + "/fichero").c_str(), 1);
  clsTemporal t;
  EXPECT_THROW(t.strNombreFichero(), rt::Fault);
  ::setenv("TMPDIR", tmp().c_str(), 1);
  // The same object is asked again after its failure: it must look at TMPDIR anew and must not
  // hold on to the failed attempt.
  EXPECT_EQ(std::filesystem::path(t.strNombreFichero()).parent_path(), std::filesystem::path(tmp()));
}

// A text and the MD5 expected for it, in lower-case hexadecimal.
struct CasoMD5 {
  const char* texto;
  const char* digest;
};

class MD5Rfc : public Componentes, public ::testing::WithParamInterface<CasoMD5> {};

// Digests each text twice, once passed directly and once read from a file, and expects the same
// result both ways.
TEST_P(MD5Rfc, DigestsTextsAndFiles) {
  clsMD5 md5;
  ASSERT_TRUE(md5.booGenerar(GetParam().texto));
  EXPECT_EQ(md5.strMD5(), GetParam().digest);

  const std::string ruta = out() + "/datos";
  escribir(ruta, GetParam().texto);
  clsMD5 deFichero;
  // Makes booGenerar take its argument as a path. Without it the characters of the path would be
  // digested instead of the file's contents.
  deFichero.booFichero(true);
  ASSERT_TRUE(deFichero.booGenerar(ruta));
  EXPECT_EQ(deFichero.strMD5(), GetParam().digest);
}

// The test suite of RFC 1321.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, MD5Rfc,
    ::testing::Values(CasoMD5{"", "d41d8cd98f00b204e9800998ecf8427e"}, CasoMD5{"a", "0cc175b9c0f1b6a831c399e269772661"},
                      CasoMD5{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                      CasoMD5{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                      CasoMD5{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                              "57edf4a22be3c955ac49da2e2107b67a"}));

TEST_F(Componentes, ABigFileIsDigestedWhole) {
  const std::string ruta = out() + "/grande";
  std::string contenido;
  // The bytes run through all the values from 0 to 250 before they repeat (0, 31, 62 and so on),
  // so they include zero bytes and line ends. The period of 251 fits no power-of-two buffer size,
  // so a buffer lost or read twice would change the digest.
  for (int i = 0; i < 200000; ++i) contenido += static_cast<char>(i * 31 % 251);
  escribir(ruta, contenido);
  clsMD5 md5;
  md5.booFichero(true);
  ASSERT_TRUE(md5.booGenerar(ruta));
  EXPECT_EQ(md5.strMD5(), md5sum(ruta));
}

TEST_F(Componentes, ADigestOfAFileThatCannotBeReadFailsAndForgetsTheLastOne) {
  clsMD5 md5;
  md5.booFichero(true);
  const std::string ruta = out() + "/datos";
  escribir(ruta, "abc");
  // A digest has to succeed first; otherwise the empty strMD5() expected below would prove nothing
  // about forgetting.
  ASSERT_TRUE(md5.booGenerar(ruta));
  // In turn: a missing file, a folder, a path that goes through a regular file, and an empty path.
  for (const std::string& mala : {out() + "/no-hay", out(), out() + "/datos/debajo", std::string()}) {
    EXPECT_FALSE(md5.booGenerar(mala)) << mala;
    EXPECT_EQ(md5.strMD5(), "") << mala;
  }
}

struct CasoNombre {
  const char* archivo;
  const char* entrada;
};

class NombreEntrada : public Componentes, public ::testing::WithParamInterface<CasoNombre> {};

// The source is called envelope.tmp in every case, so the expected entry name can come only from
// the archive's path.
TEST_P(NombreEntrada, TheEntryIsNamedAfterTheArchive) {
  const std::string origen = out() + "/envelope.tmp";
  escribir(origen, "<ENVIO>\r\n</ENVIO>\r\n");
  clsCompresor compresor;
  ASSERT_TRUE(compresor.AgregarFichero(origen));
  const std::string archivo = out() + "/" + GetParam().archivo;
  ASSERT_TRUE(compresor.booComprimir(archivo)) << compresor.strError();
  const auto entradas = leerZip(archivo);
  ASSERT_TRUE(entradas.has_value());
  ASSERT_EQ(entradas->size(), 1u);
  EXPECT_EQ((*entradas)[0].nombre, GetParam().entrada);
  // Even these 19 bytes must be deflated and not merely stored, and their CRLF line ends must come
  // back unchanged.
  EXPECT_EQ((*entradas)[0].metodo, ZIP_CM_DEFLATE);
  EXPECT_EQ((*entradas)[0].contenido, "<ENVIO>\r\n</ENVIO>\r\n");
}

INSTANTIATE_TEST_SUITE_P(Nombres, NombreEntrada,
                         ::testing::Values(CasoNombre{"ENVIO.ZIP", "ENVIO.XML"}, CasoNombre{"envio", "envio.XML"},
                                           CasoNombre{"a.b.zip", "a.b.XML"}, CasoNombre{".zip", ".zip.XML"}));

TEST_F(Componentes, AnArchiveReplacesAnOlderFileWhole) {
  const std::string origen = out() + "/grande.tmp";
  std::string contenido;
  // The remainder is taken before the addition, so the text stays within A to Z and repeats every
  // 26 characters, which compresses well.
  for (int i = 0; i < 300000; ++i) contenido += static_cast<char>('A' + i * 7 % 26);
  escribir(origen, contenido);
  const std::string archivo = out() + "/ENVIO.ZIP";
  escribir(archivo, std::string(1000000, 'x'));  // not an archive
  clsCompresor compresor;
  ASSERT_TRUE(compresor.AgregarFichero(origen));
  ASSERT_TRUE(compresor.booComprimir(archivo)) << compresor.strError();
  // The old file held 1000000 bytes and the content has 300000. Writing over the old file without
  // cutting it short would leave it larger than the content and fail here.
  EXPECT_LT(std::filesystem::file_size(archivo), contenido.size());
  EXPECT_EQ(leerZip(archivo).value().at(0).contenido, contenido);
  // Reads the archive a second time with the unzip program, so the result does not rest on the
  // library alone.
  EXPECT_EQ(salidaDe("unzip -p " + entreComillas(archivo)), contenido);
}

// The filing file replaces an older one as every full-file writer does: with
// its permissions, and through a symbolic link to it.
TEST_F(Componentes, AnArchiveKeepsTheTargetsPermissionsAndSymbolicLink) {
  const std::string origen = out() + "/envelope.tmp";
  escribir(origen, "<ENVIO>\r\n</ENVIO>\r\n");
  const std::string archivo = out() + "/PRIVADO.ZIP";
  escribir(archivo, "antiguo");
  ASSERT_EQ(::chmod(archivo.c_str(), 0600), 0);
  const std::string enlace = out() + "/ENLACE.ZIP";
  // The link's target is relative and is resolved from the link's own folder, not from the working
  // directory.
  ASSERT_EQ(::symlink("PRIVADO.ZIP", enlace.c_str()), 0);

  clsCompresor compresor;
  ASSERT_TRUE(compresor.AgregarFichero(origen));
  ASSERT_TRUE(compresor.booComprimir(enlace)) << compresor.strError();
  // Renaming a finished file over the link's name would have put a regular file in its place and
  // left PRIVADO.ZIP with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(enlace));
  EXPECT_EQ(leerZip(archivo).value().at(0).contenido, "<ENVIO>\r\n</ENVIO>\r\n");
  EXPECT_EQ(std::filesystem::status(archivo).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// At the write itself, the archive follows a link only where the kernel
// would: another user's link planted in a shared sticky folder (as /tmp),
// after the run's start-up checked the path, fails the compression and
// leaves the file it points to as it was.
TEST_F(Componentes, AnArchiveNeverFollowsAnotherUsersLinkInASharedFolder) {
  QUARNEL_REQUIRE(::geteuid() == 0, "giving a link to another user needs root");
  const std::string origen = out() + "/envelope.tmp";
  escribir(origen, "<ENVIO>\r\n</ENVIO>\r\n");
  const std::string victima = out() + "/VICTIMA.TXT";
  escribir(victima, "de otro");
  const std::string compartida = out() + "/tmp";
  std::filesystem::create_directory(compartida);
  ASSERT_EQ(::chmod(compartida.c_str(), 01777), 0);
  const std::string enlace = compartida + "/ENVIO.ZIP";
  ASSERT_EQ(::symlink(victima.c_str(), enlace.c_str()), 0);
  // lchown changes the link itself and not the file it points to. The link's owner now differs
  // from the folder's owner and from the running user, both root, which is the case in which
  // Linux's protection of sticky folders refuses to follow it.
  ASSERT_EQ(::lchown(enlace.c_str(), 65534, 65534), 0);

  clsCompresor compresor;
  ASSERT_TRUE(compresor.AgregarFichero(origen));
  EXPECT_FALSE(compresor.booComprimir(enlace));
  EXPECT_NE(compresor.strError().find(enlace), std::string::npos) << compresor.strError();
  EXPECT_EQ(leer(victima), "de otro");
  EXPECT_TRUE(std::filesystem::is_symlink(enlace));
  // The link must be the folder's only entry, so the failed attempt may leave no partial file
  // beside it.
  EXPECT_EQ(ficheros(compartida), std::vector<std::string>{"ENVIO.ZIP"});
}

TEST_F(Componentes, AFailedCompressionLeavesTheTargetAsItWas) {
  const std::string origen = out() + "/envelope.tmp";
  escribir(origen, "<ENVIO>\r\n</ENVIO>\r\n");
  escribir(out() + "/fichero", "x");
  std::filesystem::create_directory(out() + "/carpeta.zip");

  // Sources that are refused must not count as added: after a missing file and a folder, the
  // second attempt still has nothing to compress.
  clsCompresor vacio;
  EXPECT_FALSE(vacio.booComprimir(out() + "/VACIO.ZIP"));  // nothing added
  EXPECT_FALSE(vacio.strError().empty());
  EXPECT_FALSE(vacio.AgregarFichero(out() + "/no-hay"));
  EXPECT_FALSE(vacio.AgregarFichero(out()));
  EXPECT_FALSE(vacio.booComprimir(out() + "/VACIO.ZIP"));

  clsCompresor compresor;
  ASSERT_TRUE(compresor.AgregarFichero(origen));
  // Three targets that cannot be written: one below a regular file, one that is a folder, and an
  // empty path. The source stays added throughout, so each failure is due to the target.
  EXPECT_FALSE(compresor.booComprimir(out() + "/fichero/ENVIO.ZIP"));
  EXPECT_FALSE(compresor.booComprimir(out() + "/carpeta.zip"));
  EXPECT_FALSE(compresor.booComprimir(""));
  // The source vanished before the archive was written.
  std::filesystem::remove(origen);
  // AgregarFichero accepted the source while it existed, so this failure has to come from
  // booComprimir itself.
  EXPECT_FALSE(compresor.booComprimir(out() + "/ENVIO.ZIP"));

  // Neither VACIO.ZIP nor ENVIO.ZIP may have been created. carpeta.zip is a folder, does not
  // appear in this list and is checked on its own below.
  EXPECT_EQ(ficheros(out()), std::vector<std::string>{"fichero"});
  EXPECT_EQ(leer(out() + "/fichero"), "x");
  EXPECT_TRUE(std::filesystem::is_empty(out() + "/carpeta.zip"));
}

}  // namespace
