/*
 * Converts RTF bytes to HTML in one pass, with a stack of groups that carry the character format
 * and the destination of the text. Each byte goes to group handling, a control word or the text;
 * characters of equal format gather in a run, runs are escaped and styled into the current
 * paragraph, and finished paragraphs go to the result. Markup is therefore written when a run
 * ends, not when a format word is read. Whatever adds markup to the paragraph has to flush the
 * pending run first, or the order would be wrong.
 */
#include "online/uRtfReader.h"

#include "qelutils/uCodePage.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Counts the base group too; deeper groups are only counted, not stored.
constexpr int kMaxDepth = 64;
// Nine digits give at most 999999999, which fits an int; ten might not.
constexpr int kMaxParameterDigits = 9;

struct tFormat
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;     // index into the colour table, 0 = automatic
    int halfPoints = 0; // 0 = the viewer's size

    bool operator==(const tFormat&) const = default;
};

enum class tDestination
{
    Text,
    Skip,
    ColourTable,
    FieldInstruction,
};

// The state that "{" copies and "}" restores, so a change made inside a group ends with it.
struct tGroup
{
    tFormat format;
    tDestination destination = tDestination::Text;
    int skipAfterUnicode = 1;
    bool linkResult = false; // this group is the shown part of a link
};

bool isSafeLink(const QString& address)
{
    const QString lower = address.toLower();
    return lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://")) ||
           lower.startsWith(QStringLiteral("mailto:"));
}

QString hrefOf(const QString& address)
{
    // Without a scheme a browser would take the address as relative to the page.
    const QString full = address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)
                             ? QStringLiteral("http://") + address
                             : address;
    return full.toHtmlEscaped();
}

// Destinations whose text is never shown.
bool isSkippedDestination(std::string_view word)
{
    static constexpr std::array<std::string_view, 18> skipped = {
        "fonttbl",  "stylesheet", "info",      "pict",         "object",
        "header",   "footer",     "footnote",  "listtable",    "listoverridetable",
        "rsidtbl",  "generator",  "themedata", "latentstyles", "datastore",
        "xmlnstbl", "mmathPr",    "filetbl"};
    return std::find(skipped.begin(), skipped.end(), word) != skipped.end();
}

// Reads one message once: the position and the gathered output are not reset for a second run.
class tRtfReader
{
public:
    explicit tRtfReader(const QByteArray& rtf) : rtf_(rtf.constData()), size_(rtf.size())
    {
        groups_.reserve(kMaxDepth);
        // The base group stays on the stack to the end, so group() always has an element to
        // return.
        groups_.emplace_back();
    }

    QString Html()
    {
        // Each step moves at_ forward by at least one byte, which is what ends this loop.
        while (at_ < size_)
            step();
        endParagraph();
        return html_;
    }

private:
    tGroup& group() { return groups_.back(); }

    void step()
    {
        const char c = rtf_[at_];
        if (c == '{') {
            ++at_;
            openGroup();
        } else if (c == '}') {
            ++at_;
            closeGroup();
        } else if (c == '\\') {
            ++at_;
            controlWord();
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks only lay out the RTF source; paragraphs come from \par.
            ++at_;
        } else {
            ++at_;
            if (static_cast<unsigned char>(c) >= 0x20) // raw control characters carry nothing
                text(Cp1252ToChar(c));
        }
    }

    void openGroup()
    {
        // Braces past the limit share the innermost stored group. Counting them lets closeGroup
        // pair each "}" with its own "{" instead of popping a stored group too early.
        if (groups_.size() >= kMaxDepth) {
            ++tooDeep_;
            return;
        }
        tGroup inner = group();
        // Only the group that opened the link may close it; a copied flag would let the first
        // inner "}" end the link.
        inner.linkResult = false;
        groups_.push_back(inner);
        firstInGroup_ = true;
    }

    void closeGroup()
    {
        if (tooDeep_ > 0) {
            --tooDeep_;
            return;
        }
        // A surplus "}" must not remove the base group.
        if (groups_.size() <= 1)
            return;
        const tGroup closed = groups_.back();
        groups_.pop_back();
        // Groups nested in an instruction inherit its destination, so the instruction is complete
        // only when the parent has another one. In {\*\fldinst{HYPERLINK "..."}} the inner "}"
        // does nothing here and the outer one does.
        if (closed.destination == tDestination::FieldInstruction &&
            group().destination != tDestination::FieldInstruction)
            instructionDone();
        if (closed.linkResult)
            closeLink();
    }

    std::string_view readWord()
    {
        const qsizetype start = at_;
        while (at_ < size_ && std::isalpha(static_cast<unsigned char>(rtf_[at_])))
            ++at_;
        return {rtf_ + start, std::size_t(at_ - start)};
    }

