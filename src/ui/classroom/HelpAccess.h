#pragma once

// The help text to a screen reader: the page's characters as the caret moves over them, with the
// marks the text engine keeps at the edges of tables and cells read as line breaks rather than as
// the private characters Qt's own interface hands on (a table cell per line).

class QTextBrowser;

// Gives Browser that interface; once per browser.
void GiveReadableText(QTextBrowser& Browser);
