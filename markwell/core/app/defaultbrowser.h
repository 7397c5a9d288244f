#pragma once
// The desktop's default web browser, as the XDG default-application lists name it (the
// handler of https, then http, links), and how to start it on a local file. A page is shown
// by the browser even where HTML files open in an editor.

#include <QString>
#include <QStringList>

#include <optional>

struct ProgramCall {
    QString program;
    QStringList arguments;
    bool operator==(const ProgramCall &) const = default;
};

// The call that shows the local `file` in the default web browser, given a file URL (or the
// path where its entry asks for a file); nullopt when no browser is named, its entry is
// missing or hidden, or its program is not there. An entry whose Exec does not start an
// installed program (its program is a field code, a relative name or the page itself) is
// passed over, and `refused` then tells so.
std::optional<ProgramCall> defaultBrowserCall(const QString &file, bool *refused = nullptr);

// The browser's call, or "xdg-open" with the file when no browser is known or none that may
// be started (`refused`).
ProgramCall browserCallFor(const QString &file, bool *refused = nullptr);

// The program and arguments of a desktop entry's Exec value, its quoting undone and its field
// codes filled in for `file`; an Exec without a file code gets the URL at the end. Empty when
// the value cannot be read (an open quote).
QStringList desktopExecArguments(const QString &exec, const QString &file, const QString &entryPath = {},
                                 const QString &name = {});
