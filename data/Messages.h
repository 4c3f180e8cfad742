#pragma once

#include <QString>

namespace ovik {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// Where message boxes of the layers below the windows go. The program
// installs one that shows real boxes; tests install one that records them
// and answers as scripted. Without one, boxes are written to stderr and
// answered with their default button.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgResult messageBox(MsgIcon icon, const QString& title, const QString& text,
                                 MsgButtons buttons) = 0;
};

// Returns the previous sink; nullptr restores the stderr default.
MessageSink* setMessageSink(MessageSink* sink);
MessageSink* messageSink();

// A message box. An empty title gives the application title.
MsgResult MsgBox(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                 const QString& title = {});

}  // namespace ovik
