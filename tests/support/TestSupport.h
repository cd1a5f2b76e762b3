// What every test folder shares: a scoped temporary folder, the fault number
// of a thrown fault, the paths of the source tree, the installation and the
// laid-out program folder, and a recorder of the message boxes shown.
//
//   quarnel::test::TempDir dir;                       // removed afterwards
//   std::string ini = dir.write("P.INI", "[A]\r\n");
//   EXPECT_EQ(quarnel::test::faultOf([&] { rt::raise(5); }), 5);
//   quarnel::test::BoxRecorder boxes;                 // boxes.shown() == {"title|text"}
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Fault.h"
#include "runtime/MessageBox.h"

namespace quarnel::test {

// Paths are the program's own: Windows-1252 text, as the code under test
// takes them (the helpers hand the system their UTF-8 names).
//
// ---- Temporary folders -------------------------------------------------------
//
// Every temporary folder of a test is made under the temporary root: $TMPDIR
// when it is set and not empty, else /tmp (the rule rt::TempFolder() follows).

// The temporary root, without a trailing "/".
std::string TempRoot();

// A fresh folder under the temporary root, removed with all it holds when the
// object goes. With `asTmpdir`, the folder is also $TMPDIR while the object
// lives, so that the temporary files the code under test makes land in it and
// tests running side by side never share one.
class TempDir {
 public:
  enum class Tmpdir { Keep, Set };
  explicit TempDir(Tmpdir tmpdir = Tmpdir::Keep);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, without a trailing "/".
  const std::string& path() const { return path_; }
  // The path of `name` inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes the bytes as they are to `name` inside the folder; gives its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // Makes the sub-folder `name` (and its parents); gives its path.
  std::string folder(const std::string& name) const;

 private:
  std::string path_;
  std::optional<std::string> previousTmpdir_;
  bool setTmpdir_ = false;
};

// ---- Files ---------------------------------------------------------------------

// The bytes of a file; "" when it cannot be read.
std::string readFile(const std::string& path);
// Writes the bytes as they are, replacing the file.
void writeFile(const std::string& path, const std::string& bytes);
// True when the path names an existing file or folder (a dangling link does not).
bool exists(const std::string& path);

// ---- Faults --------------------------------------------------------------------

// The number of the fault the action raises; 0 when it raises none.
int faultOf(const std::function<void()>& action);
// The fault the action raises; nothing when it raises none.
std::optional<rt::Fault> thrownFault(const std::function<void()>& action);

// ---- Paths -----------------------------------------------------------------------

// A path in the source tree ("" gives the tree's root).
std::string sourcePath(const std::string& relative = "");
// A path in the default installation of the source tree: install/<relative>
// ("_PRN/MENSAJES.TXT").
std::string installPath(const std::string& relative = "");
// A file of the installation's _PRN folder ("F_ENT.TXT").
std::string prnPath(const std::string& file);
// A path in the laid-out program folder (the build's bin/: the executable, its
// libraries and the installation copied beside them).
std::string programPath(const std::string& relative = "");

// ---- What the machine allows -------------------------------------------------

// True under CI (CI=true in the environment).
bool underCI();

// A test that needs what a developer's machine may not give (mounting a file
// system, a second user): it skips there, saying why, and fails under CI,
// whose machine must give it. Use it in a test's body or SetUp.
#define QUARNEL_REQUIRE(condition, reason)                                       \
  do {                                                                           \
    if (!(condition)) {                                                          \
      if (::quarnel::test::underCI()) GTEST_FAIL() << "CI=true, and " << reason; \
      GTEST_SKIP() << reason;                                                    \
    }                                                                            \
  } while (0)

// A user without privileges, as the system's permission checks see a host's
// user: uid and gid 65534.
inline constexpr int kUnprivilegedUser = 65534;

// Runs `check` as such a user and gives its answer: in this process when it
// does not run as root, else in a child process that takes that user (the
// folders on the way to what `check` uses must let it pass: give them 0711).
// False when the child could not take the user. `check` reports by its
// answer only (an assertion inside it would be lost with the child).
bool asUnprivilegedUser(const std::function<bool()>& check);

// ---- Message boxes ------------------------------------------------------------

// Records every message box shown while it lives (the recording message sink),
// and puts the previous sink back afterwards.
class BoxRecorder {
 public:
  BoxRecorder() = default;
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  // The boxes shown so far, with icon and buttons.
  const std::vector<rt::MessageBoxRequest>& boxes() const { return sink_.boxes(); }
  // The boxes shown so far, each as "title|text".
  std::vector<std::string> shown() const;
  // The titles of the boxes shown so far.
  std::vector<std::string> titles() const;
  // Answers the next question with `answer` (then the default button again).
  void answerNext(rt::MsgResult answer) { sink_.sink().answerNext(answer); }
  // Forgets the boxes shown so far.
  void clear() { sink_.sink().clear(); }
  rt::RecordingSink& sink() { return sink_.sink(); }

 private:
  rt::ScopedRecordingSink sink_;
};

}  // namespace quarnel::test
