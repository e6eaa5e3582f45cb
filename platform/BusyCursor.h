#pragma once

namespace vantreel {

// Shows the wait cursor for as long as it lives, so every way out of a command
// (errors included) puts the normal cursor back before an error is reported.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace vantreel
