#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/TextFile.h"

namespace quarnel::test {
namespace {

TEST(TempDirTest, FolderUnderTheTemporaryRootIsRemovedWithItsFiles) {
  // Declared outside the block so that the path can still be checked after the folder's object is
  // gone.
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    ASSERT_FALSE(path.empty());
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(path.rfind(TempRoot() + "/", 0), 0u) << path;
    EXPECT_EQ(readFile(dir.write("a.txt", "x\r\ny")), "x\r\ny");
    dir.folder("sub/deeper");
    EXPECT_TRUE(exists(dir.file("sub/deeper")));
  }
  EXPECT_FALSE(exists(path));
}

TEST(TempDirTest, SetsTmpdirWhileItLivesAndPutsItBack) {
  TempDir outer(TempDir::Tmpdir::Set);
  EXPECT_EQ(rt::TempFolder(), outer.path());
  {
    // The inner folder lands inside the outer one because the temporary root follows the TMPDIR
    // that outer has just set.
    TempDir inner(TempDir::Tmpdir::Set);
    EXPECT_EQ(inner.path().rfind(outer.path() + "/", 0), 0u);
    EXPECT_EQ(rt::TempFolder(), inner.path());
  }
  EXPECT_EQ(rt::TempFolder(), outer.path());
}

TEST(FaultOfTest, GivesTheNumberOfTheFaultRaisedOrZero) {
  EXPECT_EQ(faultOf([] { rt::raise(53); }), 53);
  EXPECT_EQ(faultOf([] {}), 0);
  EXPECT_FALSE(thrownFault([] {}).has_value());
  EXPECT_EQ(thrownFault([] { rt::raise(5, "mal"); })->description(), "mal");
}

TEST(PathsTest, NameTheSourceTreeInstallationAndProgramFolder) {
  EXPECT_TRUE(exists(sourcePath("CMakeLists.txt")));
  EXPECT_TRUE(exists(prnPath("MENSAJES.TXT")));
  EXPECT_EQ(installPath("_PRN/MENSAJES.TXT"), prnPath("MENSAJES.TXT"));
  EXPECT_TRUE(exists(programPath("_PRN")));
}

TEST(BoxRecorderTest, RecordsTheBoxesShownAndAnswersQuestions) {
  BoxRecorder boxes;
  boxes.answerNext(rt::MsgResult::No);
  EXPECT_EQ(rt::MsgBox("¿Seguir?", "Pregunta", rt::MsgIcon::Question, rt::MsgButtons::YesNo), rt::MsgResult::No);
  rt::MsgBox("texto", "Título");
  EXPECT_EQ(boxes.shown(), (std::vector<std::string>{"Pregunta|¿Seguir?", "Título|texto"}));
  EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Pregunta", "Título"}));
  boxes.clear();
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace quarnel::test
