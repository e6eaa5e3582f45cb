#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace vantreel {

// The script output window: the generated script, selected, ready to copy.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
};

} // namespace vantreel
