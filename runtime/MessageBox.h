// Message boxes. An unattended run has no desktop: a box is one line
// "[title] text" on standard error, answered at once with its default button.
// A question is put on the terminal only where it can be seen and answered.
// Tests install a RecordingSink to see and answer the boxes an operation
// shows.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Export.h"

namespace rt {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string text;   // single-byte ANSI text
  std::string title;  // single-byte ANSI text
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
};

class QUARNEL_API MessageSink {
 public:
  virtual ~MessageSink();
  virtual MsgResult show(const MessageBoxRequest& box) = 0;
};

// Writes the box as one line "[title] text" to standard error in UTF-8 (a
// line break inside the text as " / "); a box that cannot be written is
// dropped. A question is asked on the terminal only when standard input and
// standard error are terminals and the process is in their foreground; else,
// or when the terminal ends or a request to end the run comes while it
// waits, it takes the default button (Ok, or Yes for a question).
class QUARNEL_API ConsoleSink : public MessageSink {
 public:
  MsgResult show(const MessageBoxRequest& box) override;
  // The line written for a box, its end included.
  static std::string line(const MessageBoxRequest& box);
};

// Keeps every box shown; answers from a queue of prepared answers, then with
// the default button.
class QUARNEL_API RecordingSink : public MessageSink {
 public:
  MsgResult show(const MessageBoxRequest& box) override;
  void answerNext(MsgResult answer) { answers_.push_back(answer); }
  const std::vector<MessageBoxRequest>& boxes() const { return boxes_; }
  void clear() {
    boxes_.clear();
    answers_.clear();
  }

 private:
  std::vector<MessageBoxRequest> boxes_;
  std::deque<MsgResult> answers_;
};

// Shows a box through the current sink.
QUARNEL_API MsgResult MsgBox(const std::string& text, const std::string& title, MsgIcon icon = MsgIcon::None,
                             MsgButtons buttons = MsgButtons::Ok);

// Replaces the sink every box goes to; returns the one it replaces. A null
// sink restores the console sink.
QUARNEL_API std::shared_ptr<MessageSink> setMessageSink(std::shared_ptr<MessageSink> sink);

// Installs a RecordingSink for the life of the object and puts the previous
// sink back afterwards.
class QUARNEL_API ScopedRecordingSink {
 public:
  ScopedRecordingSink();
  ~ScopedRecordingSink();
  ScopedRecordingSink(const ScopedRecordingSink&) = delete;
  ScopedRecordingSink& operator=(const ScopedRecordingSink&) = delete;
  RecordingSink& sink() { return *sink_; }
  const std::vector<MessageBoxRequest>& boxes() const { return sink_->boxes(); }

 private:
  std::shared_ptr<RecordingSink> sink_;
  std::shared_ptr<MessageSink> previous_;
};

}  // namespace rt
