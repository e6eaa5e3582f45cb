#include "app/Forms.h"

#include "platform/ErrorReport.h"
#include "platform/ScreenFit.h"

#include <QComboBox>

namespace vantreel {

Forms::Forms(Services &services, const QString &webViewerProgram)
    : Form1(std::make_unique<TForm1>(services)), Form3(std::make_unique<TForm3>()),
      Form2(std::make_unique<TForm2>()), webViewer(std::make_unique<WebViewer>(webViewerProgram)) {
    Form1->setForms(*this);
    webViewer->setReportWindow(Form1.get());
    // Ctrl+Q in a browser window ends the program as it does in the main window.
    QObject::connect(webViewer.get(), &WebViewer::quitRequested, Form1.get(), &QWidget::close);
    // Another chart time rewrites the script from the selection as it stands;
    // what fails is reported over the script window, where the choice was made.
    QObject::connect(Form3->chartTimeBox, &QComboBox::currentIndexChanged, Form3.get(),
                     [this] { runReported([this] { Form1->Cs1Click(); }, Form3.get()); });
    for (QWidget *window : std::initializer_list<QWidget *>{Form1.get(), Form3.get(), Form2.get()})
        keepWithinScreen(window);
}

// vantreel-web and the secondary windows go before the main window, the reverse of their
// creation.
Forms::~Forms() = default;

} // namespace vantreel
