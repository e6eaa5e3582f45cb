/*
 * Puts off loading the two tool bar extension icons until one is drawn or measured.
 * ProgramStyle::standardIcon wraps a request for either in a DeferredIconEngine and hands other
 * kinds straight to QProxyStyle. The engine keeps the request's arguments, and its drawing and
 * measuring methods go through icon(), which asks the base style once and then reuses the answer.
 */
#include "platform/ProgramStyle.h"

#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <memory>

namespace vantreel {

namespace {

// Stands for the base style's icon and asks the style for it when it is first needed.
class DeferredIconEngine : public QIconEngine {
public:
    // The option is copied, since the caller's may be gone by the first draw; only its
    // QStyleOption part is kept.
    DeferredIconEngine(QStyle *base, QStyle::StandardPixmap kind, const QStyleOption *given,
                       const QWidget *asker)
        : style(base), standardIcon(kind), widget(asker),
          option(given == nullptr ? nullptr : std::make_shared<QStyleOption>(*given)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(
            rect, icon().pixmap(rect.size(), painter->device()->devicePixelRatio(), mode, state));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // size counts device pixels but QIcon::pixmap takes logical ones: 32x32 at scale 2 becomes
        // 16x16 at ratio 2.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    [[nodiscard]] QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon &icon() {
        if (!read) {
            // Set before asking, so that a null answer is final too; with the style gone, the icon
            // stays null.
            read = true;
            if (style != nullptr)
                real = style->standardIcon(standardIcon, option.get(), widget.data());
        }
        return real;
    }

    QPointer<QStyle> style;
    QStyle::StandardPixmap standardIcon;
    QPointer<const QWidget> widget;
    std::shared_ptr<const QStyleOption> option;
    bool read = false;
    QIcon real;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const {
    // The engine gets baseStyle(), not this style, which would answer with another deferred icon
    // without end.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, option, widget));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace vantreel
