#pragma once

#include "Messages.h"

namespace ovik {

// Shows the message boxes of the layers below the windows as real boxes.
class WidgetMessageSink : public MessageSink {
public:
    MsgResult messageBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) override;
};

}  // namespace ovik
