#include "runtime/TextFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>

#include "runtime/Fault.h"
#include "runtime/Signals.h"
#include "runtime/System.h"
#include "tests/support/TestSupport.h"

namespace {

using quarnel::test::TempDir;

std::vector<std::string> linesOf(const std::string& content) {
  TempDir dir;
  const std::string path = dir.file("in.txt");
  rt::WriteAllBytes(path, content);
  return rt::ReadAllLines(path);
}

TEST(LineReader, EndsLinesAtCrLfCrAndLf) {
  using V = std::vector<std::string>;
  struct Case {
    std::string content;
    V lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", V{"a", "b"}},
      {"a\rb\r", V{"a", "b"}},
      {"a\nb\n", V{"a", "b"}},
      {"a\r\nb\rc\nd", V{"a", "b", "c", "d"}},
      {"a\n\nb", V{"a", "", "b"}},
      {"a\r\r\nb", V{"a", "", "b"}},
      {"", V{}},
      {"\n", V{""}},
      {"a\r\n\x1A", V{"a"}},  // a final Ctrl-Z is not data
      {"a\x1A"
       "b\r\n",
       V{"a\x1A"
         "b"}},  // one inside a line is
      {std::string("x\0y\n", 4), V{std::string("x\0y", 3)}},
      {"\x1A", V{}},
      {"a\x1A", V{"a"}},
      {"a\r\x1A", V{"a"}},
      {"\x1A\x1A", V{"\x1A"}},
      {"a", V{"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.content), c.lines) << c.content;
}

// The file is read in blocks of 64 KiB: line ends, CR LF pairs and a final
// Ctrl-Z that fall on a block's edge, and lines longer than a block.
TEST(LineReader, LinesAcrossTheReadBlocks) {
  constexpr std::size_t kBlock = 64 * 1024;
  using V = std::vector<std::string>;
  const std::string largo(kBlock - 1, 'x');
  const std::string enorme(3 * kBlock + 7, 'y');
  struct Case {
    std::string content;
    V lines;
  };
  const Case cases[] = {
      {largo + "\r\nz", V{largo, "z"}},         // CR last in the block, LF first in the next
      {largo + "a\r\nz", V{largo + "a", "z"}},  // CR LF first in the next block
      {largo + "\rz", V{largo, "z"}},
      {largo + "\x1A", V{largo}},  // the final Ctrl-Z alone in the last block
      {largo + "a\x1A", V{largo + "a"}},
      {enorme + "\nfin\n", V{enorme, "fin"}},
      {enorme, V{enorme}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.content), c.lines) << c.content.size();
}

TEST(LineReader, EofBeforeAndAfterTheLastLine) {
  TempDir dir;
  rt::WriteAllBytes(dir.file("f"), "uno\r\ndos\r\n");
  rt::LineReader reader(dir.file("f"));
  std::string line;
  EXPECT_FALSE(reader.eof());
  EXPECT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "uno");
  EXPECT_FALSE(reader.eof());
  EXPECT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "dos");
  EXPECT_TRUE(reader.eof());
  EXPECT_FALSE(reader.readLine(line));
}

// A file that opens but cannot be read (the process's own memory at address
// 0 gives EIO) is fault 57, not an early end of the file.
TEST(LineReader, AReadErrorIsFault57) {
  rt::LineReader reader("/proc/self/mem");
  std::string line;
  try {
    reader.readLine(line);
    FAIL() << "no fault";
  } catch (const rt::Fault& f) {
    EXPECT_EQ(f.number(), rt::kDeviceIO);
  }
}

TEST(LineReader, MissingFileIsFault53) {
  TempDir dir;
  try {
    rt::LineReader reader(dir.file("nada.txt"));
    FAIL() << "no fault";
  } catch (const rt::Fault& f) {
    EXPECT_EQ(f.number(), rt::kFileNotFound);
  }
}

// A line longer than the reader's limit is no record: the read stops with a
// fault naming the file and the line, and never holds more than the limit.
TEST(LineReader, ALineBeyondTheLimitIsFault59NamingTheFileAndTheLine) {
  TempDir dir;
  struct Caso {
    std::string contenido;
    int lineasLeidas;  // before the fault; -1: no fault
  };
  const std::string limite(16, 'x');
  const Caso casos[] = {
      {"R01\r\n" + limite + "\r\nR05\r\n", -1},  // as long as the limit
      {limite, -1},                              // the last line, without its end
      {"R01\r\n" + limite + "y\r\nR05\r\n", 1},
      {"R01\n\n" + limite + "y", 2},  // the last line, without its end
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.contenido);
    const std::string path = dir.write("DATOS.TXT", caso.contenido);
    rt::LineReader reader(path);
    reader.limitLine(limite.size());
    std::string line;
    int leidas = 0;
    const auto fault = quarnel::test::thrownFault([&] {
      while (reader.readLine(line)) ++leidas;
    });
    if (caso.lineasLeidas < 0) {
      EXPECT_FALSE(fault.has_value());
      continue;
    }
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(leidas, caso.lineasLeidas);
    EXPECT_EQ(fault->number(), rt::kBadRecordLength);
    EXPECT_NE(fault->description().find("línea " + std::to_string(leidas + 1) + " "), std::string::npos)
        << fault->description();
    EXPECT_NE(fault->description().find(path), std::string::npos) << fault->description();
  }
}

TEST(LineReader, AFileWithoutLineEndsIsNeverReadWhole) {
  // A device that never ends: the limit stops the read at its first line.
  rt::LineReader reader("/dev/zero");
  reader.limitLine(1 << 20);
  std::string line;
  EXPECT_EQ(quarnel::test::faultOf([&] { reader.readLine(line); }), rt::kBadRecordLength);
  EXPECT_LE(line.size(), (1u << 20) + (64u << 10));
}

// A pipe whose writer stays silent: a request to stop ends the wait of a
// reader opened to be stopped as the end of its lines, and of any other
// reader as fault 57 (a file it must read whole was not).
TEST(LineReader, ARequestToStopEndsAWaitForInput) {
  TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int writer = ::open(pipe.c_str(), O_RDWR);  // keeps the pipe open and silent
  ASSERT_GE(writer, 0);
  for (const bool stoppable : {true, false}) {
    SCOPED_TRACE(stoppable);
    rt::LineReader reader;
    reader.open(pipe, stoppable);
    rt::RequestStop(rt::StopRequest::Cancel);
    std::string line;
    if (stoppable) {
      EXPECT_FALSE(reader.readLine(line));
      EXPECT_TRUE(reader.stopped());
    } else {
      EXPECT_EQ(quarnel::test::faultOf([&] { reader.readLine(line); }), rt::kDeviceIO);
    }
    rt::TakeStop();
  }
  ::close(writer);
}

TEST(TextWriter, OutputReplacesTheFileOnlyWhenClosed) {
  TempDir dir;
  const std::string path = dir.file("out.txt");
  rt::WriteAllBytes(path, "old");
  {
    rt::TextWriter writer(path, rt::TextWriter::Mode::Output);
    writer.writeLine("new");
    EXPECT_EQ(rt::ReadAllBytes(path), "old");
  }  // not closed: discarded
  EXPECT_EQ(rt::ReadAllBytes(path), "old");
  rt::TextWriter writer(path, rt::TextWriter::Mode::Output);
  writer.writeLine("new");
  writer.close();
  EXPECT_EQ(rt::ReadAllBytes(path), "new\r\n");
  rt::AppendAllBytes(path, "more");
  EXPECT_EQ(rt::ReadAllBytes(path), "new\r\nmore");
}

TEST(TextWriter, UnwritablePlaceIsAFault) {
  TempDir dir;
  rt::WriteAllBytes(dir.file("plain"), "x");
  EXPECT_THROW(rt::WriteAllBytes(dir.file("plain/below.txt"), "x"), rt::Fault);
  EXPECT_THROW(rt::WriteAllBytes(dir.file("no/such/folder.txt"), "x"), rt::Fault);
  EXPECT_THROW(rt::WriteAllBytes(dir.path(), "x"), rt::Fault);
}

// A copy synced at once and one left to be synced later replace their
// target alike.
TEST(CopyFile, CopiesReplacesAndSurvivesCopyOntoItself) {
  for (const rt::Durability durabilidad : {rt::Durability::Synced, rt::Durability::Deferred}) {
    SCOPED_TRACE(durabilidad == rt::Durability::Synced ? "synced" : "deferred");
    TempDir dir;
    rt::WriteAllBytes(dir.file("a"), "contenido\r\n");
    rt::WriteAllBytes(dir.file("b"), "viejo");
    ASSERT_EQ(::symlink("b", dir.file("enlace").c_str()), 0);
    rt::CopyFile(dir.file("a"), dir.file("b"), rt::CopyPermissions::Target, durabilidad);
    EXPECT_EQ(rt::ReadAllBytes(dir.file("b")), "contenido\r\n");
    rt::CopyFile(dir.file("a"), dir.file("a"), rt::CopyPermissions::Target, durabilidad);
    EXPECT_EQ(rt::ReadAllBytes(dir.file("a")), "contenido\r\n");
    rt::WriteAllBytes(dir.file("c"), "por el enlace");
    rt::CopyFile(dir.file("c"), dir.file("enlace"), rt::CopyPermissions::Target, durabilidad);
    EXPECT_EQ(rt::ReadAllBytes(dir.file("b")), "por el enlace");  // the link stays, its file replaced
    struct stat st {};
    EXPECT_TRUE(::lstat(dir.file("enlace").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    rt::CopyFile(dir.file("a"), dir.file("nuevo"), rt::CopyPermissions::Target, durabilidad);
    EXPECT_EQ(rt::ReadAllBytes(dir.file("nuevo")), "contenido\r\n");
    EXPECT_EQ(rt::FolderEntries(dir.path()).size(), 5u);  // no temporary file left beside them
    EXPECT_TRUE(rt::SyncFile(dir.file("enlace")));
  }
}

// A file is synced through its name or a link; nothing that is no file
// there (missing, a FIFO, which is not waited for) is.
TEST(SyncFile, SyncsAFileAndRefusesWhatIsNone) {
  TempDir dir;
  rt::WriteAllBytes(dir.file("f"), "x");
  EXPECT_TRUE(rt::SyncFile(dir.file("f")));
  EXPECT_FALSE(rt::SyncFile(dir.file("no")));
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(rt::SyncFile(dir.file("fifo")));
}

// Files the system creates take 0666 less the umask; a copy made no wider
// than its source keeps a private file private, also over an older copy.
TEST(CopyFile, NewFilesHonourTheUmaskAndACopyIsNoWiderThanItsSource) {
  struct Caso {
    mode_t umask, fuente, destinoAnterior;  // destinoAnterior 0: no file there
    rt::CopyPermissions permisos;
    mode_t esperado;
  };
  using P = rt::CopyPermissions;
  // clang-format off
  const Caso casos[] = {
      {022, 0644, 0,    P::Target,            0644},
      {027, 0644, 0,    P::Target,            0640},
      {027, 0600, 0,    P::Target,            0640},  // the umask alone
      {022, 0600, 0,    P::NoWiderThanSource, 0600},
      {022, 0600, 0644, P::NoWiderThanSource, 0600},  // an older copy was readable by all
      {022, 0640, 0,    P::NoWiderThanSource, 0640},
      {077, 0644, 0,    P::NoWiderThanSource, 0600},
      {022, 0600, 0644, P::Target,            0644},  // the target keeps its own
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.umask) + " " + std::to_string(caso.fuente) + " " +
                 std::to_string(caso.destinoAnterior));
    TempDir dir;
    const std::string fuente = dir.write("DATOS.TXT", "datos");
    ASSERT_EQ(::chmod(fuente.c_str(), caso.fuente), 0);
    const std::string destino = dir.file("QELDAT.TXT");
    if (caso.destinoAnterior != 0) {
      dir.write("QELDAT.TXT", "anterior");
      ASSERT_EQ(::chmod(destino.c_str(), caso.destinoAnterior), 0);
    }
    const mode_t anterior = ::umask(caso.umask);
    rt::CopyFile(fuente, destino, caso.permisos);
    ::umask(anterior);
    struct stat st {};
    ASSERT_EQ(::stat(destino.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, caso.esperado);
    EXPECT_EQ(rt::ReadAllBytes(destino), "datos");
  }
}

// A run killed while a writer was at work leaves the writer's temporary file
// beside the target; the program knows those names (and only those).
TEST(TextWriter, ItsTemporaryFileIsKnownByName) {
  TempDir dir;
  rt::TextWriter writer(dir.file("QELDAT.TXT"), rt::TextWriter::Mode::Output);
  const std::vector<std::string> nombres = rt::FolderEntries(dir.path());
  ASSERT_EQ(nombres.size(), 1u);
  EXPECT_TRUE(rt::IsWriterTemporary(nombres[0], "QELDAT.TXT")) << nombres[0];
  EXPECT_FALSE(rt::IsWriterTemporary(nombres[0], "QELPAR.TXT"));
  for (const char* otro : {"QELDAT.TXT", ".QELDAT.TXT.abc12", ".QELDAT.TXT.abc1234", "QELDAT.TXT.abc123"}) {
    EXPECT_FALSE(rt::IsWriterTemporary(otro, "QELDAT.TXT")) << otro;
  }
  writer.discard();
  EXPECT_TRUE(rt::FolderEntries(dir.path()).empty());
}

TEST(CopyFile, AFailedCopyLeavesTheTargetAsItWas) {
  TempDir dir;
  rt::WriteAllBytes(dir.file("b"), "viejo");
  EXPECT_THROW(rt::CopyFile(dir.file("missing"), dir.file("b")), rt::Fault);
  EXPECT_EQ(rt::ReadAllBytes(dir.file("b")), "viejo");
  EXPECT_THROW(rt::CopyFile(dir.path(), dir.file("b")), rt::Fault);
  EXPECT_EQ(rt::ReadAllBytes(dir.file("b")), "viejo");
}

TEST(Files, DeleteSizeAndQueries) {
  TempDir dir;
  rt::WriteAllBytes(dir.file("f*"), "12345");
  rt::WriteAllBytes(dir.file("fa"), "1");
  EXPECT_EQ(rt::FileLen(dir.file("f*")), 5);
  rt::DeleteFile(dir.file("f*"));  // exactly that name, never a pattern
  EXPECT_FALSE(rt::FileExists(dir.file("f*")));
  EXPECT_TRUE(rt::FileExists(dir.file("fa")));
  EXPECT_THROW(rt::DeleteFile(dir.file("f*")), rt::Fault);
  EXPECT_THROW(rt::FileLen(dir.file("f*")), rt::Fault);
  EXPECT_TRUE(rt::DirectoryExists(dir.path()));
  EXPECT_FALSE(rt::FileExists(dir.path()));
  EXPECT_TRUE(rt::PathExists(dir.path()));
  EXPECT_EQ(rt::ParentFolder("C:\\DATOS\\ENVIO.XML"), "C:\\DATOS");
  EXPECT_EQ(rt::FileName("/a/b/c.txt"), "c.txt");
}

TEST(TextFile, FileDateTimeIsTheLocalTimeOfTheLastChange) {
  TempDir dir;
  rt::WriteAllBytes(dir.file("f"), "1");
  std::tm local{};
  local.tm_year = 2003 - 1900;
  local.tm_mon = 6;
  local.tm_mday = 15;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 3;
  local.tm_isdst = -1;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("f").c_str(), times, 0), 0);
  EXPECT_EQ(rt::FileDateTime(dir.file("f")).generalForm(), "15/07/2003 09:05:03");
  EXPECT_THROW(rt::FileDateTime(dir.file("none")), rt::Fault);
}

}  // namespace

