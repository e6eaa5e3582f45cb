/*
 * Puts a shell script named xdg-open into a temporary folder and that folder at the front of PATH,
 * so a lookup by name finds the script first. Script and object share only this folder: each run
 * leaves a call.* file, and waitForCalls polls for them. Objects that overlap must go in reverse
 * order, since each puts back the PATH it found.
 */
#include "tests/support/FakeLauncher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace vantreel::test {

namespace {

// Each call writes its arguments, NUL-separated, to a file of its own and
// renames it into place when complete, so a reader never sees half a call.
constexpr char script[] = "#!/bin/sh\n"
                          "dir=$(dirname \"$0\")\n"
                          "tmp=$(mktemp \"$dir/part.XXXXXX\")\n"
                          "for arg in \"$@\"; do printf '%s\\0' \"$arg\" >> \"$tmp\"; done\n"
                          "mv \"$tmp\" \"$dir/call.${tmp##*.}\"\n"
                          "exit ";

} // namespace

FakeLauncher::FakeLauncher(int exitCode) : savedPath(qgetenv("PATH")) {
    QFile launcher(folder.filePath(QStringLiteral("xdg-open")));
    if (launcher.open(QIODevice::WriteOnly))
        launcher.write(script + QByteArray::number(exitCode) + '\n');
    // Flushes the script; Linux also refuses to run a file still open for writing.
    launcher.close();
    launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + savedPath);
}

FakeLauncher::~FakeLauncher() {
    qputenv("PATH", savedPath);
}

QList<QStringList> FakeLauncher::waitForCalls(int count) const {
    const QDir dir(folder.path());
    const QDeadlineTimer deadline(10000);
    while (int(dir.entryList({QStringLiteral("call.*")}, QDir::Files).size()) < count &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QList<QStringList> calls;
    // Sorted by name, and mktemp's suffix is random, so the list need not follow the order of the
    // calls.
    for (const QString &name : dir.entryList({QStringLiteral("call.*")}, QDir::Files)) {
        QFile call(dir.filePath(name));
        if (!call.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        // Two arguments give three pieces, the last one empty; a call without arguments leaves an
        // empty file, which gives one empty piece.
        for (const QByteArray &argument : call.readAll().split('\0'))
            arguments << QString::fromUtf8(argument);
        arguments.removeLast(); // after the last terminator
        calls << arguments;
    }
    return calls;
}

} // namespace vantreel::test
