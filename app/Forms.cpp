#include "app/Forms.h"

#include "platform/ErrorReport.h"
#include "platform/ScreenFit.h"

#include <QComboBox>

namespace vantreel {

Forms::Forms(Services &services)
    : Form1(std::make_unique<TForm1>(services)), Form3(std::make_unique<TForm3>()),
      Form2(std::make_unique<TForm2>()), Form4(std::make_unique<TForm4>(services)),
      Form5(std::make_unique<TForm5>(services)) {
    Form1->setForms(*this);
    // Another chart time rewrites the script from the selection as it stands;
    // what fails is reported over the script window, where the choice was made.
    QObject::connect(Form3->chartTimeBox, &QComboBox::currentIndexChanged, Form3.get(),
                     [this] { runReported([this] { Form1->Cs1Click(); }, Form3.get()); });
    for (QWidget *window : std::initializer_list<QWidget *>{Form1.get(), Form3.get(), Form2.get(),
                                                            Form4.get(), Form5.get()})
        keepWithinScreen(window);
}

// The secondary windows go before the main window, the reverse of their creation.
Forms::~Forms() = default;

} // namespace vantreel
