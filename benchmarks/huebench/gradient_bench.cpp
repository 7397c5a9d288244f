// Times MakeGradient and the gradient preview for texts of 1,000, 10,000 and 100,000
// characters, and the Gradient window's whole Make Gradient command (HTML box included).
//   huebench_gradient_bench [runs]        (QT_QPA_PLATFORM=offscreen works)

#include "gradient.h"
#include "gradientpreview.h"
#include "gradientwindow.h"
#include "mainwindow.h"
#include "qtdesktop.h"
#include "schemestore.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>

using namespace huebench;

namespace {

// Words of letters and blanks, made the same way every run.
QString makeText(int n)
{
    QString text;
    // Reserving n characters up front keeps the appends below from reallocating while the text
    // grows.
    text.reserve(n);
    // A fixed seed makes every call with the same n return the same text, so runs and sizes
    // compare like with like.
    quint32 seed = 12345;
    while (text.size() < n) {
        // One linear congruential step per draw. Only the bits from 16 up are used, because the
        // low bits of such a generator repeat with short periods.
        seed = seed * 1103515245u + 12345u;
        // The remainder 0..8 plus 2 gives words of 2 to 10 letters.
        const int word = 2 + int((seed >> 16) % 9);
        // Checking the size inside the word lets the last word be cut short, so the text ends at
        // exactly n characters.
        for (int i = 0; i < word && text.size() < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += QChar(u'a' + char16_t((seed >> 16) % 26));
        }
        // A blank is added only while there is room, so the result never exceeds n.
        if (text.size() < n)
            text += QLatin1Char(' ');
    }
    return text;
}

// Takes the list by value, so sorting leaves the caller's list untouched. With an even count it
// returns the upper middle value: four values give index 2. Each list passed here holds at least
// one value, since runs is at least 1.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // toInt gives 0 for an argument that is not a number, and std::max raises that to 1 run.
    // Without an argument there are 5 runs.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream out(stdout);
    out << "median of " << runs << " runs, milliseconds\n";
    out << "characters  start->end         MakeGradient  preview  rest of layout+paint  sum   window command\n";

    QTemporaryDir dir;
    // The settings file lives in a temporary folder, so the benchmark leaves no settings behind.
    QSettings settings(dir.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
    SchemeStore store(settings);
    QtDesktop desktop;
    MainWindow mainWindow(desktop, store);

    const struct
    {
        int start;
        int end;
        const char *name;
    } ranges[] = {{16711680, 0, "blue->black     "}, {0, 16777215, "black->white    "}};

    for (const int n : {1000, 10000, 100000}) {
        const QString text = makeText(n);
        for (const auto &range : ranges) {
            QList<double> make, preview, layout, command;
            for (int r = 0; r < runs; ++r) {
                // A fresh edit on each run keeps text and layout from an earlier run out of the
                // timings.
                QTextEdit edit;
                edit.resize(420, 110);
                QFont font(QStringLiteral("Times New Roman"));
                font.setPointSize(28);
                edit.document()->setDefaultFont(font);
                edit.show();
                // Showing and the first layout happen here, before the timer starts.
                QApplication::processEvents();

                QElapsedTimer timer;
                timer.start();
                const Gradient g = MakeGradient(text, range.start, range.end,
                                                QStringLiteral("+2"), true,
                                                QStringLiteral("DejaVu Serif"));
                make << timer.nsecsElapsed() / 1e6;
                timer.restart();
                fillPreview(edit, text, g, QStringLiteral("DejaVu Serif"));
                preview << timer.nsecsElapsed() / 1e6;
                timer.restart();
                // Lay the whole text out and paint what is shown.
                edit.document()->documentLayout()->documentSize();
                edit.viewport()->repaint();
                layout << timer.nsecsElapsed() / 1e6;
            }
            for (int r = 0; r < runs; ++r) {
                GradientWindow window(desktop, store, &mainWindow);
                window.show();
                window.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(text);
                // Letting the window settle first keeps showing it and entering the text out of
                // the command's time.
                QApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                window.makeGradient();
                QApplication::processEvents(); // paint and lay out what is shown
                command << timer.nsecsElapsed() / 1e6;
            }
            // This adds the three medians together; it is not the median of per-run sums.
            const double sum = median(make) + median(preview) + median(layout);
            out << QString::number(n).rightJustified(10) << "  " << range.name
                << QString::number(median(make), 'f', 2).rightJustified(12)
                << QString::number(median(preview), 'f', 2).rightJustified(9)
                << QString::number(median(layout), 'f', 2).rightJustified(22)
                << QString::number(sum, 'f', 1).rightJustified(7)
                << QString::number(median(command), 'f', 1).rightJustified(12) << '\n';
            // Flushing after each row shows the results as soon as each size and range is
            // measured.
            out.flush();
        }
    }
    return 0;
}
