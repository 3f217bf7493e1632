#pragma once
// Modal alerts, drawn by the engine so they look and behave the same in the
// window and headless: a title, a message and a row of buttons. While one is
// open nothing beneath it takes touches.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Group;
class Runtime;

class Alerts {
public:
    // Called with the pressed button's number, counted from 1.
    using Callback = std::function<void(int)>;

    explicit Alerts(Runtime& rt) : rt_(rt) {}

    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Callback callback);
    bool open() const { return !stack_.empty(); }
    // Presses button n (from 1) of the topmost alert; false when there is none.
    bool press(int n);

private:
    struct Open {
        std::shared_ptr<Group> view;
        size_t buttons;
        Callback callback;
    };
    std::shared_ptr<Group> build(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons);

    Runtime& rt_;
    std::vector<Open> stack_;
};

}  // namespace engine
