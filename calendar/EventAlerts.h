#pragma once

#include "calendar/EventList.h"

#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantreel {

// What the user chose for alerts.
struct AlertOptions {
    bool enabled = true;
    std::chrono::minutes lead{15}; // 5, 15, 30 or 60
    bool medium = false;           // Medium events warn besides High ones

    friend bool operator==(const AlertOptions &, const AlertOptions &) = default;
};

// The lead times the Alerts menu offers.
inline constexpr std::array<int, 4> alertLeadMinutes{5, 15, 30, 60};

// What identifies an event's alert across refreshes and restarts: its currency, its title
// and its instant. An event whose time moves has a new key, so it warns again.
[[nodiscard]] std::string alertKey(const ImportedEvent &event);

// The keys of alerts for events less than eight days past, so the remembered ones do not
// grow without end.
[[nodiscard]] std::set<std::string> withoutPastAlerts(const std::set<std::string> &given,
                                                      std::chrono::sys_seconds now);

// An alert to give now.
struct DueAlert {
    const ImportedEvent *event = nullptr;
    std::chrono::seconds remaining{0}; // until the event starts
    // Its moment passed while no check ran (the machine slept): it comes late.
    bool late = false;
};

// Decides, at each check, which events warn. An event warns once its instant minus the
// lead time has come and before the event starts, unless its key is among those already
// given. An event that is already within the lead time when it first shows (an import)
// warns at once. When the moment to warn fell between two checks far apart (the machine
// slept), the alert comes at the next check marked late; an event that started meanwhile
// is dropped. The caller records the keys of what it gave.
class AlertSchedule {
public:
    // A check later than this after the moment to warn means that no check ran then.
    static constexpr std::chrono::seconds lateAfter{120};

    [[nodiscard]] std::vector<DueAlert> check(const std::vector<const ImportedEvent *> &events,
                                              const AlertOptions &options,
                                              std::chrono::sys_seconds now,
                                              const std::set<std::string> &given);

private:
    std::optional<std::chrono::sys_seconds> lastCheck;
};

} // namespace vantreel
