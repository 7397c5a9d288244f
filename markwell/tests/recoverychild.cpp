// A markwell for tst_recovery to kill: it loads the file it is given and types at its end,
// types into a new untitled document, opens a third one and leaves it alone, waits until
// the recovery copies on disk hold what the two changed documents hold, prints "ready" and
// waits. Its recovery folder comes from the environment (XDG_STATE_HOME).
// With "late", it then types "late" with the copies put off for an hour, prints "typed" and
// waits; with "exit", it ends after that as Qt does when the display is gone (exit(1) from
// the event loop); with "search", it starts a Replace All that would take minutes in a new
// document before it prints "typed".
//
//   markwell_recovery_child <file> [late|exit|search]

#include "scripteddesktop.h"
#include "shell/documentwindow.h"
#include "shell/fileops.h"
#include "shell/mainwindow.h"
#include "shell/recoverykeeper.h"
#include "shell/replacedialog.h"
#include "text/textcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void typeText(QWidget *widget, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

bool copyIsCurrent(RecoveryKeeper &keeper, DocumentWindow *window)
{
    const std::optional<RecoveryCopy> copy = readRecoveryFile(keeper.copyFile(window));
    return copy && QByteArrayView(copy->text) == window->text()->utf8View();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3)
        return 2;
    const QByteArray then = argc == 3 ? QByteArray(argv[2]) : QByteArray();
    ScriptedDesktop desktop;
    MainWindow w(desktop);
    RecoveryKeeper keeper(w);
    if (!keeper.isActive())
        return 3;
    keeper.setDelays(50, 10000);
    w.load();

    DocumentWindow *page = LoadDocumentFile(w, QString::fromLocal8Bit(argv[1]));
    if (!page)
        return 4;
    TextControl *text = page->text();
    text->selectRange(text->textLength(), 0);
    QTest::keyClicks(text, "typed");
    QTest::keyClick(text, Qt::Key_Return);
    typeText(text, QStringLiteral("\u20AC"));

    DocumentWindow *draft = w.CreateUntitledDocument();
    QTest::keyClicks(draft->text(), "Draft");
    QTest::keyClick(draft->text(), Qt::Key_Return);
    w.CreateUntitledDocument();

    QElapsedTimer waited;
    waited.start();
    while (!copyIsCurrent(keeper, page) || !copyIsCurrent(keeper, draft)) {
        if (waited.elapsed() > 60000)
            return 5;
        QTest::qWait(20);
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    if (!then.isEmpty()) {
        keeper.setDelays(60 * 60 * 1000, 60 * 60 * 1000);
        QTest::keyClicks(text, "late");
        if (then == "search") {
            QString lines;
            for (int i = 0; i < 3000; ++i)
                lines += QString(30, QLatin1Char('a')) + QStringLiteral("b\n");
            w.CreateUntitledDocument()->text()->setWholeText(lines);
            openReplaceDialog(w);
            ReplaceDialog *dialog = existingReplaceDialog(w);
            dialog->txtFind->setText(QStringLiteral("(a+)+$"));
            dialog->txtReplace->setText(QStringLiteral("X"));
            dialog->chkRegex->setChecked(true);
            dialog->replaceAll();
        }
        std::fputs("typed\n", stdout);
        std::fflush(stdout);
        if (then == "exit")
            QTimer::singleShot(0, [] { std::exit(1); });
    }
    return QApplication::exec();
}
