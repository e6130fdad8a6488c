#pragma once

#include <QByteArray>
#include <QString>

// Turns the rich text of the maker's messages into HTML for a text browser:
// paragraphs and line breaks, bold, italic, underline, the colour table,
// font sizes, HYPERLINK fields and web addresses in the text. Everything else
// (fonts, pictures, objects, other fields) is dropped; only http, https and
// mailto addresses become links.
QString RtfToHtml(const QByteArray& rtf);

// The text with its web addresses ("http://", "https://", "www.") as links, HTML-escaped.
QString LinkifiedHtml(const QString& text);