namespace {

// A temporary file is written where it is: the same file, holding exactly
// the new content afterwards.
TEST(WriteAllBytesTemporary, WritesTheFileInPlace) {
  TempDir dir;
  const std::string path = dir.write("qrn-1", "un contenido más largo que el nuevo");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  struct stat antes {};
  ASSERT_EQ(::stat(path.c_str(), &antes), 0);
  rt::WriteAllBytesTemporary(path, std::string("corto\0\x1A", 7));
  EXPECT_EQ(rt::ReadAllBytes(path), std::string("corto\0\x1A", 7));
  struct stat despues {};
  ASSERT_EQ(::stat(path.c_str(), &despues), 0);
  EXPECT_EQ(despues.st_ino, antes.st_ino);
  rt::WriteAllBytesTemporary(path, "");
  EXPECT_EQ(rt::FileLen(path), 0);
}

TEST(WriteAllBytesTemporary, AMissingFileIsMadePrivate) {
  TempDir dir;
  const std::string path = dir.file("nuevo");
  rt::WriteAllBytesTemporary(path, "datos");
  EXPECT_EQ(rt::ReadAllBytes(path), "datos");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST(WriteAllBytesTemporary, PlacesThatCannotBeWrittenAreFaults) {
  TempDir dir;
  const std::string plain = dir.write("plain", "x");
  const std::string target = dir.write("destino", "intacto");
  const std::string link = dir.file("enlace");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  struct Caso {
    std::string path;
    int fault;
  };
  const Caso casos[] = {
      {dir.path(), rt::kPathFileAccess},              // a folder
      {dir.file("no/such/file"), rt::kPathNotFound},  // a missing folder
      {plain + "/below", rt::kPathNotFound},          // a file taken for a folder
      {link, rt::kPathFileAccess},                    // a link is not followed
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.path);
    EXPECT_EQ(quarnel::test::faultOf([&] { rt::WriteAllBytesTemporary(caso.path, "y"); }), caso.fault);
  }
  EXPECT_EQ(rt::ReadAllBytes(target), "intacto");
}

// Every writer that replaces a whole file keeps the file's permissions and
// replaces the file a symbolic link points to, never the link.
TEST(FullFileWriters, KeepPermissionsAndWriteThroughSymbolicLinks) {
  const std::function<void(const std::string&, const std::string&)> writers[] = {
      [](const std::string& path, const std::string& text) { rt::WriteAllBytes(path, text); },
      [](const std::string& path, const std::string& text) {
        rt::TextWriter w(path, rt::TextWriter::Mode::Output);
        w.write(text);
        w.close();
      },
      [](const std::string& path, const std::string& text) {
        const std::string source = path + ".src";
        rt::WriteAllBytes(source, text);
        rt::CopyFile(source, path);
        rt::DeleteFile(source);
      },
  };
  int n = 0;
  for (const auto& write : writers) {
    SCOPED_TRACE(n++);
    TempDir dir;
    const std::string file = dir.write("datos.txt", "antes");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    dir.folder("otra");
    const std::string link = dir.file("otra/enlace.txt");
    ASSERT_EQ(::symlink("../datos.txt", link.c_str()), 0);  // relative to the link's folder
    const std::string chain = dir.file("cadena.txt");
    ASSERT_EQ(::symlink(link.c_str(), chain.c_str()), 0);

    write(chain, "después");
    struct stat st {};
    ASSERT_EQ(::lstat(chain.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(rt::ReadAllBytes(file), "después");

    // A link to a file not there yet creates the file it points to.
    const std::string dangling = dir.file("nuevo-enlace.txt");
    ASSERT_EQ(::symlink("nuevo.txt", dangling.c_str()), 0);
    write(dangling, "nuevo");
    EXPECT_EQ(rt::ReadAllBytes(dir.file("nuevo.txt")), "nuevo");
    ASSERT_EQ(::lstat(dangling.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  }
}

}  // namespace

// A cache keyed on a file's state sees a change of content, and a file put in
// place by a rename, even with the same size and within the same second.
TEST(FileState, ChangesWithContentAndWithAFileRenamedInPlace) {
  TempDir dir;
  const std::string path = dir.file("f");
  rt::FileState missing;
  EXPECT_FALSE(rt::GetFileState(path, missing));
  rt::WriteAllBytes(path, "uno");
  rt::FileState first, again;
  ASSERT_TRUE(rt::GetFileState(path, first));
  ASSERT_TRUE(rt::GetFileState(path, again));
  EXPECT_TRUE(first.regular);
  EXPECT_EQ(first, again);
  rt::WriteAllBytes(path, "dos");  // same size, a new file renamed over the old
  rt::FileState replaced;
  ASSERT_TRUE(rt::GetFileState(path, replaced));
  EXPECT_NE(replaced, first);
  rt::FileState folder;
  ASSERT_TRUE(rt::GetFileState(dir.path(), folder));
  EXPECT_FALSE(folder.regular);
}
