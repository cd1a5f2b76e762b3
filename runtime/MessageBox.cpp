#include "runtime/MessageBox.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "runtime/CodePage.h"

namespace rt {

MessageSink::~MessageSink() = default;

namespace {

std::mutex sinkMutex;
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

MsgResult ConsoleSink::show(const MessageBoxRequest& box) {
  std::string line = "[" + AnsiToUtf8(box.title) + "] " + AnsiToUtf8(box.text);
  // Boxes may hold CR LF between their lines; the console line keeps LF only.
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') continue;
    out += line[i];
  }
  std::fprintf(stderr, "%s\n", out.c_str());
  std::fflush(stderr);
  if (!isQuestion(box.buttons) || !::isatty(STDIN_FILENO)) return defaultAnswer(box.buttons);
  for (;;) {
    const bool yesNo = box.buttons != MsgButtons::OkCancel;
    std::fprintf(stderr, yesNo ? "(s/n) " : "(a/c) ");
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer)) return defaultAnswer(box.buttons);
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

ScopedRecordingSink::~ScopedRecordingSink() { setMessageSink(previous_); }

}  // namespace rt
