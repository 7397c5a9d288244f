#pragma once
// Checking a page with HTML Tidy: its errors and warnings for UTF-8 text held in memory or
// read in pieces. Tidy reads the page's doctype and applies the rules of that version of HTML
// (3.2, 4 or 5), as the tidy program does. Nothing is written anywhere.
//
// Tidy parses recursively and builds a tree many times the page's size: a hostile page can
// crash or exhaust the process that runs it. The editor runs it only in a process of its own
// (pagecheckprocess.h, markwell-pagecheck).

#include "core/html/pagecheckfindings.h"

#include <atomic>
#include <functional>

// Checks the page. `cancel`, when given, is looked at while the page is read; `bytesRead`
// is kept up to date for a progress display. Safe to run on any thread.
PageCheck checkPage(QByteArrayView utf8, const std::atomic<bool> *cancel = nullptr,
                    std::atomic<qsizetype> *bytesRead = nullptr);

// Checks a page that `read` hands over in pieces: it fills the buffer with at most the given
// number of bytes and returns how many it put there, 0 at the end of the page.
PageCheck checkPageRead(const std::function<qsizetype(char *, qsizetype)> &read);
