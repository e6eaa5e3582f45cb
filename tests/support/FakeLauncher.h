#pragma once

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

namespace vantreel::test {

// An xdg-open of the test's own, first on the PATH while the object lives: it
// starts no browser, records the arguments of every call in a file of its
// own folder and ends with the exit code given (xdg-open's 3 and 4 say that
// no program could open the link).
class FakeLauncher {
public:
    explicit FakeLauncher(int exitCode = 0);
    ~FakeLauncher();
    FakeLauncher(const FakeLauncher &) = delete;
    FakeLauncher &operator=(const FakeLauncher &) = delete;

    // Waits (a few seconds at most, the launcher runs detached) until count
    // calls have been recorded, then gives the arguments of every recorded call.
    [[nodiscard]] QList<QStringList> waitForCalls(int count) const;

private:
    QTemporaryDir folder;
    QByteArray savedPath;
};

} // namespace vantreel::test
