#include "runtime/System.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  EXPECT_EQ(rt::LibraryFolder(reinterpret_cast<const void*>(&rt::LibraryFolder)),
            quarnel::test::programPath());
  EXPECT_EQ(rt::LibraryFolder(nullptr), "");
}

TEST(Access, ReadAndWriteQueries) {
  TempDir dir;
  EXPECT_TRUE(rt::CanRead(dir.write("a.txt", "x")));
  EXPECT_FALSE(rt::CanRead(dir.file("b.txt")));
  EXPECT_FALSE(rt::CanRead(""));
  EXPECT_TRUE(rt::CanWriteFolder(dir.path()));
  EXPECT_FALSE(rt::CanWriteFolder(dir.file("missing")));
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
