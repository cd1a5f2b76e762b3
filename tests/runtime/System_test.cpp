#include "runtime/System.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::TempDir;

TEST(CreateUniqueFile, MakesNewPrivateFilesOfDistinctNames) {
  TempDir dir;
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const std::string path = rt::CreateUniqueFile(dir.file("qrn-"), ".TMP");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.rfind(dir.file("qrn-"), 0), 0u);
    // The name is the prefix, six generated characters and the four of ".TMP".
    EXPECT_EQ(path.size(), dir.file("qrn-").size() + 6 + 4);
    EXPECT_EQ(path.substr(path.size() - 4), ".TMP");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 20u);
  int error = 0;
  EXPECT_EQ(rt::CreateUniqueFile(dir.file("missing/qrn-"), "", &error), "");
  // The folder "missing" does not exist, and the system's error number is handed to the caller.
  EXPECT_EQ(error, ENOENT);
}

TEST(LibraryFolder, IsTheProgramFolderForTheRuntime) {
  EXPECT_EQ(rt::LibraryFolder(reinterpret_cast<const void*>(&rt::LibraryFolder)), quarnel::test::programPath());
  EXPECT_EQ(rt::LibraryFolder(nullptr), "");
}

TEST(Access, ReadAndWriteQueries) {
  TempDir dir;
  EXPECT_TRUE(rt::CanRead(dir.write("a.txt", "x")));
  EXPECT_FALSE(rt::CanRead(dir.file("b.txt")));
  EXPECT_FALSE(rt::CanRead(""));
  EXPECT_TRUE(rt::CanWriteFolder(dir.path()));
  EXPECT_FALSE(rt::CanWriteFolder(dir.file("missing")));
  EXPECT_FALSE(rt::HostName().empty());
}

