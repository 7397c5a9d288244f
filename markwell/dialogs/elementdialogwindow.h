#pragma once
// What the twelve element dialogs share: a window of its own above the editor, the OK and
// Cancel buttons under a thin line, writing only into an open document, and the builders
// of the controls they use.

#include <QDialog>

#include <functional>

class Editor;
class QCheckBox;
class QColor;
class QComboBox;
class QFormLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ElementDialogWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Border { Fixed, Resizable };

    ElementDialogWindow(Editor &editor, const QString &objectName, const QString &caption,
                        Border border = Border::Fixed);

    QPushButton *okButton() const { return m_cmdOK; }
    QPushButton *cancelButton() const { return m_cmbCancel; }

protected:
    // Lays out `body` above a thin line (named `lineName`) and the OK and Cancel buttons.
    void setBody(QLayout *body, const QString &lineName = QStringLiteral("Frame1"));
    // Composes the dialog's text and writes it into the active document.
    virtual void write() = 0;
    // Whether the dialog stays open after OK.
    virtual bool staysOpen() const { return false; }

    Editor &editor() const { return m_editor; }
    // The active document's selected text, or an empty text when no document is open.
    QString documentSelection() const;

    // Builders. An editable combo box keeps exactly what the user types: no completion,
    // no case fixing, nothing added to its list, and its `activated` means a pick from
    // the list, never a typed text that happens to equal an entry.
    QComboBox *editableCombo(const QString &objectName, const QStringList &items, const QString &text);
    // A text box that holds any length of text unless `maxLength` is given.
    QLineEdit *lineEdit(const QString &objectName, int maxLength = 0);
    QLabel *label(const QString &objectName, const QString &text, QWidget *buddy = nullptr);
    QFrame *frameLine(const QString &objectName);
    QGroupBox *frame(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    // `parent` also makes the group within which option buttons exclude each other.
    QRadioButton *optionButton(const QString &objectName, const QString &caption, QWidget *parent);
    QCheckBox *checkBox(const QString &objectName, const QString &caption, QWidget *parent = nullptr);
    QPushButton *commandButton(const QString &objectName, const QString &caption);
    // A field with its caption in front: a label (named `labelName`) whose buddy it is.
    void addField(QFormLayout *form, const QString &labelName, const QString &caption, QWidget *field);
    // The same in a grid: the label at (row, column), the field beside it over `span` columns.
    void addField(QGridLayout *grid, const QString &labelName, const QString &caption, QWidget *field,
                  int row, int column, int span = 1);
    // A new text box (as lineEdit makes it) with its caption in front, as the next row of `form`.
    QLineEdit *textField(QFormLayout *form, const QString &labelName, const QString &caption,
                         const QString &objectName);

    // A colour row: a check box that turns on a list of colour names and its Browse button,
    // with a swatch of its own between them where the row has one.
    struct ColorRow {
        QCheckBox *check = nullptr;
        QWidget *swatch = nullptr;
        QComboBox *combo = nullptr;
        QPushButton *browse = nullptr;
    };
    struct ColorRowNames {
        const char *check;
        const char *caption;
        const char *swatch; // nullptr: no swatch
        const char *combo;
        const char *browse;
    };
    // Lays the row out on `line` of `grid`, from column 0. The list and Browse start off; the
    // box turns them on and off, and `cleared` runs when it turns them off. A colour picked
    // from the list or by Browse goes to `preview`.
    ColorRow addColorRow(QGridLayout *grid, int line, const ColorRowNames &names,
                         const std::function<void(const ColorRow &, const QColor &)> &preview,
                         const std::function<void(const ColorRow &)> &cleared);

private:
    void okClicked();

    Editor &m_editor;
    QPushButton *m_cmdOK;
    QPushButton *m_cmbCancel;
};
