#pragma once
// A desktop for tests: answers every dialog from a script and records what was asked.

#include "core/app/commondialog.h"
#include "text/desktop.h"

#include <QByteArray>
#include <QList>
#include <QQueue>
#include <optional>

// A style as its classic number in QCOMPARE's failure messages (51 is Yes/No/Cancel with the
// exclamation icon); QtTest frees it with delete[].
inline char *toString(const MessageStyle &style)
{
    return qstrdup(QByteArray::number(int(style.buttons) + int(style.icon) + int(style.defaultButton)).constData());
}

class ScriptedDesktop : public Desktop
{
public:
    struct Message {
        QString text;
        MessageStyle style;
        QString title;
    };
    struct FontChoice {
        QString name;
        float size;
    };
    struct Launch {
        QString program;
        QStringList arguments;
    };

    // Answers, taken in order; when a queue is empty the dialog counts as cancelled
    // (message boxes answer Cancel for Yes/No/Cancel, No for Yes/No, Ok otherwise).
    QQueue<int> messageAnswers;
    QQueue<std::optional<QString>> fileAnswers; // open and save; nullopt = cancelled
    QQueue<std::optional<FontChoice>> fontAnswers;
    QQueue<std::optional<unsigned>> colorAnswers; // red in the low byte

    // What was asked.
    QList<Message> messages;
    QList<CommonDialog> openDialogs; // the component as each dialog saw it
    QList<CommonDialog> saveDialogs;
    QList<CommonDialog> fontDialogs;
    QList<CommonDialog> colorDialogs;
    QList<Launch> launches;
    int busyDepth = 0;
    int busyCalls = 0;

    QString clipboard;
    QDateTime clock = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26));
    bool launchSucceeds = true;

    int messageBox(QWidget *, const QString &text, MessageStyle style, const QString &title) override
    {
        messages.append({text, style, title});
        if (!messageAnswers.isEmpty())
            return messageAnswers.dequeue();
        switch (style.buttons) {
        case MessageButtons::YesNoCancel: return Cancel;
        case MessageButtons::YesNo: return No;
        case MessageButtons::OkOnly: break;
        }
        return Ok;
    }
    bool showOpen(QWidget *, CommonDialog &cd) override
    {
        openDialogs.append(cd);
        return answerFile(cd);
    }
    bool showSave(QWidget *, CommonDialog &cd) override
    {
        saveDialogs.append(cd);
        return answerFile(cd);
    }
    bool showFont(QWidget *, CommonDialog &cd) override
    {
        fontDialogs.append(cd);
        if (fontAnswers.isEmpty())
            return false;
        const auto answer = fontAnswers.dequeue();
        if (!answer)
            return false;
        cd.fontName = answer->name;
        cd.fontSize = answer->size;
        return true;
    }
    bool showColor(QWidget *, CommonDialog &cd) override
    {
        colorDialogs.append(cd);
        if (colorAnswers.isEmpty())
            return false;
        const auto answer = colorAnswers.dequeue();
        if (!answer)
            return false;
        cd.color = *answer;
        return true;
    }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        launches.append({program, arguments});
        return launchSucceeds;
    }
    QDateTime now() override { return clock; }
    void setBusy(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        if (busy)
            ++busyCalls;
    }

private:
    bool answerFile(CommonDialog &cd)
    {
        if (fileAnswers.isEmpty())
            return false;
        const auto answer = fileAnswers.dequeue();
        if (!answer)
            return false;
        cd.fileName = *answer;
        return true;
    }
};
