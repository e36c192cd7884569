#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace tc {

class Text;

// A caption that types its label letter by letter with the message-box sound, and offers the
// next button once typing has begun.
class caption : public Component {
public:
    TC_COMPONENT(caption)
    TC_FIELD(Ref<Object>, next);
    TC_FIELD(Ref<Text>, txt);  // the label on this object, taken at start
    TC_FIELD(std::string, Quote);    // the full caption, taken from the label at start

    void start() override;

private:
    Sequence typing();
};

}  // namespace tc