    std::optional<int> readParameter()
    {
        bool negative = false;
        if (at_ < size_ && rtf_[at_] == '-') {
            negative = true;
            ++at_;
        }
        const qsizetype start = at_;
        int value = 0; // of the first digits only, so that it cannot overflow
        // Digits past the limit are still consumed, or they would show up as text.
        for (; at_ < size_ && std::isdigit(static_cast<unsigned char>(rtf_[at_])); ++at_)
            if (at_ - start < kMaxParameterDigits)
                value = value * 10 + (rtf_[at_] - '0');
        if (at_ == start)
            return std::nullopt;
        // One space ends the control word and belongs to it; a second space is text.
        if (at_ < size_ && rtf_[at_] == ' ')
            ++at_;
        return negative ? -value : value;
    }

    void controlWord()
    {
        if (at_ >= size_)
            return;
        const char c = rtf_[at_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            controlSymbol(c);
            return;
        }
        // Kept before it is cleared, because apply accepts most skipped destinations only as the
        // first word of a group.
        const bool first = firstInGroup_;
        firstInGroup_ = false;
        const std::string_view word = readWord();
        const std::optional<int> parameter = readParameter();
        if (!parameter && at_ < size_ && rtf_[at_] == ' ')
            ++at_;
        apply(word, parameter, first);
    }

    void controlSymbol(char c)
    {
        firstInGroup_ = false;
        if (c == '\'') {
            const bool ok = at_ + 2 <= size_;
            const int value = ok ? QByteArrayView(rtf_ + at_, 2).toInt(nullptr, 16) : 0;
            // Stops at the end of the data when the two hex digits are cut off.
            at_ = std::min<qsizetype>(at_ + 2, size_);
            if (skipping_ > 0)
                --skipping_;
            else
                text(Cp1252ToChar(char(value)));
        } else if (c == '*') {
            // Marks a destination that a reader may ignore. The group is skipped unless a later
            // word, such as fldinst, sets another destination.
            group().destination = tDestination::Skip;
        } else if (c == '~') {
            text(QChar(0xA0));
        } else if (c == '\\' || c == '{' || c == '}') {
            text(QLatin1Char(c));
        } else if (c == '\r' || c == '\n') {
            // A backslash before a line break means the same as \par.
            paragraph();
        }
    }

    void apply(std::string_view word, std::optional<int> parameter, bool firstInGroup)
    {
        tGroup& g = group();
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !parameter || *parameter != 0;
        if (word == "par"sv) {
            paragraph();
        } else if (word == "line"sv) {
            flush();
            paragraph_ += QStringLiteral("<br>");
        } else if (word == "tab"sv) {
            text(u'\t');
        } else if (word == "b"sv) {
            g.format.bold = on;
        } else if (word == "i"sv) {
            g.format.italic = on;
        } else if (word == "ul"sv) {
            g.format.underline = on;
        } else if (word == "ulnone"sv) {
            g.format.underline = false;
        } else if (word == "plain"sv) {
            g.format = tFormat{};
        } else if (word == "cf"sv) {
            g.format.colour = parameter.value_or(0);
        } else if (word == "fs"sv) {
            // Font sizes come in half points: 24 is 12 pt.
            g.format.halfPoints = std::clamp(parameter.value_or(0), 0, 400);
        } else if (word == "colortbl"sv) {
            g.destination = tDestination::ColourTable;
            colours_.clear(); // entry 0, the automatic colour, ends at the first ";"
            pendingColour_ = {0, 0, 0};
        } else if (word == "red"sv || word == "green"sv || word == "blue"sv) {
            if (g.destination == tDestination::ColourTable)
                pendingColour_[word == "red"sv     ? 0
                               : word == "green"sv ? 1
                                                   : 2] = std::clamp(parameter.value_or(0), 0, 255);
        } else if (word == "fldinst"sv) {
            g.destination = tDestination::FieldInstruction;
            instruction_.clear();
        } else if (word == "fldrslt"sv) {
            startLinkResult();
        } else if (word == "u"sv) {
            if (parameter)
                text(QChar(char16_t(*parameter < 0 ? *parameter + 65536 : *parameter)));
            skipping_ = g.skipAfterUnicode;
        } else if (word == "bin"sv) {
            // The bytes may include braces and backslashes, so they must not reach step().
            at_ = std::min<qsizetype>(at_ + std::max(parameter.value_or(0), 0), size_); // raw bytes
        } else if (word == "uc"sv) {
            g.skipAfterUnicode = std::clamp(parameter.value_or(1), 0, 8);
        } else if (firstInGroup && isSkippedDestination(word)) {
            g.destination = tDestination::Skip;
        }
    }

    void text(QChar character)
    {
        tGroup& g = group();
        // Fallback characters are used up before the destination is looked at, so the count also
        // runs down in skipped groups and instructions.
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        if (g.destination == tDestination::Skip)
            return;
        if (g.destination == tDestination::FieldInstruction) {
            instruction_ += character;
            return;
        }
        if (g.destination == tDestination::ColourTable) {
            // A ";" ends an entry: \red255\green0\blue0; appends "#ff0000".
            if (character == u';') {
                colours_.append(QStringLiteral("#%1%2%3")
                                    .arg(pendingColour_[0], 2, 16, QLatin1Char('0'))
                                    .arg(pendingColour_[1], 2, 16, QLatin1Char('0'))
                                    .arg(pendingColour_[2], 2, 16, QLatin1Char('0')));
                pendingColour_ = {0, 0, 0};
            }
            return;
        }
        // The formats are compared only when a character arrives, so \b\b0 with nothing between
        // leaves no empty span.
        if (!run_.isEmpty() && runFormat_ != g.format)
            flush();
        runFormat_ = g.format;
        run_ += character;
    }

