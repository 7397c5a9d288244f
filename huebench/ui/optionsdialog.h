#pragma once
// The Options dialog Form3: the texts and styles of the four sample labels of the preview.

#include "schemestore.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace huebench {

class SelectingLineEdit;

class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows the given options; OK stores the fields.
    OptionsDialog(SchemeStore &store, const SchemeStore::TextOptions &shown, QWidget *mainWindow);

    // The fields as stored, or the initial values when nothing is stored.
    void showOptions(const SchemeStore::TextOptions &options);
    SchemeStore::TextOptions fieldOptions() const;
    // Whether OK stored the fields.
    bool stored() const { return m_stored; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildStyleTable();
    void ok();

    SchemeStore &m_store;
    QWidget *m_main;
    bool m_stored = false;
    QFrame *Frame1 = nullptr;
    std::array<SelectingLineEdit *, 4> Text1{};
    std::array<QCheckBox *, 3> chkText{};
    std::array<QCheckBox *, 3> chkLink{};
    std::array<QCheckBox *, 3> chkVisited{};
    std::array<QCheckBox *, 3> chkActive{};
    std::array<QPushButton *, 2> Command1{};
};

} // namespace huebench
