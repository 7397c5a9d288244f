#pragma once
// Checking a page with HTML Tidy: its errors and warnings for UTF-8 text held in memory.
// Tidy reads the page's doctype and applies the rules of that version of HTML (3.2, 4 or
// 5), as the tidy program does. Nothing is written anywhere.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <atomic>

struct PageProblem {
    enum class Severity { Error, Warning };
    int line = 0;   // from 1; 0 for the page as a whole
    int column = 0; // from 1, counted as Tidy counts: a character each, tabs to the next multiple of 8
    Severity severity = Severity::Warning;
    QString message;
};

struct PageCheck {
    QList<PageProblem> problems;
    // What Tidy says about the page as a whole (the version of HTML it took it for).
    QStringList notes;
    // Stopped by the cancel flag before the end; the problems found so far are kept.
    bool cancelled = false;
    // Tidy could not be started.
    bool failed = false;
};

// Checks the page. `cancel`, when given, is looked at while the page is read; `bytesRead`
// is kept up to date for a progress display. Safe to run on any thread.
PageCheck checkPage(QByteArrayView utf8, const std::atomic<bool> *cancel = nullptr,
                    std::atomic<qsizetype> *bytesRead = nullptr);

// The byte in a line (its UTF-8 bytes, without the line end) at which a column Tidy
// reports stands; the line's end when the column lies beyond it.
qsizetype tidyColumnToByte(QByteArrayView line, int column);
