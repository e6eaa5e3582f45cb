#include "app/Forms.h"

#include "platform/ErrorReport.h"
#include "platform/ScreenFit.h"

#include <QComboBox>

namespace vantreel {

Forms::Forms(const Settings &settings)
    : Form1(std::make_unique<TForm1>(settings, *this)), Form3(std::make_unique<TForm3>()),
      Form2(std::make_unique<TForm2>()), Form4(std::make_unique<TForm4>()),
      Form5(std::make_unique<TForm5>()) {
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
