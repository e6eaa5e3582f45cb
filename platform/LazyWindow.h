#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vantreel {

// A window that is costly to build and may never be opened in a run, made by its factory the
// first time it is used rather than at start, then kept to the end. It reads as a pointer to
// the window and owns it; being made does not count as a change, so a const holder makes it
// too.
template <typename Window> class LazyWindow {
public:
    explicit LazyWindow(std::function<std::unique_ptr<Window>()> make) : factory(std::move(make)) {}
    LazyWindow(const LazyWindow &) = delete;
    LazyWindow &operator=(const LazyWindow &) = delete;

    [[nodiscard]] Window *get() const {
        if (!window)
            window = factory();
        return window.get();
    }
    Window *operator->() const { return get(); }
    Window &operator*() const { return *get(); }

    // The window if it has been made, without making it.
    [[nodiscard]] Window *made() const { return window.get(); }

private:
    std::function<std::unique_ptr<Window>()> factory;
    mutable std::unique_ptr<Window> window;
};

} // namespace vantreel
