#include "runtime/MessageBox.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "runtime/CodePage.h"
#include "runtime/Signals.h"
#include "runtime/System.h"

namespace rt {

MessageSink::~MessageSink() = default;

namespace {

std::mutex sinkMutex;
// The reference leads to shared state, so callers hold sinkMutex while they use it.
std::shared_ptr<MessageSink>& currentSink() {
  static std::shared_ptr<MessageSink> sink = std::make_shared<ConsoleSink>();
  return sink;
}

MsgResult defaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::OkCancel:
    case MsgButtons::Ok: break;
  }
  return MsgResult::Ok;
}

bool isQuestion(MsgButtons buttons) { return buttons != MsgButtons::Ok; }

}  // namespace

std::string ConsoleSink::line(const MessageBoxRequest& box) {
  std::string line = "[" + box.title + "] ";
  line.reserve(line.size() + box.text.size());
  // A line break of the text (CR LF, CR or LF) becomes " / ": a reader that
  // takes the boxes line by line gets each box whole, with its title.
  for (std::size_t i = 0; i < box.text.size(); ++i) {
    const char c = box.text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < box.text.size() && box.text[i + 1] == '\n') ++i;
      line += " / ";
    } else {
      line += c;
    }
  }
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';  // a title of more than one line
  }
  return AnsiToUtf8(line) + "\n";
}

namespace {

// One line read from the terminal, without its end; false at its end, or
// when a request to end the run comes while the question waits.
bool ReadAnswer(std::string& answer) {
  answer.clear();
  for (;;) {
    if (!WaitForInput(STDIN_FILENO, StopRequest::End)) return false;
    char c;
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    answer += c;
  }
}

}  // namespace

MsgResult ConsoleSink::show(const MessageBoxRequest& box) {
  // One write, so that the box is one line whatever else writes there; a box
  // that cannot be written (standard error closed, or a pipe whose reader
  // has gone) is dropped, and the run goes on.
  WriteToDescriptor(STDERR_FILENO, line(box));
  // A question nobody can see or answer takes its default answer.
  if (!isQuestion(box.buttons) || !CanAskOnTerminal()) return defaultAnswer(box.buttons);
  const bool yesNo = box.buttons != MsgButtons::OkCancel;
  for (;;) {
    WriteToDescriptor(STDERR_FILENO, yesNo ? "(s/n) " : "(a/c) ");
    std::string answer;
    if (!ReadAnswer(answer)) {
      WriteToDescriptor(STDERR_FILENO, "\n");
      return defaultAnswer(box.buttons);
    }
    const char c = answer.empty() ? '\0' : static_cast<char>(answer[0] | 0x20);
    if (yesNo) {
      if (c == 's' || c == 'y') return MsgResult::Yes;
      if (c == 'n') return MsgResult::No;
      if (c == 'c' && box.buttons == MsgButtons::YesNoCancel) return MsgResult::Cancel;
    } else {
      if (c == 'a' || c == 'o') return MsgResult::Ok;
      if (c == 'c') return MsgResult::Cancel;
    }
  }
}

MsgResult RecordingSink::show(const MessageBoxRequest& box) {
  boxes_.push_back(box);
  if (!answers_.empty()) {
    MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  return defaultAnswer(box.buttons);
}

MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) {
  std::shared_ptr<MessageSink> sink;
  {
    std::lock_guard<std::mutex> lock(sinkMutex);
    sink = currentSink();
  }
  return sink->show(MessageBoxRequest{text, title, icon, buttons});
}

std::shared_ptr<MessageSink> setMessageSink(std::shared_ptr<MessageSink> sink) {
  if (!sink) sink = std::make_shared<ConsoleSink>();
  std::lock_guard<std::mutex> lock(sinkMutex);
  std::swap(currentSink(), sink);
  return sink;
}

ScopedRecordingSink::ScopedRecordingSink()
    : sink_(std::make_shared<RecordingSink>()), previous_(setMessageSink(sink_)) {}

// Nested objects must end in reverse order of creation, or an older sink is put back too early.
ScopedRecordingSink::~ScopedRecordingSink() { setMessageSink(previous_); }

}  // namespace rt
