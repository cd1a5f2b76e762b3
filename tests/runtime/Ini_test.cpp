/*
 * Exercises reading, listing and writing of INI files on real files in a temporary directory. Each
 * test starts from the same small file, changes it through the write call and checks the result by
 * reading values back or by comparing the bytes. Reads fall back to a caller's default, whereas
 * writes report failure through their boolean result.
 */
#include "runtime/Ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "runtime/TextFile.h"
#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::TempDir;

class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("p.ini");
    // IDIOMA stands in both sections with different values, so a lookup that ignored the section
    // would be noticed. The blanks around F_DATOS and its value are there to be trimmed, and the
    // quotes of COMILLAS to protect its blanks.
    rt::WriteAllBytes(path_,
                      "; comentario\r\n"
                      "[Parametros]\r\n"
                      "  F_DATOS = /datos/entrada.txt  \r\n"
                      "IDIOMA=C\r\n"
                      "COMILLAS=\"  con blancos  \"\r\n"
                      "VACIO=\r\n"
                      "[OTRA]\r\n"
                      "IDIOMA=E\r\n");
  }
  TempDir dir_;
  std::string path_;
};

TEST_F(IniTest, ReadsWithProfileSemantics) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // A key present with no value gives the empty text; the default is used only when the key, the
  // section or the file is absent.
  const Case cases[] = {
      {"PARAMETROS", "F_DATOS", "/datos/entrada.txt"},
      {"parametros", "idioma", "C"},
      {"OTRA", "IDIOMA", "E"},
      {"PARAMETROS", "COMILLAS", "  con blancos  "},
      {"PARAMETROS", "VACIO", ""},
      {"PARAMETROS", "FALTA", "def"},
      {"NO_HAY", "IDIOMA", "def"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::IniReadString(path_, c.section, c.key, "def"), c.expected) << c.section << "." << c.key;
  }
  EXPECT_EQ(rt::IniReadString(dir_.file("none.ini"), "A", "B", "x y"), "x y");
}

TEST_F(IniTest, ValuesAreCutToTheBuffer) {
  const std::string longValue(300, 'v');
  ASSERT_TRUE(rt::IniWriteString(path_, "PARAMETROS", "LARGO", longValue));
  // The buffer size counts a closing NUL, so a size of 10 leaves room for 9 characters; the
  // default size leaves 254.
  EXPECT_EQ(rt::IniReadString(path_, "PARAMETROS", "LARGO", ""), std::string(254, 'v'));
  EXPECT_EQ(rt::IniReadString(path_, "PARAMETROS", "LARGO", "", 10), std::string(9, 'v'));
}

TEST_F(IniTest, ListsKeysOfASectionWithinTheBuffer) {
  EXPECT_EQ(rt::IniReadKeys(path_, "parametros"), (std::vector<std::string>{"F_DATOS", "IDIOMA", "COMILLAS", "VACIO"}));
  // "F_DATOS\0IDIOMA\0" and the closing NUL fit in 16 characters.
  EXPECT_EQ(rt::IniReadKeys(path_, "PARAMETROS", 16), (std::vector<std::string>{"F_DATOS", "IDIOMA"}));
  EXPECT_TRUE(rt::IniReadKeys(path_, "NO_HAY").empty());
}

TEST_F(IniTest, WritesReplaceAddAndCreate) {
  ASSERT_TRUE(rt::IniWriteString(path_, "parametros", "idioma", "E"));
  ASSERT_TRUE(rt::IniWriteString(path_, "PARAMETROS", "NUEVA", "1"));
  ASSERT_TRUE(rt::IniWriteString(path_, "TERCERA", "K", "v"));
  EXPECT_EQ(rt::IniReadString(path_, "PARAMETROS", "IDIOMA", ""), "E");
  EXPECT_EQ(rt::IniReadString(path_, "PARAMETROS", "NUEVA", ""), "1");
  EXPECT_EQ(rt::IniReadString(path_, "OTRA", "IDIOMA", ""), "E");
  EXPECT_EQ(rt::IniReadString(path_, "TERCERA", "K", ""), "v");
  // A new key goes after the existing keys of its own section, even though another section follows
  // it in the file.
  EXPECT_EQ(rt::IniReadKeys(path_, "PARAMETROS").back(), "NUEVA");
  const std::string fresh = dir_.file("fresh.ini");
  ASSERT_TRUE(rt::IniWriteString(fresh, "S", "K", "V"));
  EXPECT_EQ(rt::ReadAllBytes(fresh), "[S]\r\nK=V\r\n");
  // The file is created when absent, but its directories are not.
  EXPECT_FALSE(rt::IniWriteString(dir_.file("no/such/dir.ini"), "S", "K", "V"));
}

TEST_F(IniTest, WritesThatWouldChangeTheFilesStructureAreRefused) {
  const std::string before = rt::ReadAllBytes(path_);
  // Written as it stands, this value would open a second [OTRA] section; likewise the "=" in the
  // key below would move the boundary between key and value.
  EXPECT_FALSE(rt::IniWriteString(path_, "PARAMETROS", "IDIOMA", "E\r\n[OTRA]\r\nIDIOMA=X"));
  EXPECT_FALSE(rt::IniWriteString(path_, "PARAMETROS", "A=B", "v"));
  EXPECT_FALSE(rt::IniWriteString(path_, "PARA]METROS", "K", "v"));
  EXPECT_FALSE(rt::IniWriteString(path_, "PARAMETROS", "K\n", "v"));
  // A refused write must leave every byte as it was.
  EXPECT_EQ(rt::ReadAllBytes(path_), before);
}

}  // namespace

namespace {

// A write replaces the whole file: the new one keeps the permissions of the
// old, and a symbolic link to the file still points to the updated file.
TEST_F(IniTest, AWriteKeepsPermissionsAndSymbolicLinks) {
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  const std::string enlace = dir_.file("enlace.ini");
  // The target is relative, so it resolves in the link's own directory.
  ASSERT_EQ(::symlink("p.ini", enlace.c_str()), 0);

  ASSERT_TRUE(rt::IniWriteString(path_, "PARAMETROS", "IDIOMA", "E"));
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  ASSERT_TRUE(rt::IniWriteString(enlace, "PARAMETROS", "IDIOMA", "V"));
  struct stat lst {};
  // lstat describes the link itself; stat would follow it and could not tell a link from a copy.
  ASSERT_EQ(::lstat(enlace.c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode)) << "the link became a copy";
  EXPECT_EQ(rt::IniReadString(path_, "PARAMETROS", "IDIOMA", ""), "V");
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // Nothing is left beside the file but the file and its link.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()), 2);
}

}  // namespace
