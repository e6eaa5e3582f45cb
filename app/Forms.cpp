#include "app/Forms.h"

#include "platform/ErrorReport.h"

#include <QComboBox>

namespace vantreel {

Forms::Forms(const Settings &settings)
    : Form1(std::make_unique<TForm1>(settings, *this)), Form3(std::make_unique<TForm3>()),
      Form2(std::make_unique<TForm2>()), Form4(std::make_unique<TForm4>()),
      Form5(std::make_unique<TForm5>()) {
    // Another chart time rewrites the script from the selection as it stands.
    QObject::connect(Form3->chartTimeBox, &QComboBox::currentIndexChanged, Form1.get(),
                     reported(Form1.get(), &TForm1::Cs1Click));
}

// The secondary windows go before the main window, the reverse of their creation.
Forms::~Forms() = default;

} // namespace vantreel
