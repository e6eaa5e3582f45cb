#pragma once

#include "feed/Opml.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace vantreel {

class SettingsFile;

// The user's feeds ("Feeds…" in the "News" menu): name and address of each, with Add,
// Edit, Remove, Up and Down, OPML import and export, how often the shown feed is fetched
// again, and the watched words. Every change is written to the settings file at once and
// announced by feedsChanged or settingsChanged; what cannot be done is said in message.
class FeedsDialog : public QDialog {
    Q_OBJECT
public:
    // Downloads and reads the feed at an address and gives its title; throws Error with
    // the reason when it is no feed or cannot be fetched.
    using FeedCheck = std::function<QString(const QString &address)>;

    // builtIn: the URL box's own entries, which are never listed, added or exported.
    FeedsDialog(SettingsFile &file, QStringList builtIn, FeedCheck check,
                QWidget *parent = nullptr);

    QTreeWidget *feedList; // columns: name, address
    QLineEdit *nameEdit;
    QLineEdit *addressEdit;
    QPushButton *addButton;
    QPushButton *editButton;
    QPushButton *removeButton;
    QPushButton *upButton;
    QPushButton *downButton;
    QPushButton *importButton;
    QPushButton *exportButton;
    QSpinBox *refreshMinutes;
    // The watched words and phrases, one per row, and whether new headlines with one are
    // announced on the desktop.
    QListWidget *wordList;
    QLineEdit *wordEdit;
    QPushButton *addWordButton;
    QPushButton *removeWordButton;
    QCheckBox *notifyBox;
    QLabel *message;

    // The commands behind the buttons; the two with a file take it as chosen.
    // Add and Edit take the name and address boxes; an empty name becomes the feed's title.
    void addFeed();
    void editFeed();
    void removeFeed();
    void moveFeed(int step);
    void importFrom(const QString &path);
    void exportTo(const QString &path);
    // The word box's text joins the watched words; the selected word leaves them.
    void addWord();
    void removeWord();
    // Lists the feeds as the settings file now holds them.
    void reload();

    [[nodiscard]] const std::vector<FeedSubscription> &feeds() const { return list; }

signals:
    void feedsChanged();

private:
    void fillList(int selected);
    void saveWords();
    void showSelected();
    void save(int selected);
    // The feed the boxes describe, checked; false with the reason in message otherwise.
    [[nodiscard]] bool feedFromBoxes(FeedSubscription &feed, int replacing);
    [[nodiscard]] bool isListed(const QString &address, int except = -1) const;

    SettingsFile &settings;
    QStringList builtInAddresses;
    FeedCheck checkFeed;
    std::vector<FeedSubscription> list;
};

} // namespace vantreel
