/*
 * Declares QtDesktop, which overrides Desktop's calls and holds no state of its own.
 */
#pragma once
// The real desktop: Qt's dialogs, clipboard and process launching.

#include "../text/desktop.h"

class QtDesktop : public Desktop
{
public:
    // Returns Desktop's Yes, No, Cancel or Ok; the dialog calls return false on cancel and then
    // leave the CommonDialog untouched.
    int messageBox(QWidget *parent, const QString &text, MessageStyle style, const QString &title) override;
    bool showOpen(QWidget *parent, CommonDialog &dialog) override;
    bool showSave(QWidget *parent, CommonDialog &dialog) override;
    bool showFont(QWidget *parent, CommonDialog &dialog) override;
    bool showColor(QWidget *parent, CommonDialog &dialog) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    QDateTime now() override;
    void setBusy(bool busy) override;
};
