// Temporary files: made exclusively in the temporary folder or the folder
// given, emptied and deleted on request.
#include "validation/clsFicheroTemporal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "tests/validation/CarpetaDePrueba.h"

namespace {

namespace fs = std::filesystem;
using FicheroTemporal = CarpetaDePrueba;

std::string nombreDe(const std::string& ruta) { return fs::path(ruta).filename().string(); }
// parent_path gives the folder without a closing slash, so results are compared with carpeta()
// itself, whereas strPath() does carry the slash in the default case.
std::string carpetaDe(const std::string& ruta) { return fs::path(ruta).parent_path().string(); }

TEST_F(FicheroTemporal, CreatesAnEmptyPrivateFileInTheTemporaryFolder) {
  clsFicheroTemporal temporal;
  // A new object holds no file until strCrear succeeds.
  EXPECT_FALSE(temporal.booCreado());
  const std::string nombre = temporal.strCrear();
  ASSERT_FALSE(nombre.empty());
  // No folder was given, so strCrear has set it to the temporary folder and closed it with a
  // slash.
  EXPECT_EQ(temporal.strPath(), carpeta() + "/");
  EXPECT_EQ(carpetaDe(nombre), carpeta());
  // Without a prefix argument the name begins with these three characters.
  EXPECT_EQ(nombreDe(nombre).substr(0, 3), "_$$");
  EXPECT_EQ(fs::path(nombre).extension(), ".TMP");
  EXPECT_TRUE(temporal.booCreado());
  EXPECT_EQ(temporal.strNF_Temporal(), nombre);
  ASSERT_TRUE(fs::is_regular_file(nombre));
  EXPECT_EQ(fs::file_size(nombre), 0u);
  struct stat datos {};
  ASSERT_EQ(::stat(nombre.c_str(), &datos), 0);
  // The mask 0077 covers the rights of the group and of others. A mode of 0600 gives 0 here, while
  // 0644 would leave 044.
  EXPECT_EQ(datos.st_mode & 0077, 0u) << "readable by others";
}

TEST_F(FicheroTemporal, ASecondNameLeavesTheFirstFileInPlace) {
  clsFicheroTemporal temporal;
  const std::string primero = temporal.strCrear();
  const std::string segundo = temporal.strCrear();
  ASSERT_FALSE(segundo.empty());
  EXPECT_NE(primero, segundo);
  EXPECT_TRUE(fs::exists(primero));
  EXPECT_TRUE(fs::exists(segundo));
  // The object remembers the latest name alone. The first file stays on disk, and from then on it
  // is the caller's to delete.
  EXPECT_EQ(temporal.strNF_Temporal(), segundo);
}

TEST_F(FicheroTemporal, ManyObjectsNeverShareAName) {
  std::set<std::string> nombres;
  for (int i = 0; i < 50; ++i) {
    clsFicheroTemporal temporal;
    // Each pass destroys its object before the next begins, so a name can stay unique only by
    // checking what is already on disk.
    nombres.insert(temporal.strCrear());  // the end of the object leaves the file
  }
  // A set drops duplicates, so 50 entries mean 50 different names.
  EXPECT_EQ(nombres.size(), 50u);
  for (const std::string& nombre : nombres) EXPECT_TRUE(fs::exists(nombre)) << nombre;
}

TEST_F(FicheroTemporal, UsesTheFolderAndPrefixGiven) {
  fs::create_directory(ruta("sub"));
  clsFicheroTemporal temporal;
  const std::string nombre = temporal.strCrear(ruta("sub"), rt::Variant("QELPRUEBA"));
  ASSERT_FALSE(nombre.empty());
  // No slash is added to a folder given by the caller, unlike the default one, yet the file still
  // lands inside it.
  EXPECT_EQ(temporal.strPath(), ruta("sub"));  // kept exactly as given
  EXPECT_EQ(carpetaDe(nombre), ruta("sub"));
  // The prefix is cut to its first three characters: "QELPRUEBA" gives "QEL".
  EXPECT_EQ(nombreDe(nombre).substr(0, 3), "QEL");
  // Once the folder is set, the folder argument is not used.
  const std::string otro = temporal.strCrear(carpeta());
  EXPECT_EQ(carpetaDe(otro), ruta("sub"));
}

TEST_F(FicheroTemporal, MissingFolderGivesNothingAndFreesTheHeldName) {
  clsFicheroTemporal temporal;
  // Setting the folder does not check it. The missing folder shows only when strCrear gives "".
  temporal.strPath(ruta("no-such-folder"));
  EXPECT_EQ(temporal.strCrear(), "");
  EXPECT_FALSE(temporal.booCreado());

  clsFicheroTemporal otro;
  const std::string held = otro.strCrear();
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(otro.strCrear(std::nullopt, rt::Variant("a/b")), "");  // no way out of the folder
  // The failed call also drops the name held from the earlier success. That file remains on disk,
  // but the object can no longer delete or empty it.
  EXPECT_FALSE(otro.booCreado());
  EXPECT_EQ(otro.strNF_Temporal(), "");
  EXPECT_TRUE(fs::exists(held));
}

TEST_F(FicheroTemporal, NumberedNameIsCreatedAndNeverFollowsALink) {
  clsFicheroTemporal temporal;
  const std::string nombre = temporal.strCrear(std::nullopt, rt::Variant("ab"), rt::Variant(26));
  // The number is written in hexadecimal without leading zeros: 26 is 1A. A prefix shorter than
  // three characters is used as it is.
  EXPECT_EQ(nombre, carpeta() + "/ab1A.TMP");
  EXPECT_TRUE(fs::is_regular_file(nombre));
  // The same number again: the file is this user's own, so it is taken.
  EXPECT_EQ(temporal.strCrear(std::nullopt, rt::Variant("ab"), rt::Variant(26)), nombre);

  // A link planted under a predictable name is refused, its target untouched.
  escribir(ruta("target.txt"), "precious");
  fs::create_symlink(ruta("target.txt"), ruta("ab2.TMP"));
  // The number 2 leads to ab2.TMP, the name the link occupies. Following the link would empty its
  // target.
  EXPECT_EQ(temporal.strCrear(std::nullopt, rt::Variant("ab"), rt::Variant(2)), "");
  EXPECT_FALSE(temporal.booCreado());
  // The refusal left no name held, so there is nothing to make again, and the target cannot be
  // reached this way either.
  EXPECT_FALSE(temporal.booReCrear());
  EXPECT_EQ(leer(ruta("target.txt")), "precious");
}

TEST_F(FicheroTemporal, ArgumentsThatCannotBeConvertedGiveNothing) {
  clsFicheroTemporal temporal;
  EXPECT_EQ(temporal.strCrear(std::nullopt, std::nullopt, rt::Variant("letters")), "");
  // 70000 is more than 16 bits can hold. Like the text above, it ends the call with "" and the
  // fault does not reach the caller.
  EXPECT_EQ(temporal.strCrear(std::nullopt, std::nullopt, rt::Variant(70000)), "");
  EXPECT_FALSE(temporal.booCreado());
}

TEST_F(FicheroTemporal, ReCrearEmptiesTheHeldFile) {
  clsFicheroTemporal temporal;
  // With no name held there is no file to empty, so the answer is false.
  EXPECT_FALSE(temporal.booReCrear());
  const std::string nombre = temporal.strCrear();
  // Gives the file a size, so that the 0 below proves it was emptied.
  escribir(nombre, "contents");
  EXPECT_TRUE(temporal.booReCrear());
  EXPECT_EQ(fs::file_size(nombre), 0u);
  fs::remove(nombre);
  EXPECT_TRUE(temporal.booReCrear());  // made again when gone
  EXPECT_TRUE(fs::exists(nombre));
}

TEST_F(FicheroTemporal, BorrarDeletesAndForgets) {
  clsFicheroTemporal temporal;
  // Borrar may be called at any time; after a success it clears the name, so booCreado turns
  // false.
  temporal.Borrar();  // nothing held: nothing happens
  const std::string nombre = temporal.strCrear();
  temporal.Borrar();
  EXPECT_FALSE(fs::exists(nombre));
  EXPECT_FALSE(temporal.booCreado());
  EXPECT_EQ(temporal.strNF_Temporal(), "");
  // Deleting a file someone else already removed ends quietly.
  temporal.strCrear();
  // The object still holds the name while the file is already gone. Borrar has to forget it all
  // the same.
  fs::remove(temporal.strNF_Temporal());
  temporal.Borrar();
  EXPECT_FALSE(temporal.booCreado());
}

}  // namespace
