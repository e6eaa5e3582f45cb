#pragma once

#include <QLabel>

namespace vantreel {

// A label that keeps its text on one line where the layout has room for it
// and breaks it onto more lines, down to its minimum width, where it has not
// (a narrow screen at a high scale factor).
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString &text, QWidget *parent = nullptr);

    // The text whose one-line width the label asks for, for a label whose text
    // changes (a clock); empty: its own text.
    void setWidestText(const QString &text);

    // One line of the widest text; QLabel's own hint for wrapped text would
    // break it even where there is room.
    [[nodiscard]] QSize sizeHint() const override;

private:
    QString widestText;
};

} // namespace vantreel
