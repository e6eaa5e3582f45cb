#pragma once

#include <QLabel>

namespace vantreel {

// A one-line label that, where it has less room than its text needs, shortens one part of
// the text in the middle ("Fed Chair…Speaks") and keeps the rest whole: a countdown stays
// readable while the title before it gives way. The whole text is its tooltip.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    // The whole text (text() keeps it), and the part of it (its last occurrence) that may
    // be shortened; an empty part: none may.
    void setText(const QString &text, const QString &elidablePart = {});
    // The text as drawn at the label's width.
    [[nodiscard]] QString shownText() const;

    // The whole text on one line.
    [[nodiscard]] QSize sizeHint() const override;
    // The text with its part shortened to an ellipsis.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int widthFor(const QString &text) const;

    QString part;
};

} // namespace vantreel
