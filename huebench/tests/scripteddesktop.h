#pragma once
// A desktop for tests: answers every dialog from a script and records what was asked.

#include "desktop.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QQueue>

#include <functional>

class ScriptedDesktop : public huebench::Desktop
{
public:
    struct Message
    {
        QString text;
        QString title;
    };

    // Answers, taken in order. An empty queue answers Cancel (the empty text, no colour,
    // no menu item, a window closed at once).
    QQueue<QString> inputAnswers;
    QQueue<std::optional<int>> colourAnswers;
    QQueue<std::function<void(QDialog &)>> dialogScripts; // drive the window's controls
    QQueue<QString> popupAnswers;                         // object name of the item chosen
    QQueue<QString> saveAnswers;                          // file names
    QQueue<huebench::ScreenPick> screenAnswers;

    // What was asked.
    QList<Message> messages;
    QStringList prompts;
    QList<int> colourInitials;
    int screenPicks = 0;
    QStringList dialogsShown; // object name and caption
    QList<QStringList> popupsShown;
    QStringList saveRequests; // caption, file name offered and filter
    int clipboardWrites = 0;
    QString clipboard = QStringLiteral("untouched");

    void message(QWidget *, const QString &text, const QString &title) override
    {
        messages.append({text, title});
    }
    QString inputBox(QWidget *, const QString &prompt, const QString &title) override
    {
        prompts << prompt + QLatin1Char('|') + title;
        return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
    }
    std::optional<int> pickColour(QWidget *, int initial) override
    {
        colourInitials << initial;
        return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
    }
    huebench::ScreenPick pickScreenColour(QWidget *) override
    {
        ++screenPicks;
        return screenAnswers.isEmpty() ? huebench::ScreenPick() : screenAnswers.dequeue();
    }
    int execDialog(QDialog &dialog) override
    {
        dialogsShown << dialog.objectName() + QLatin1Char('|') + dialog.windowTitle();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!dialogScripts.isEmpty())
            dialogScripts.dequeue()(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }
    QAction *popupMenu(QMenu &menu, const QPoint &) override
    {
        QStringList items;
        for (QAction *action : menu.actions())
            items << action->text();
        popupsShown << items;
        if (popupAnswers.isEmpty())
            return nullptr;
        return menu.findChild<QAction *>(popupAnswers.dequeue());
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &suggested,
                         const QString &filter) override
    {
        saveRequests << caption + QLatin1Char('|') + suggested + QLatin1Char('|') + filter;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    void setClipboardText(const QString &text) override
    {
        ++clipboardWrites;
        clipboard = text;
    }
    QString clipboardText() override { return clipboard; }
};
