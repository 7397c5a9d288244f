#pragma once
// The main window Form1: the five BODY colours with their texts, swatches and preview, the
// BODY tag, the scheme menu and the commands that open every other window.

#include "colour.h"
#include "scheme.h"
#include "schemestore.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>

class QAction;
class QFrame;
class QGridLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QStatusBar;

namespace huebench {

class Desktop;
class ReadabilityWindow;
class SampleLabel;
class SchemeMenu;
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

    // Shows a scheme: texts, swatches (a swatch keeps its colour while its kind is unset),
    // preview and BODY tag.
    void show(const Scheme &scheme);
    using QMainWindow::show;
    const Scheme &scheme() const { return m_scheme; }

    void MakeHTML();
    void GetInputs();
    void RestoreMenus();
    void message(const QString &msg);

    // Commands.
    void pickColour(int kind);
    // What a pick does once the colour is chosen: swatch, colour text, preview and BODY tag.
    void applyColour(int kind, int colour);
    void clearColour(); // the kind in gIndex
    // Takes a pixel from the screen into the kind, as a pick from the colour dialog would.
    void pickFromScreen(int kind);
    // The kind Pick from Screen's key works on: the row that has the focus, else the kind
    // last picked or cleared.
    int editedKind() const;
    void Reset();
    void Default();
    void Copy();
    void addScheme();
    void removeScheme();
    void openOptions();
    // Underlines the Link and Visited samples, as ticking U for both rows in the Options and OK
    // would.
    void underlineLinks();
    void openGradient();
    void openReadability();
    // The scheme taken out as CSS custom properties or as a palette, to the clipboard or a file.
    enum class ExportFormat { CssProperties, Palette };
    void copyExport(ExportFormat format);
    void saveExport(ExportFormat format);
    // The name of the scheme shown: the one last chosen, added or "Default"; empty after Reset.
    void setSchemeName(const QString &name) { m_schemeName = name; }
    QString schemeName() const { return m_schemeName; }
    void openAbout();

    // The options the preview shows: those stored, or those the store could not take.
    std::optional<SchemeStore::TextOptions> currentOptions() const;
    // A sample label's text and font, for the windows that follow the preview.
    QString sampleText(int kind) const;
    QFont sampleFont(int kind) const;

    QString statusText() const;
    // The preview area in screen coordinates, for windows that repeat it.
    QRect previewGeometry() const;
    Desktop &desktop() { return m_desktop; }

signals:
    // The scheme or the sample labels of the preview changed.
    void previewChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildBodyTagBox(QWidget *central);
    QLayout *buildMethodRow(QWidget *central);
    QWidget *buildKinds(QWidget *central);
    void buildKindRow(QGridLayout &grid, int kind);
    QWidget *buildPreview(QWidget *central);
    void buildStatusBar();
    void buildMenus();
    void setPreviewColour(int kind, int colour);
    // Caps the sample labels so that the window is no wider than the screen it is on, and
    // moves it back inside the screen's free area where it reaches out of it.
    void fitToScreen();
    void setHint(HintPlace place, int kind);

    Desktop &m_desktop;
    SchemeStore &m_store;
    Scheme m_scheme;
    std::array<int, kKindCount> m_swatchColours{}; // as the swatches show them, set or not

    QLineEdit *Text1 = nullptr;
    std::array<QFrame *, 2> Frame1{};
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    std::array<QPushButton *, 3> cmdCopyClear{};
    std::array<QPushButton *, kKindCount> cmdBodyTags{};
    std::array<SelectingLineEdit *, kKindCount> txtTag{};
    std::array<QToolButton *, kKindCount> cmdPickScreen{};
    std::array<Swatch *, kKindCount> picColorBox{};
    Swatch *picBackground = nullptr;
    std::array<SampleLabel *, kKindCount> Label1{}; // 1..4
    QStatusBar *status = nullptr;
    QLabel *m_statusText = nullptr;

    QMenu *mnuPopUp = nullptr;
    std::array<QAction *, 3> mnuPop{}; // 1 Clear, 2 Cancel
    SchemeMenu *m_schemeMenu = nullptr;

    std::optional<SchemeStore::TextOptions> m_unsavedOptions; // kept for the run
    QPointer<ReadabilityWindow> m_readability;
    QString m_schemeName;

    int gIndex = 0; // the colour kind whose button the pop-up menu was opened on
    int m_lastKind = 0; // the kind last picked or cleared
    QMap<QObject *, std::pair<HintPlace, int>> m_hintPlaces;
};

} // namespace huebench
