#pragma once

#include <QWidget>

namespace vantreel {

// The "Chart" window: one embedded browser for the chart and rate pages.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

} // namespace vantreel
