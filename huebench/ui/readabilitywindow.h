#pragma once
// The Readability window Form7: how readable the main window's colours are, following them
// while both are open. Contrast with the background and the WCAG marks for each text kind,
// the preview as seen with colour-vision deficiencies, and the colours as CSS rules.

#include "colour.h"

#include <QWidget>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace huebench {

class Desktop;
class MainWindow;
class NearestColoursBox;
class VisionBox;

class ReadabilityWindow : public QWidget
{
    Q_OBJECT
public:
    ReadabilityWindow(MainWindow &mainWindow, Desktop &desktop);

    // Shows the main window's colours, sample texts and styles as they are now.
    void refresh();
    void copyCss();
    // Beside the main window where there is room, else over its preview; always on screen.
    void place();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildContrast();
    QWidget *buildCss();
    void layOut(QWidget *contrast, QWidget *css);
    void addShortcuts();

    MainWindow &m_main;
    Desktop &m_desktop;
    QString m_css;
    QScrollArea *m_scroll = nullptr;
    bool m_placed = false;

    QLabel *lblVerdict = nullptr;
    QLabel *lblBackground = nullptr;
    std::array<QLabel *, kKindCount> lblKind{};
    std::array<QLabel *, kKindCount> lblRatio{}; // 1..4, like the sample labels
    std::array<QLabel *, kKindCount> lblAA{};
    std::array<QLabel *, kKindCount> lblAAA{};
    std::array<QLabel *, kKindCount> lblAALarge{};
    std::array<QLabel *, kKindCount> lblAAALarge{};
    std::array<QLabel *, kKindCount> lblTextRatio{}; // 2 link, 3 visited: against the text
    std::array<QLabel *, kKindCount> lblTextMark{};
    NearestColoursBox *m_nearest = nullptr;
    VisionBox *m_vision = nullptr;
    QPlainTextEdit *txtCSS = nullptr;
    QPushButton *cmdCopyCSS = nullptr;
};

} // namespace huebench
