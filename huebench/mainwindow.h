#pragma once
// The main window Form1: the five BODY colours with their texts, swatches and preview, the
// BODY tag, the scheme menu and the commands that open every other window.

#include "colour.h"
#include "schemestore.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace huebench {

class Desktop;
class ReadabilityWindow;
class SelectingLineEdit;
class Swatch;
enum class HintPlace;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(Desktop &desktop, SchemeStore &store, QWidget *parent = nullptr);

    // Start-up: the default scheme, centred on the screen, stored options, scheme menu.
    void load();

    void MakeHTML();
    void GetInputs();
    void RestoreMenus();
    void message(const QString &msg);

    // Commands.
    void pickColour(int kind);
    void clearColour(); // the kind in gIndex
    void Reset();
    void Default();
    void Copy();
    void addScheme();
    void chooseScheme(int number);
    void chooseUnsavedScheme(int index);
    void removeScheme();
    void openOptions();
    void openGradient();
    void openReadability();
    void openAbout();

    // Gives a kind a colour as a pick does: text, visible swatch, preview.
    void applyColour(int kind, int colour);

    // The options the preview shows: those stored, or those the store could not take.
    std::optional<SchemeStore::TextOptions> currentOptions() const;

    // What the preview shows, for the windows that follow it: the preview colour of a kind
    // (its default when unset), its colour text (empty when unset), a sample label's text and
    // font.
    int previewColour(int kind) const { return m_previewColours[size_t(kind)]; }
    QString colourText(int kind) const;
    QString sampleText(int kind) const;
    QFont sampleFont(int kind) const;

    QString statusText() const;
    int schemeUpperBound() const;
    Desktop &desktop() { return m_desktop; }

signals:
    // The colours, colour texts or sample labels of the preview changed.
    void previewChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void setPreviewColour(int kind, int colour);
    void setHint(HintPlace place, int kind);
    QAction *createSchemeItem(int number, const QString &title);
    void showSchemeColours(const std::array<std::optional<int>, kKindCount> &colours);
    void storeFailed(const QString &what, const QString &keptHow);

    Desktop &m_desktop;
    SchemeStore &m_store;

    QLineEdit *Text1 = nullptr;
    std::array<QFrame *, 2> Frame1{};
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    std::array<QPushButton *, 3> cmdCopyClear{};
    std::array<QPushButton *, kKindCount> cmdBodyTags{};
    std::array<SelectingLineEdit *, kKindCount> txtTag{};
    std::array<Swatch *, kKindCount> picColorBox{};
    Swatch *picBackground = nullptr;
    std::array<QLabel *, kKindCount> Label1{}; // 1..4
    QStatusBar *status = nullptr;
    QLabel *m_statusText = nullptr;

    QMenu *mnuSchemes = nullptr;
    QMenu *mnuPopUp = nullptr;
    std::array<QAction *, 3> mnuPop{}; // 1 Clear, 2 Cancel
    QMap<int, QAction *> mnuSchemeArray;

    // What was typed but could not be stored lasts until the program ends.
    struct UnsavedScheme
    {
        QAction *item;
        std::array<int, kKindCount> colours;
    };
    QList<UnsavedScheme> m_unsavedSchemes; // in the menu below the stored schemes
    std::optional<SchemeStore::TextOptions> m_unsavedOptions;

    std::array<int, kKindCount> m_previewColours{12632256, 0, 16711680, 12583104, 16711935};
    QPointer<ReadabilityWindow> m_readability;

    int gIndex = 0;
    QMap<QObject *, std::pair<HintPlace, int>> m_hintPlaces;
};

} // namespace huebench
