#include "platform/ErrorReport.h"

#include "common/Errors.h"
#include "platform/BusyCursor.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace vantreel {
namespace {

// A command shaped like the program's: busy while it works, then it fails.
class FailingCommand : public QObject {
public:
    void run() {
        // The throw destroys busy while the stack unwinds, before a handler outside run() gets the
        // exception, so the cursor can already be back when the report is made.
        BusyCursor busy;
        throw Error("Chyba připojení!!");
    }
};

TEST(ErrorReport, ShowsWhatAHandlerLetsThroughWithTheCursorRestored) {
    Services services{Settings{}};
    struct Report {
        QString message;
        bool cursorWasBusy;
    };
    std::vector<Report> reports;
    services.setErrorSink([&](const ReportedError &error) {
        reports.push_back({error.message, QApplication::overrideCursor() != nullptr});
    });

    FailingCommand command;
    QAction action;
    QObject::connect(&action, &QAction::triggered, &command,
                     reported(services, &command, &FailingCommand::run));
    action.trigger();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, QStringLiteral("Chyba připojení!!"));
    EXPECT_FALSE(reports[0].cursorWasBusy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ErrorReport, AnyExceptionIsStoppedBeforeTheEventLoop) {
    Services services{Settings{}};
    std::vector<ReportedError> errors;
    services.setErrorSink([&](const ReportedError &error) { errors.push_back(error); });
    runReported(services,
                [] { throw Error("Chyba připojení!!", "HTTP 404 Not Found\nhttp://a.example/"); });
    runReported(services, [] { throw std::runtime_error("Cannot create file /x/data.txt"); });
    runReported(services, [] { throw 42; });

    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].message, QStringLiteral("Chyba připojení!!"));
    EXPECT_EQ(errors[0].details, QStringLiteral("HTTP 404 Not Found\nhttp://a.example/"));
    EXPECT_EQ(errors[1].message, QStringLiteral("Cannot create file /x/data.txt"));
    EXPECT_TRUE(errors[1].details.isEmpty());
    EXPECT_FALSE(errors[2].message.isEmpty());
}

// Each services object has a report of its own: a command run over one never reaches the
// sink of another alive beside it.
TEST(ErrorReport, GoesToTheServicesTheCommandRunsWith) {
    Services first{Settings{}};
    Services second{Settings{}};
    QStringList firstErrors;
    QStringList secondErrors;
    first.setErrorSink([&](const QString &message) { firstErrors << message; });
    second.setErrorSink([&](const QString &message) { secondErrors << message; });

    FailingCommand command;
    QAction action;
    QObject::connect(&action, &QAction::triggered, &command,
                     reported(second, &command, &FailingCommand::run));
    action.trigger();
    runReported(first, [] { throw Error("Soubor chybně uložen!"); });

    EXPECT_EQ(firstErrors, QStringList{"Soubor chybně uložen!"});
    EXPECT_EQ(secondErrors, QStringList{"Chyba připojení!!"});
}

// What the message box showed, taken from it while it was open.
struct ShownBox {
    QString text;
    QString informativeText;
    QWidget *parent;
};

// Runs action and closes the message box it opens, returning what the box showed; nothing
// when no box opened.
std::optional<ShownBox> boxShownBy(const std::function<void()> &action) {
    std::optional<ShownBox> shown;
    QTimer poll;
    // A modal box blocks action() in an event loop of its own, so only a timer started beforehand
    // can reach it. It ticks every 10 ms: a tick with no box up finds null and does nothing, and
    // if several boxes open in turn each is closed and the last one is returned.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = ShownBox{box->text(), box->informativeText(), box->parentWidget()};
            box->done(QMessageBox::Ok);
        }
    });
    poll.start(10);
    action();
    return shown;
}

TEST(ErrorReport, BoxShowsTheMessageWithItsDetailsAsInformativeText) {
    Services services{Settings{}};
    const std::optional<ShownBox> shown = boxShownBy([&] {
        runReported(services, [] {
            throw Error("Chyba připojení!!", "Connection refused\nhttp://a.example/");
        });
    });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->text, QStringLiteral("Chyba připojení!!"));
    EXPECT_EQ(shown->informativeText, QStringLiteral("Connection refused\nhttp://a.example/"));
}

// The box stacks over its parent, which the window manager raises with it: a command of one
// window must not bring up another.
class ReportWindow : public testing::Test {
protected:
    QTemporaryDir folder;
    test::ProgramWindows program{
        test::settingsFor(QStringLiteral("http://127.0.0.1:9"), folder.path())};
    Forms &forms = program.forms;
};

TEST_F(ReportWindow, EachCommandReportsOverItsOwnWindow) {
    forms.Form1->Ec1->trigger();                        // nothing listens at the calendar's address
    ASSERT_TRUE(QDir(folder.path()).mkdir("data.txt")); // the script cannot save its texts
    forms.Form3->chartTimeBox->setCurrentIndex(1);

    EXPECT_EQ(program.errors.windows,
              (QList<QPointer<QWidget>>{forms.Form1.get(), forms.Form3.get()}));
}

} // namespace
} // namespace vantreel
