#pragma once

#include <functional>
#include <utility>

namespace vantreel {

// A control that is costly to build and seldom needed, made by its factory the first time it
// is used rather than with its window. It reads as a pointer to the control; once made, the
// control belongs to the Qt parent the factory gave it and this holder only refers to it.
template <typename Control> class LazyControl {
public:
    explicit LazyControl(std::function<Control *()> make) : factory(std::move(make)) {}
    LazyControl(const LazyControl &) = delete;
    LazyControl &operator=(const LazyControl &) = delete;

    [[nodiscard]] Control *get() {
        if (control == nullptr)
            control = factory();
        return control;
    }
    Control *operator->() { return get(); }
    // Implicit, so that the holder stands wherever the control's pointer would.
    operator Control *() { return get(); }

private:
    std::function<Control *()> factory;
    Control *control = nullptr;
};

} // namespace vantreel