    // Any other field, or an address isSafeLink refuses, leaves fieldLink_ empty, and the field's
    // result is then shown as ordinary text.
    void instructionDone()
    {
        static const QRegularExpression hyperlink(QStringLiteral("HYPERLINK\\s+\"([^\"]*)\""));
        const QRegularExpressionMatch match = hyperlink.match(instruction_);
        fieldLink_ = match.hasMatch() && isSafeLink(match.captured(1)) ? match.captured(1) : QString();
    }

    void startLinkResult()
    {
        // HTML links cannot nest, so a result inside an open link adds no second one.
        if (fieldLink_.isEmpty() || linkOpen_)
            return;
        flush();
        paragraph_ += QStringLiteral("<a href=\"%1\">").arg(fieldLink_.toHtmlEscaped());
        linkOpen_ = true;
        group().linkResult = true;
        // Used once; a later result without its own instruction must not take over this address.
        fieldLink_.clear();
    }

    // Called at the group's end and at a paragraph's end, whichever comes first; the second call
    // finds nothing open. A link that spans paragraphs thus covers only the first.
    void closeLink()
    {
        if (!linkOpen_)
            return;
        flush();
        paragraph_ += QStringLiteral("</a>");
        linkOpen_ = false;
    }

    QString style(const tFormat& format) const
    {
        QString css;
        if (format.bold)
            css += QStringLiteral("font-weight:bold;");
        if (format.italic)
            css += QStringLiteral("font-style:italic;");
        if (format.underline)
            css += QStringLiteral("text-decoration:underline;");
        // Index 0 is the automatic colour and sets nothing; an index past the table is ignored
        // too.
        if (format.colour > 0 && format.colour < colours_.size())
            css += QStringLiteral("color:%1;").arg(colours_.at(format.colour));
        if (format.halfPoints > 0)
            css += QStringLiteral("font-size:%1pt;").arg(format.halfPoints / 2.0);
        return css;
    }

    void flush()
    {
        if (run_.isEmpty())
            return;
        // Inside a link the text is only escaped, as an address in it would become a nested link.
        const QString body = linkOpen_ ? run_.toHtmlEscaped() : LinkifiedHtml(run_);
        const QString css = style(runFormat_);
        paragraph_ += css.isEmpty() ? body : QStringLiteral("<span style=\"%1\">%2</span>").arg(css, body);
        run_.clear();
    }

    void paragraph()
    {
        flush();
        closeLink();
        // A blank paragraph gets a non-breaking space, since browsers collapse an empty one.
        html_ +=
            QStringLiteral("<p>%1</p>").arg(paragraph_.isEmpty() ? QStringLiteral("&nbsp;") : paragraph_);
        paragraph_.clear();
    }

    // Writes the last paragraph when no \par ended it, and adds no blank one when it did.
    void endParagraph()
    {
        flush();
        closeLink();
        if (!paragraph_.isEmpty())
            paragraph();
    }

    const char* rtf_; // bytes of the message, kept by the caller
    qsizetype size_;
    qsizetype at_ = 0;
    std::vector<tGroup> groups_;
    int tooDeep_ = 0;
    bool firstInGroup_ = false;
    int skipping_ = 0;
    QStringList colours_{QString()};
    std::array<int, 3> pendingColour_{};
    QString instruction_;
    QString fieldLink_;
    bool linkOpen_ = false;
    QString paragraph_;
    QString run_;
    tFormat runFormat_;
    QString html_;
};

} // namespace

QString LinkifiedHtml(const QString& text)
{
    // The last character may not be closing punctuation, so the full stop after an address at the
    // end of a sentence stays outside the link.
    static const QRegularExpression address(
        QStringLiteral("(https?://|www\\.)[^\\s<>\"']+[^\\s<>\"'.,;:!?)]"),
        QRegularExpression::CaseInsensitiveOption);
    // Every address the pattern takes holds one of these.
    if (!text.contains(QLatin1String("://")) && !text.contains(QLatin1String("www."), Qt::CaseInsensitive))
        return text.toHtmlEscaped();
    QString html;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The pattern runs on the raw text and the pieces are escaped afterwards; escaping first
        // would put "&amp;" into the addresses it matches.
        html += text.mid(last, match.capturedStart() - last).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(hrefOf(match.captured()), match.captured().toHtmlEscaped());
        last = match.capturedEnd();
    }
    html += text.mid(last).toHtmlEscaped();
    return html;
}

QString RtfToHtml(const QByteArray& rtf)
{
    return tRtfReader(rtf).Html();
}
