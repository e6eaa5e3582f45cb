#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vantreel::test {

// Sets the TZ variable while it lives and then puts back what was there, so
// that a test can give the program a local time zone of its own.
class TimeZoneVariable {
public:
    explicit TimeZoneVariable(const QByteArray &value)
        : saved(qgetenv("TZ")), wasSet(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", value);
    }
    ~TimeZoneVariable() {
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
    }
    TimeZoneVariable(const TimeZoneVariable &) = delete;
    TimeZoneVariable &operator=(const TimeZoneVariable &) = delete;

private:
    QByteArray saved;
    bool wasSet;
};

} // namespace vantreel::test
