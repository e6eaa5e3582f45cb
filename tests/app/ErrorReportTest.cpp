#include "platform/ErrorReport.h"

#include "common/Errors.h"
#include "platform/BusyCursor.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

namespace vantreel {
namespace {

// A command shaped like the program's: busy while it works, then it fails.
class FailingCommand : public QObject {
public:
    void run() {
        BusyCursor busy;
        throw Error("Chyba připojení!!");
    }
};

TEST(ErrorReport, ShowsWhatAHandlerLetsThroughWithTheCursorRestored) {
    struct Report {
        QString message;
        bool cursorWasBusy;
    };
    std::vector<Report> reports;
    setErrorSink([&](const QString &message) {
        reports.push_back({message, QApplication::overrideCursor() != nullptr});
    });

    FailingCommand command;
    QAction action;
    QObject::connect(&action, &QAction::triggered, &command,
                     reported(&command, &FailingCommand::run));
    action.trigger();
    setErrorSink({});

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, QStringLiteral("Chyba připojení!!"));
    EXPECT_FALSE(reports[0].cursorWasBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ErrorReport, AnyExceptionIsStoppedBeforeTheEventLoop) {
    std::vector<QString> messages;
    setErrorSink([&](const QString &message) { messages.push_back(message); });
    runReported([] { throw std::runtime_error("Cannot create file /x/data.txt"); });
    runReported([] { throw 42; });
    setErrorSink({});

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], QStringLiteral("Cannot create file /x/data.txt"));
    EXPECT_FALSE(messages[1].isEmpty());
}

} // namespace
} // namespace vantreel
