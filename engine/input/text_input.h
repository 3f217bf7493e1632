#pragma once
// The keyboard's text, beside the keys: typed text, the input method's
// composition, a deleted character and enter go to the one receiver that
// holds the keyboard. The platform is told when the keyboard is wanted (a
// phone shows its on-screen keyboard then) and where the edited text lies.

#include <functional>
#include <memory>
#include <string>

#include "engine/common/affine.h"

namespace engine {

struct TextEdit {
    enum class Kind {
        Typed,      // text committed, as typed or chosen in the input method
        Composing,  // the input method's text under way, replacing the last; empty when it is gone
        Backspace,  // the character before the caret deleted
        Submit,     // enter
    };
    Kind kind = Kind::Typed;
    std::string text;
};

class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    virtual void edit(const TextEdit& edit) = 0;
    // The keyboard went to another receiver or was dismissed.
    virtual void blur() = 0;
};

// A rectangle in content units, for where the input method places its window.
struct TextArea {
    float x = 0, y = 0, width = 0, height = 0;
};

class TextInput {
public:
    // The platform's side: the keyboard wanted (with the area edited) or no longer.
    std::function<void(const TextArea&)> onStart;
    std::function<void()> onStop;

    // Gives the keyboard to receiver; the one that held it is blurred first.
    void focus(const std::shared_ptr<TextReceiver>& receiver, const TextArea& area);
    // Takes the keyboard from whoever holds it, blurring them.
    void dismiss();
    // Takes the keyboard from receiver when it holds it, without blurring (it is going away).
    void release(const TextReceiver* receiver);
    bool focused(const TextReceiver* receiver) const;
    bool active() const { return static_cast<bool>(receiver_.lock()); }
    // To the receiver holding the keyboard; false when none does.
    bool deliver(const TextEdit& edit);

private:
    void stop();

    std::weak_ptr<TextReceiver> receiver_;
};

}  // namespace engine
