#pragma once

#include <QProxyStyle>

namespace vantreel {

// The desktop's own style, which the program's windows look exactly like, with one change in
// when a picture is read: the arrows of the extension buttons that menu bars and tool bars
// make with themselves (shown only when the menus do not fit) are read when first drawn. Qt
// reads them when the bar is made, and that first picture loads every image-format plugin to
// ask whether it knows the file (Qt SVG and libjpeg among them): a tenth of the start.
class ProgramStyle : public QProxyStyle {
public:
    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const override;
};

} // namespace vantreel