TEST(Libraries, LoadFindAndUnload) {
  std::string error;
  EXPECT_EQ(rt::OpenLibrary(quarnel::test::programPath("libNoEsta.so"), &error), nullptr);
  // The error text must name the library that could not be loaded.
  EXPECT_NE(error.find("libNoEsta.so"), std::string::npos) << error;

  void* library = rt::OpenLibrary(quarnel::test::programPath("libQuarnel_Runtime.so"), &error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_EQ(rt::LibrarySymbol(library, "NoExiste", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(rt::CloseLibrary(library));
  // A null handle is refused by both calls rather than passed on.
  EXPECT_FALSE(rt::CloseLibrary(nullptr));
  EXPECT_EQ(rt::LibrarySymbol(nullptr, "x", &error), nullptr);
}

}  // namespace

namespace {

TEST(NewFiles, CreateEmptyOwnAndRemove) {
  TempDir dir;
  const std::string path = dir.file("nuevo.TMP");
  // Starts at -1 so that the 0 expected below proves that success sets it too.
  int error = -1;
  ASSERT_TRUE(rt::CreateNewFile(path, &error));
  EXPECT_EQ(error, 0);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_TRUE(rt::IsOwnFile(path));
  // A taken name and a link are never created over.
  EXPECT_FALSE(rt::CreateNewFile(path, &error));
  EXPECT_EQ(error, EEXIST);
  const std::string link = dir.file("enlace.TMP");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  EXPECT_FALSE(rt::CreateNewFile(link, &error));
  // The link leads to a file that is our own, yet it is refused: the check is on the name itself,
  // not on what it points to.
  EXPECT_FALSE(rt::IsOwnFile(link));
  EXPECT_FALSE(rt::EmptyFile(link));

  // Gives the file some content, so that EmptyFile has something to remove.
  quarnel::test::writeFile(path, "datos");
  EXPECT_TRUE(rt::EmptyFile(path));
  EXPECT_EQ(quarnel::test::readFile(path), "");
  EXPECT_TRUE(rt::EmptyFile(dir.file("otro.TMP")));  // a missing one is created
  EXPECT_TRUE(rt::IsOwnFile(dir.file("otro.TMP")));

  EXPECT_TRUE(rt::RemoveFile(link));
  EXPECT_TRUE(quarnel::test::exists(path));  // the link went, not its file
  EXPECT_TRUE(rt::RemoveFile(path));
  // The file is already gone, and a missing file counts as a failure.
  EXPECT_FALSE(rt::RemoveFile(path));
  // Folders are refused, even though this one is empty enough to look removable only after the
  // files above are gone.
  EXPECT_FALSE(rt::RemoveFile(dir.path()));
  EXPECT_FALSE(rt::RemoveFile(""));
}

}  // namespace

// ---- Paths: Windows-1252 inside, UTF-8 on the file system ------------------

namespace {

// "envío" as the program holds it and as the file system names it.
constexpr char kEnvio[] = "env\xEDo";
constexpr char kEnvioSistema[] = "env\xC3\xADo";

bool existeEnElSistema(const std::string& nombreSistema) {
  struct stat st {};
  return ::lstat(nombreSistema.c_str(), &st) == 0;
}

TEST(Paths, APathReachesTheSystemInUtf8AndComesBackInWindows1252) {
  TempDir dir;  // an ASCII folder: its name is the same in both
  const std::string carpeta = dir.file(kEnvio);
  ASSERT_TRUE(rt::MakeFolder(carpeta));
  EXPECT_TRUE(existeEnElSistema(dir.path() + "/" + kEnvioSistema));
  EXPECT_FALSE(existeEnElSistema(carpeta));

  const std::string fichero = rt::CreateUniqueFile(carpeta + "/a\xF1o-", ".TMP");  // "año-"
  ASSERT_EQ(fichero.rfind(carpeta + "/a\xF1o-", 0), 0u) << fichero;
  EXPECT_TRUE(existeEnElSistema(rt::SystemPath(fichero)));
  struct stat st {};
  EXPECT_TRUE(rt::FileStatus(fichero, st));
  EXPECT_TRUE(rt::RenameFile(fichero, carpeta + "/DATOS.TXT"));
  const int fd = rt::OpenFile(carpeta + "/DATOS.TXT", O_RDONLY);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);

  // What the system gives back is Windows-1252; a name it cannot hold is left out.
  ASSERT_EQ(::mkdir((dir.path() + "/\xE6\x97\xA5").c_str(), 0700), 0);  // 日
  EXPECT_EQ(rt::FolderEntries(dir.path()), std::vector<std::string>{kEnvio});
  ASSERT_EQ(::symlink(kEnvioSistema, (dir.path() + "/enlace").c_str()), 0);
  ASSERT_EQ(::symlink("\xE6\x97\xA5", (dir.path() + "/otro").c_str()), 0);
  std::string destino;
  EXPECT_TRUE(rt::ReadLink(dir.file("enlace"), destino));
  EXPECT_EQ(destino, kEnvio);
  EXPECT_FALSE(rt::ReadLink(dir.file("otro"), destino));
  EXPECT_FALSE(rt::ReadLink(carpeta, destino));  // no link

  EXPECT_TRUE(rt::RemoveFile(carpeta + "/DATOS.TXT"));
  EXPECT_TRUE(rt::RemoveFolder(carpeta));
  EXPECT_FALSE(existeEnElSistema(dir.path() + "/" + kEnvioSistema));
}

TEST(Paths, FoldersAreMadeWithTheirParentsAndAbsolutePathsAreText) {
  TempDir dir;
  EXPECT_TRUE(rt::MakeFolders(dir.file("a/b/c")));
  EXPECT_TRUE(rt::DirectoryExists(dir.file("a/b/c")));
  EXPECT_TRUE(rt::MakeFolders(dir.file("a/b/c")));  // there already
  EXPECT_FALSE(rt::MakeFolders(dir.write("f", "x") + "/g"));
  EXPECT_EQ(rt::AbsolutePath("/x/./y/../z"), "/x/z");
  std::string actual;
  ASSERT_TRUE(rt::CurrentFolder(actual));
  EXPECT_EQ(rt::AbsolutePath("datos/../DATOS.TXT"), actual + "/DATOS.TXT");
  // The same file, however it is named.
  const std::string f = dir.write("datos.txt", "x");
  ASSERT_EQ(::symlink(f.c_str(), dir.file("enlace").c_str()), 0);
  EXPECT_TRUE(rt::SameFile(f, dir.file("a/../enlace")));
  EXPECT_TRUE(rt::SameFile(dir.file("nuevo.txt"), dir.file("a/b/../../nuevo.txt")));
  EXPECT_FALSE(rt::SameFile(f, dir.file("nuevo.txt")));
  EXPECT_FALSE(rt::SameFile(" ", " "));
}

// A folder with its owner, its mode and a link in it owned by `dueñoEnlace`.
struct Enlace {
  std::string carpeta, ruta;
};
Enlace enlaceEn(const TempDir& dir, const std::string& nombre, mode_t modo, uid_t dueñoCarpeta, uid_t dueñoEnlace) {
  Enlace e{dir.folder(nombre), ""};
  e.ruta = e.carpeta + "/enlace";
  EXPECT_EQ(::symlink("../victima.txt", e.ruta.c_str()), 0);
  EXPECT_EQ(::lchown(e.ruta.c_str(), dueñoEnlace, dueñoEnlace), 0);
  EXPECT_EQ(::chown(e.carpeta.c_str(), dueñoCarpeta, dueñoCarpeta), 0);
  EXPECT_EQ(::chmod(e.carpeta.c_str(), modo), 0);
  return e;
}

// The kernel's rule for links (fs.protected_symlinks), which the program
// applies to links it resolves itself: another user's link in a sticky
// folder that every user may write is not followed.
TEST(Links, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
  QUARNEL_REQUIRE(::geteuid() == 0, "giving a link to another user needs root");
  constexpr uid_t kOtro = 65534;
  const uid_t yo = ::geteuid();
  struct Caso {
    const char* nombre;
    mode_t modo;
    uid_t dueñoCarpeta, dueñoEnlace;
    bool seSigue;
  };
  // clang-format off
  const Caso casos[] = {
      {"tmp",           01777, yo,    kOtro, false},  // /tmp and another user's link
      {"tmp-propio",    01777, yo,    yo,    true},   // my own link
      {"tmp-del-otro",  01777, kOtro, kOtro, true},   // the folder owner's link
      {"sin-permanencia", 0777, yo,   kOtro, true},   // not sticky
      {"de-grupo",      01775, yo,    kOtro, true},   // sticky, not writable by all
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TempDir dir;
    const std::string victima = dir.write("victima.txt", "intacta");
    const Enlace e = enlaceEn(dir, caso.nombre, caso.modo, caso.dueñoCarpeta, caso.dueñoEnlace);
    struct stat st {};
    ASSERT_TRUE(rt::LinkStatus(e.ruta, st));
    EXPECT_EQ(rt::MayFollowLink(e.ruta, st), caso.seSigue);
    std::string rechazado;
    EXPECT_EQ(rt::LinksMayBeFollowed(e.ruta, &rechazado), caso.seSigue);
    EXPECT_EQ(rechazado, caso.seSigue ? "" : e.ruta);
    // A writer that follows the link replaces the file it points to; one
    // that may not follow it fails and touches nothing.
    const int fallo = quarnel::test::faultOf([&] { rt::WriteAllBytes(e.ruta, "cambiada"); });
    EXPECT_EQ(fallo, caso.seSigue ? 0 : rt::kPathFileAccess);
    EXPECT_EQ(quarnel::test::readFile(victima), caso.seSigue ? "cambiada" : "intacta");
    EXPECT_TRUE(rt::LinkStatus(e.ruta, st) && S_ISLNK(st.st_mode));
  }
}

TEST(Links, EveryLinkOfAChainIsChecked) {
  QUARNEL_REQUIRE(::geteuid() == 0, "giving a link to another user needs root");
  TempDir dir;
  dir.write("victima.txt", "intacta");
  const Enlace compartido = enlaceEn(dir, "tmp", 01777, ::geteuid(), 65534);
  const std::string primero = dir.file("primero");
  ASSERT_EQ(::symlink("tmp/enlace", primero.c_str()), 0);  // my link, to the other user's
  std::string rechazado;
  EXPECT_FALSE(rt::LinksMayBeFollowed(primero, &rechazado));
  EXPECT_EQ(rechazado, compartido.ruta);
  EXPECT_TRUE(rt::LinksMayBeFollowed(dir.file("no-existe")));
  EXPECT_TRUE(rt::LinksMayBeFollowed(dir.file("victima.txt")));
}

}  // namespace
