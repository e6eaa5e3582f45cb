#include "app/Forms.h"

#include "platform/ErrorReport.h"
#include "platform/ScreenFit.h"
#include "platform/Services.h"
#include "platform/SettingsFile.h"
#include "web/ViewerProtocol.h"

#include <QComboBox>
#include <array>

namespace vantreel {

namespace {

// The windows' places, in the order of windows(); vantreel-web reads those of its own.
constexpr std::array<RectSetting, 3> windowPlaces{{
    {"Windows/Form1"},
    {"Windows/Form2"},
    {"Windows/Form3"},
}};
constexpr std::array<BoolSetting, 5> windowsMaximized{{
    {"Windows/Form1Maximized", false},
    {"Windows/Form2Maximized", false},
    {"Windows/Form3Maximized", false},
    {"Windows/Form4Maximized", false},
    {"Windows/Form5Maximized", false},
}};
// The places of the windows in windows().
constexpr qsizetype mainWindowIndex = 0;
constexpr qsizetype panelIndex = 1;
constexpr qsizetype scriptWindowIndex = 2;
constexpr TextSetting pairText{"State/pair"};
// The chart time's source label, which does not change with the program's language.
constexpr TextSetting chartTimeLabel{"State/chartTime"};
constexpr TextSetting urlText{"State/url"};

} // namespace

Forms::Forms(Services &shared, const QString &webViewerProgram)
    : Form1(std::make_unique<TForm1>(shared)), Form3([this] { return makeScriptWindow(); }),
      Form2([this] { return makePanel(); }),
      webViewer(std::make_unique<WebViewer>(shared, webViewerProgram)), services(shared) {
    Form1->setForms(*this);
    webViewer->setReportWindow(Form1.get());
    // Ctrl+Q in a browser window ends the program as it does in the main window.
    QObject::connect(webViewer.get(), &WebViewer::quitRequested, Form1.get(), &QWidget::close);
    restoreState();
    keepWithinScreen(Form1.get());
}

std::unique_ptr<TForm3> Forms::makeScriptWindow() {
    auto window = std::make_unique<TForm3>();
    restorePlace(*window, scriptWindowIndex);
    // Before the chart time's connection: the choice read back writes no script.
    const QList<ChartTimeChoice> choices = chartTimeChoices();
    const QString chartTime = services.settingsFile().value(chartTimeLabel);
    for (qsizetype i = 0; i < choices.size(); ++i)
        if (choices[i].label == chartTime)
            window->chartTimeBox->setCurrentIndex(static_cast<int>(i));
    // Another chart time rewrites the script from the selection as it stands;
    // what fails is reported over the script window, where the choice was made.
    TForm3 *shown = window.get();
    QObject::connect(window->chartTimeBox, &QComboBox::currentIndexChanged, shown, [this, shown] {
        runReported(
            services, [this] { Form1->Cs1Click(); }, shown);
    });
    keepWithinScreen(shown);
    return window;
}

std::unique_ptr<TForm2> Forms::makePanel() {
    auto panel = std::make_unique<TForm2>();
    restorePlace(*panel, panelIndex);
    Form1->takePanel(*panel);
    keepWithinScreen(panel.get());
    return panel;
}

QList<QWidget *> Forms::windows() const {
    return {Form1.get(), Form2.made(), Form3.made()};
}

void Forms::restorePlace(QWidget &window, qsizetype index) const {
    const SettingsFile &file = services.settingsFile();
    placeAsRemembered(window, file.value(windowPlaces.at(index)));
    if (file.value(windowsMaximized.at(index)))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

// The other windows take theirs when they are made.
void Forms::restoreState() {
    restorePlace(*Form1, mainWindowIndex);

    const SettingsFile &file = services.settingsFile();
    // A pair no longer offered comes back as typed text, as the user may type one.
    if (const QString pair = file.value(pairText); !pair.isEmpty())
        Form1->ComboBox3->setCurrentText(pair);
    if (const QString url = file.value(urlText); !url.isEmpty())
        Form1->ComboBox1->setCurrentText(url);
}

void Forms::rememberState() {
    SettingsFile &file = services.settingsFile();
    // A window this run never made keeps the place, state and choice of the last run.
    const QList<QWidget *> all = windows();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] == nullptr)
            continue;
        file.remember(windowPlaces.at(i), rememberedPlace(*all[i]));
        file.remember(windowsMaximized.at(i), all[i]->isMaximized());
    }
    // The browser windows' places as vantreel-web, ending now, gives them; without a word from
    // it the last ones stay.
    const QMap<QString, QRect> browserPlaces = webViewer->close();
    for (const BrowserWindowPlace &place : browserWindowPlaces)
        if (const auto found = browserPlaces.find(QString::fromLatin1(place.window));
            found != browserPlaces.end())
            file.remember(place.place, *found);
    file.remember(pairText, Form1->ComboBox3->currentText());
    if (const TForm3 *script = Form3.made())
        file.remember(chartTimeLabel, script->chartTimeChoice().label);
    file.remember(urlText, Form1->ComboBox1->currentText());
}

// vantreel-web and the secondary windows go before the main window.
Forms::~Forms() = default;

} // namespace vantreel
