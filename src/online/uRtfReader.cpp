#include "online/uRtfReader.h"

#include "qelutils/uCodePage.h"

#include <QList>
#include <QRegularExpression>

namespace {

constexpr int kMaxDepth = 64;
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
    const QString full = address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)
                             ? QStringLiteral("http://") + address
                             : address;
    return full.toHtmlEscaped();
}

// Destinations whose text is never shown.
bool isSkippedDestination(const QByteArray& word)
{
    static const QList<QByteArray> skipped = {
        "fonttbl",  "stylesheet", "info",      "pict",         "object",
        "header",   "footer",     "footnote",  "listtable",    "listoverridetable",
        "rsidtbl",  "generator",  "themedata", "latentstyles", "datastore",
        "xmlnstbl", "mmathPr",    "filetbl"};
    return skipped.contains(word);
}

class tRtfReader
{
public:
    explicit tRtfReader(const QByteArray& rtf) : rtf_(rtf) { groups_.append(tGroup{}); }

    QString Html()
    {
        while (at_ < rtf_.size())
            step();
        endParagraph();
        return html_;
    }

private:
    tGroup& group() { return groups_.last(); }

    void step()
    {
        const char c = rtf_.at(at_);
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
            ++at_;
        } else {
            ++at_;
            if (static_cast<unsigned char>(c) >= 0x20) // raw control characters carry nothing
                text(Cp1252ToString(QByteArray(1, c)));
        }
    }

    void openGroup()
    {
        if (groups_.size() >= kMaxDepth) {
            ++tooDeep_;
            return;
        }
        tGroup inner = group();
        inner.linkResult = false;
        groups_.append(inner);
        firstInGroup_ = true;
    }

    void closeGroup()
    {
        if (tooDeep_ > 0) {
            --tooDeep_;
            return;
        }
        if (groups_.size() <= 1)
            return;
        const tGroup closed = groups_.takeLast();
        if (closed.destination == tDestination::FieldInstruction &&
            group().destination != tDestination::FieldInstruction)
            instructionDone();
        if (closed.linkResult)
            closeLink();
    }

    QByteArray readWord()
    {
        const qsizetype start = at_;
        while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_.at(at_))))
            ++at_;
        return rtf_.mid(start, at_ - start);
    }

    std::optional<int> readParameter()
    {
        bool negative = false;
        if (at_ < rtf_.size() && rtf_.at(at_) == '-') {
            negative = true;
            ++at_;
        }
        const qsizetype start = at_;
        while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_.at(at_))))
            ++at_;
        if (at_ == start)
            return std::nullopt;
        const int value = rtf_.mid(start, std::min<qsizetype>(at_ - start, kMaxParameterDigits)).toInt();
        if (at_ < rtf_.size() && rtf_.at(at_) == ' ')
            ++at_;
        return negative ? -value : value;
    }

    void controlWord()
    {
        if (at_ >= rtf_.size())
            return;
        const char c = rtf_.at(at_);
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            controlSymbol(c);
            return;
        }
        const bool first = firstInGroup_;
        firstInGroup_ = false;
        const QByteArray word = readWord();
        const std::optional<int> parameter = readParameter();
        if (!parameter && at_ < rtf_.size() && rtf_.at(at_) == ' ')
            ++at_;
        apply(word, parameter, first);
    }

    void controlSymbol(char c)
    {
        firstInGroup_ = false;
        if (c == '\'') {
            const bool ok = at_ + 2 <= rtf_.size();
            const int value = ok ? rtf_.mid(at_, 2).toInt(nullptr, 16) : 0;
            at_ = std::min<qsizetype>(at_ + 2, rtf_.size());
            if (skipping_ > 0)
                --skipping_;
            else
                text(Cp1252ToString(QByteArray(1, char(value))));
        } else if (c == '*') {
            group().destination = tDestination::Skip;
        } else if (c == '~') {
            text(QString(QChar(0xA0)));
        } else if (c == '\\' || c == '{' || c == '}') {
            text(QString(QLatin1Char(c)));
        } else if (c == '\r' || c == '\n') {
            paragraph();
        }
    }

    void apply(const QByteArray& word, std::optional<int> parameter, bool firstInGroup)
    {
        tGroup& g = group();
        const bool on = !parameter || *parameter != 0;
        if (word == "par") {
            paragraph();
        } else if (word == "line") {
            flush();
            paragraph_ += QStringLiteral("<br>");
        } else if (word == "tab") {
            text(QStringLiteral("\t"));
        } else if (word == "b") {
            g.format.bold = on;
        } else if (word == "i") {
            g.format.italic = on;
        } else if (word == "ul") {
            g.format.underline = on;
        } else if (word == "ulnone") {
            g.format.underline = false;
        } else if (word == "plain") {
            g.format = tFormat{};
        } else if (word == "cf") {
            g.format.colour = parameter.value_or(0);
        } else if (word == "fs") {
            g.format.halfPoints = std::clamp(parameter.value_or(0), 0, 400);
        } else if (word == "colortbl") {
            g.destination = tDestination::ColourTable;
            colours_.clear(); // entry 0, the automatic colour, ends at the first ";"
            pendingColour_ = {0, 0, 0};
        } else if (word == "red" || word == "green" || word == "blue") {
            if (g.destination == tDestination::ColourTable)
                pendingColour_[word == "red"     ? 0
                               : word == "green" ? 1
                                                 : 2] = std::clamp(parameter.value_or(0), 0, 255);
        } else if (word == "fldinst") {
            g.destination = tDestination::FieldInstruction;
            instruction_.clear();
        } else if (word == "fldrslt") {
            startLinkResult();
        } else if (word == "u") {
            if (parameter)
                text(QString(QChar(char16_t(*parameter < 0 ? *parameter + 65536 : *parameter))));
            skipping_ = g.skipAfterUnicode;
        } else if (word == "bin") {
            at_ = std::min<qsizetype>(at_ + std::max(parameter.value_or(0), 0), rtf_.size()); // raw bytes
        } else if (word == "uc") {
            g.skipAfterUnicode = std::clamp(parameter.value_or(1), 0, 8);
        } else if (firstInGroup && isSkippedDestination(word)) {
            g.destination = tDestination::Skip;
        }
    }

    void text(const QString& characters)
    {
        tGroup& g = group();
        if (skipping_ > 0 && characters.size() == 1) {
            --skipping_;
            return;
        }
        if (g.destination == tDestination::Skip)
            return;
        if (g.destination == tDestination::FieldInstruction) {
            instruction_ += characters;
            return;
        }
        if (g.destination == tDestination::ColourTable) {
            if (characters == QStringLiteral(";")) {
                colours_.append(QStringLiteral("#%1%2%3")
                                    .arg(pendingColour_[0], 2, 16, QLatin1Char('0'))
                                    .arg(pendingColour_[1], 2, 16, QLatin1Char('0'))
                                    .arg(pendingColour_[2], 2, 16, QLatin1Char('0')));
                pendingColour_ = {0, 0, 0};
            }
            return;
        }
        if (!run_.isEmpty() && runFormat_ != g.format)
            flush();
        runFormat_ = g.format;
        run_ += characters;
    }

    void instructionDone()
    {
        static const QRegularExpression hyperlink(QStringLiteral("HYPERLINK\\s+\"([^\"]*)\""));
        const QRegularExpressionMatch match = hyperlink.match(instruction_);
        fieldLink_ = match.hasMatch() && isSafeLink(match.captured(1)) ? match.captured(1) : QString();
    }

    void startLinkResult()
    {
        if (fieldLink_.isEmpty() || linkOpen_)
            return;
        flush();
        paragraph_ += QStringLiteral("<a href=\"%1\">").arg(fieldLink_.toHtmlEscaped());
        linkOpen_ = true;
        group().linkResult = true;
        fieldLink_.clear();
    }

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
        const QString body = linkOpen_ ? run_.toHtmlEscaped() : LinkifiedHtml(run_);
        const QString css = style(runFormat_);
        paragraph_ += css.isEmpty() ? body : QStringLiteral("<span style=\"%1\">%2</span>").arg(css, body);
        run_.clear();
    }

    void paragraph()
    {
        flush();
        closeLink();
        html_ +=
            QStringLiteral("<p>%1</p>").arg(paragraph_.isEmpty() ? QStringLiteral("&nbsp;") : paragraph_);
        paragraph_.clear();
    }

    void endParagraph()
    {
        flush();
        closeLink();
        if (!paragraph_.isEmpty())
            paragraph();
    }

    const QByteArray& rtf_;
    qsizetype at_ = 0;
    QList<tGroup> groups_;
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
    static const QRegularExpression address(
        QStringLiteral("(https?://|www\\.)[^\\s<>\"']+[^\\s<>\"'.,;:!?)]"),
        QRegularExpression::CaseInsensitiveOption);
    QString html;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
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
