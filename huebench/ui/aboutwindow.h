#pragma once
// The About window Form5: the product name and tips for using the tool.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace huebench {

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *mainWindow);

private:
    QLabel *lblName = nullptr;
    QPlainTextEdit *txtTips = nullptr;
};

} // namespace huebench
