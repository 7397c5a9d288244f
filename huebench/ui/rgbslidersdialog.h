#pragma once
// The RGB Sliders dialog Form2: red, green and blue from 0 to 255 by scroll bars or typed
// numbers, with swatches and the colour text.

#include <QDialog>

#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace huebench {

class MainWindow;
class SelectingLineEdit;
class Swatch;

class RgbSlidersDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RgbSlidersDialog(MainWindow *mainWindow);

    int what = 0;        // the colour kind being edited
    QString theHex;      // the colour text taken on OK

    int compositeColour() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSliders(QGridLayout &grid);
    void buildComponentTexts(QGridLayout &grid);
    void buildComposite(QGridLayout &grid);
    void scrollChanged(int i, int value);
    void scrollMoved(int i, int position);
    void textChanged(int i);
    void resetText(int i);
    int textComponent(int i) const;
    void showComponent(int i, int value);
    void showComposite();
    void showHex();
    void ok();

    MainWindow *m_main;
    std::array<QScrollBar *, 3> HScroll1{}; // red, green, blue
    std::array<SelectingLineEdit *, 4> txtRGB{}; // 0-2 red, green, blue; 3 the hex value
    std::array<Swatch *, 4> Picture1{}; // 0-2 each component alone; 3 the composite colour
    std::array<QLabel *, 5> Label1{}; // 0-2 red, green, blue; 3 composite; 4 hex value
    std::array<QPushButton *, 2> Command1{}; // 0 OK, 1 Cancel
};

} // namespace huebench
