// The journal: records on the disk as they are appended, the file put in
// place whole at the end, nothing written after a failure.
#include "runtime/Journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::readFile;
using quarnel::test::TempDir;

TEST(Journal, EachRecordIsOnTheDiskAsSoonAsItIsAppendedAndTheFileGoesInPlaceAtTheEnd) {
  TempDir dir;
  const std::string diario = dir.file("E.TXT.parcial");
  rt::Journal journal;
  ASSERT_TRUE(journal.Begin(diario));
  EXPECT_EQ(readFile(diario), "");
  ASSERT_TRUE(journal.Append("uno\r\n"));
  EXPECT_EQ(readFile(diario), "uno\r\n");
  ASSERT_TRUE(journal.Append("dos\r\n"));
  EXPECT_EQ(readFile(diario), "uno\r\ndos\r\n");
  // Whatever is at the target is replaced, a link too (its target is left).
  const std::string otro = dir.write("OTRO.TXT", "de otro");
  ASSERT_EQ(::symlink(otro.c_str(), dir.file("E.TXT").c_str()), 0);
  ASSERT_TRUE(journal.Finish(dir.file("E.TXT")));
  EXPECT_FALSE(quarnel::test::exists(diario));
  EXPECT_EQ(readFile(dir.file("E.TXT")), "uno\r\ndos\r\n");
  struct stat info {};
  ASSERT_EQ(::lstat(dir.file("E.TXT").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(readFile(otro), "de otro");
}

TEST(Journal, ANameAlreadyTakenIsRefusedAndLeftAsItIs) {
  TempDir dir;
  const std::string fichero = dir.write("E.parcial", "de antes");
  const std::string otro = dir.write("OTRO.TXT", "de otro");
  ASSERT_EQ(::symlink(otro.c_str(), dir.file("ENLACE.parcial").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("NO_EXISTE").c_str(), dir.file("COLGANTE.parcial").c_str()), 0);
  for (const std::string& ruta : {fichero, dir.file("ENLACE.parcial"), dir.file("COLGANTE.parcial")}) {
    SCOPED_TRACE(ruta);
    rt::Journal journal;
    EXPECT_FALSE(journal.Begin(ruta));
    EXPECT_EQ(journal.error(), EEXIST);
    EXPECT_FALSE(journal.Append("x"));
    EXPECT_FALSE(journal.Finish(dir.file("E.TXT")));
  }
  EXPECT_EQ(readFile(fichero), "de antes");
  EXPECT_EQ(readFile(otro), "de otro");
  EXPECT_FALSE(quarnel::test::exists(dir.file("NO_EXISTE")));
  EXPECT_FALSE(quarnel::test::exists(dir.file("E.TXT")));
}

// A disk that fills up half-way through a record: the record is taken back,
// nothing is written after it and the journal is never put in place.
TEST(Journal, AWriteThatFailsKeepsTheWholeRecordsBeforeItAndEndsTheJournal) {
  TempDir dir;
  const std::string diario = dir.file("E.TXT.parcial");
  rt::Journal journal;
  ASSERT_TRUE(journal.Begin(diario));
  ASSERT_TRUE(journal.Append("0123456789"));
  // The file may not grow beyond 15 bytes: the next record fits in part.
  struct rlimit antes {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  const auto senal = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limite = antes;
  limite.rlim_cur = 15;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  const bool escrito = journal.Append("abcdefghij");
  ::setrlimit(RLIMIT_FSIZE, &antes);
  ::signal(SIGXFSZ, senal);

  EXPECT_FALSE(escrito);
  EXPECT_TRUE(journal.failed());
  EXPECT_EQ(journal.error(), EFBIG);
  EXPECT_FALSE(journal.Append("z")) << "nothing is written after a failure";
  EXPECT_FALSE(journal.Finish(dir.file("E.TXT")));
  EXPECT_FALSE(quarnel::test::exists(dir.file("E.TXT")));
  EXPECT_EQ(readFile(diario), "0123456789");
}

TEST(Journal, AJournalWhoseFolderWentIsNotPutInPlace) {
  TempDir dir;
  const std::string carpeta = dir.folder("errores");
  rt::Journal journal;
  ASSERT_TRUE(journal.Begin(carpeta + "/E.TXT.parcial"));
  ASSERT_TRUE(journal.Append("uno\r\n"));
  ASSERT_EQ(::unlink((carpeta + "/E.TXT.parcial").c_str()), 0);
  ASSERT_EQ(::rmdir(carpeta.c_str()), 0);
  EXPECT_FALSE(journal.Finish(carpeta + "/E.TXT"));
  EXPECT_EQ(journal.error(), ENOENT);
}

}  // namespace
