#pragma once
// The Remove Scheme dialog Form6: lists the visible schemes and reports the one chosen.

#include <QDialog>
#include <QList>

#include <array>

class QListWidget;
class QPushButton;

namespace huebench {

class RemoveSchemeDialog : public QDialog
{
    Q_OBJECT
public:
    struct Entry
    {
        int number;
        QString caption;
    };
    RemoveSchemeDialog(const QList<Entry> &entries, QWidget *mainWindow);

    // The number of the scheme whose entry was chosen, 0 if none.
    int chosenScheme() const { return m_chosen; }

private:
    void removeChosen();

    QListWidget *remove = nullptr;
    std::array<QPushButton *, 2> Command1{};
    int m_chosen = 0;
};

} // namespace huebench
