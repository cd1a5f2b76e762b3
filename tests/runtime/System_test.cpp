#include "runtime/System.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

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
  EXPECT_NE(error.find("libNoEsta.so"), std::string::npos) << error;

  void* library = rt::OpenLibrary(quarnel::test::programPath("libQuarnel_Runtime.so"), &error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_EQ(rt::LibrarySymbol(library, "NoExiste", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(rt::CloseLibrary(library));
  EXPECT_FALSE(rt::CloseLibrary(nullptr));
  EXPECT_EQ(rt::LibrarySymbol(nullptr, "x", &error), nullptr);
}

}  // namespace

namespace {

TEST(NewFiles, CreateEmptyOwnAndRemove) {
  TempDir dir;
  const std::string path = dir.file("nuevo.TMP");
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
  EXPECT_FALSE(rt::IsOwnFile(link));
  EXPECT_FALSE(rt::EmptyFile(link));

  quarnel::test::writeFile(path, "datos");
  EXPECT_TRUE(rt::EmptyFile(path));
  EXPECT_EQ(quarnel::test::readFile(path), "");
  EXPECT_TRUE(rt::EmptyFile(dir.file("otro.TMP")));  // a missing one is created
  EXPECT_TRUE(rt::IsOwnFile(dir.file("otro.TMP")));

  EXPECT_TRUE(rt::RemoveFile(link));
  EXPECT_TRUE(quarnel::test::exists(path));  // the link went, not its file
  EXPECT_TRUE(rt::RemoveFile(path));
  EXPECT_FALSE(rt::RemoveFile(path));
  EXPECT_FALSE(rt::RemoveFile(dir.path()));
  EXPECT_FALSE(rt::RemoveFile(""));
}

}  // namespace
