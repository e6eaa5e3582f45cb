// The lines the main program and vantreel-web exchange: what each side reads of a line, and
// what it refuses.
#include "web/ViewerProtocol.h"

#include <gtest/gtest.h>

namespace vantreel {
namespace {

using Kind = ViewerMessage::Kind;

// Each message goes through encodeMessage and decodeMessage and is then compared field by field,
// so a field that one side writes and the other drops or misreads shows up here.
TEST(ViewerProtocol, EveryMessageReadsBackAsItWasWritten) {
    ViewerMessage closed(Kind::Closed);
    // The negative x checks that a sign survives the comma-separated form of a place, and two
    // entries check that the places stay apart.
    closed.places = {{QStringLiteral("Form4"), QRect(-5, 20, 560, 414)},
                     {QStringLiteral("Form5"), QRect(45, 263, 944, 468)}};
    const ViewerMessage messages[] = {
        ViewerMessage(Kind::Show, QStringLiteral("Form4"),
                      QUrl(QStringLiteral("http://127.0.0.1:9/chart/?ql=504&c=&rfi=false"))),
        ViewerMessage(Kind::Show, QStringLiteral("Form5"),
                      QUrl(QStringLiteral("qrc:/sample-site/portal/events.asp?events=UP"))),
        ViewerMessage(Kind::Close),
        ViewerMessage(Kind::Shown),
        ViewerMessage(Kind::Failed, {}, {}, QStringLiteral("there is no window Form9")),
        closed,
        ViewerMessage(Kind::Quit),
    };
    for (const ViewerMessage &message : messages) {
        const QByteArray line = encodeMessage(message);
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.endsWith('\n'));
        // Together with the check above, this makes the closing newline the only one, so a reader
        // that splits at newlines gets one line per message.
        EXPECT_EQ(line.count('\n'), 1);
        const std::optional<ViewerMessage> read = decodeMessage(line);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->kind, message.kind);
        EXPECT_EQ(read->window, message.window);
        EXPECT_EQ(read->address, message.address);
        EXPECT_EQ(read->text, message.text);
        EXPECT_EQ(read->places, message.places);
    }
}

// A blank or a line break in an address or a reason cannot start another message.
TEST(ViewerProtocol, AddressesAndReasonsStayOnTheirLine) {
    const QByteArray show = encodeMessage(ViewerMessage(
        Kind::Show, QStringLiteral("Form5"), QUrl(QStringLiteral("http://h/a b?x=1\nclose"))));
    EXPECT_EQ(show.count('\n'), 1);
    EXPECT_EQ(decodeMessage(show)->address, QUrl(QStringLiteral("http://h/a b?x=1\nclose")));
    const QByteArray failed =
        encodeMessage(ViewerMessage(Kind::Failed, {}, {}, QStringLiteral("one\nquit")));
    // The line break in the reason becomes a blank and is not restored on reading. Were it kept,
    // "quit" would stand on a line of its own and read as a message.
    EXPECT_EQ(failed, "failed one quit\n");
}

// The lines lack a part, name a relative address, leave the window name empty (two blanks after
// show), or use a word that is no message. "closes" and "Shown" show that the word must match
// whole and in its case.
TEST(ViewerProtocol, LinesThatAreNoMessageAreRefused) {
    for (const QByteArray &line :
         {QByteArray(""), QByteArray("\n"), QByteArray("show\n"), QByteArray("show Form4\n"),
          QByteArray("show Form4 /relative\n"), QByteArray("show  http://h/\n"),
          QByteArray("closes\n"), QByteArray("Shown\n"), QByteArray("failed\n"),
          QByteArray("navigate Form4 http://h/\n")}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(decodeMessage(line).has_value());
    }
    // A place that is no place is left out, the others kept.
    const std::optional<ViewerMessage> closed =
        decodeMessage("closed Form4=1,2,3 Form5=10,20,30,40 Form6=a,b,c,d\n");
    ASSERT_TRUE(closed.has_value());
    // Form4 has three numbers and Form6 has letters, so Form5 alone remains.
    EXPECT_EQ(closed->places, (QMap<QString, QRect>{{"Form5", QRect(10, 20, 30, 40)}}));
}

} // namespace
} // namespace vantreel
