/*
 * Turns licence and readme texts into HTML for a text viewer. RtfReader walks the Rich Text once
 * and keeps a stack of Style values, one per open group. It gathers consecutive characters of one
 * style into run_. flush turns that run into linked, escaped HTML wrapped in b, i and u tags and
 * appends it to out_. Control words and symbols go through controlWord and apply, which change the
 * current group's style, add text or end paragraphs. Text that does not start with "{\rtf" is
 * decoded as a text file and handed to plainTextToHtml instead.
 */
#include "setup/core/rtf.h"

#include "base/codepage.h"
#include "base/utf8.h"

#include <cctype>
#include <vector>

namespace setup {
namespace {

std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

bool startsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    // at must not exceed text.size(), or the unsigned subtraction wraps; callers pass positions
    // inside the text.
    return text.size() - at >= prefix.size() && base::utf8::equalsNoCase(text.substr(at, prefix.size()), prefix);
}

// Where an address starting at `at` ends, or `at` when none starts there.
size_t addressEnd(std::string_view text, size_t at) {
    static const std::string_view schemes[] = {"http://", "https://", "ftp://", "mailto:", "www.", "file://"};
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '.')) return at;
    size_t prefix = 0;
    // The listed schemes already differ within their first characters, so at most one of them
    // matches here.
    for (std::string_view s : schemes)
        if (startsWithNoCase(text, at, s)) prefix = s.size();
    if (prefix == 0) return at;
    size_t end = at + prefix;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '<' &&
           text[end] != '>' && text[end] != '"')
        ++end;
    // Closing punctuation belongs to the sentence, not the address.
    while (end > at + prefix && std::string_view(".,;:!?)]'").find(text[end - 1]) != std::string_view::npos) --end;
    return end > at + prefix ? end : at;
}

// Text with its addresses as links, escaped.
std::string linked(std::string_view text) {
    std::string out;
    size_t plain = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const size_t end = addressEnd(text, at);
        if (end == at) continue;
        // plain is where unlinked text resumes; everything between it and the address start is
        // escaped as is.
        out += escapeHtml(text.substr(plain, at - plain));
        std::string target(text.substr(at, end - at));
        if (startsWithNoCase(target, 0, "www.")) target = "http://" + target;
        out += "<a href=\"" + escapeHtml(target) + "\">" + escapeHtml(text.substr(at, end - at)) + "</a>";
        plain = at = end;
        // The loop's ++at brings at back to end, so scanning resumes right after the address.
        --at;
    }
    return out + escapeHtml(text.substr(plain));
}

struct Style {
    bool bold = false, italic = false, underline = false;
    // Nested groups inherit this, since each new group copies its parent's style.
    bool skip = false;  // a destination whose text is not shown
    int unicodeSkip = 1;
};

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : in_(rtf) {}

    std::string html() {
        std::vector<Style> stack{Style{}};
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                // The run is flushed before entering a group so the text gathered so far keeps the
                // outer style.
                flush(stack.back());
                stack.push_back(stack.back());
                ++pos_;
                // A group opening with "\*" is an optional destination and is hidden. The "\*"
                // itself is then read as a control symbol that adds nothing.
                if (startsWith("\\*")) stack.back().skip = true;
            } else if (c == '}') {
                flush(stack.back());
                // The base style is never popped, so a stray closing brace does not leave the
                // stack empty.
                if (stack.size() > 1) stack.pop_back();
                ++pos_;
            } else if (c == '\\') {
                controlWord(stack);
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks in Rich Text are not text; paragraphs come only from control
                // words.
                ++pos_;
            } else {
                addText(stack.back(), in_.substr(pos_, 1));
                ++pos_;
            }
        }
        flush(stack.back());
        return out_;
    }

private:
    bool startsWith(std::string_view s) const { return in_.substr(pos_, s.size()) == s; }

    void addText(Style& style, std::string_view text) {
        if (style.skip) return;
        if (pendingSkip_ > 0) {  // the fallback characters after "\uN"
            size_t n = std::min<size_t>(size_t(pendingSkip_), text.size());
            pendingSkip_ -= int(n);
            text.remove_prefix(n);
        }
        run_ += text;
    }

    void flush(const Style& style) {
        if (run_.empty()) return;
        std::string text = linked(run_);
        // Underline ends up innermost and bold outermost. Links are made before the tags are
        // added, so a tag never splits an address.
        if (style.underline) text = "<u>" + text + "</u>";
        if (style.italic) text = "<i>" + text + "</i>";
        if (style.bold) text = "<b>" + text + "</b>";
        out_ += text;
        run_.clear();
    }

    void controlWord(std::vector<Style>& stack) {
        Style& style = stack.back();
        ++pos_;  // the backslash
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            // "\'hh" needs two hex digits. Otherwise the quote is dropped and the following
            // characters are read as ordinary text.
            if (c == '\'' && pos_ + 2 <= in_.size() && std::isxdigit(static_cast<unsigned char>(in_[pos_])) &&
                std::isxdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
                const int byte = std::stoi(std::string(in_.substr(pos_, 2)), nullptr, 16);
                pos_ += 2;
                addText(style, base::codepage::decode(base::codepage::CodePage::Cp1252, std::string(1, char(byte))));
            } else if (c == '\\' || c == '{' || c == '}') {
                addText(style, std::string(1, c));
            } else if (c == '~') {
                addText(style, "\xC2\xA0");
            } else if (c == '\r' || c == '\n') {
                // A backslash before a raw line break is a paragraph mark, unlike a bare line
                // break.
                paragraph(style);
            }
            // Any other control symbol, such as "\-", is dropped.
            return;
        }
        const size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
        const std::string word(in_.substr(start, pos_ - start));
        bool hasNumber = false;
        long number = 0;
        // For example, "\b0 x" reads word "b" and number 0 and consumes the single space
        // delimiter, so the text starts at "x".
        const bool negative = pos_ < in_.size() && in_[pos_] == '-';
        if (negative) ++pos_;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            number = number * 10 + (in_[pos_++] - '0');
            hasNumber = true;
        }
        if (negative) number = -number;
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        apply(stack, word, hasNumber, number);
    }

    void apply(std::vector<Style>& stack, const std::string& word, bool hasNumber, long n) {
        Style& style = stack.back();
        static const char* const destinations[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                                   "footer", "headerl", "headerr", "footerl", "footerr", "object",
                                                   "listtable", "listoverridetable", "rsidtbl", "generator",
                                                   "themedata", "datastore", "latentstyles", "xmlnstbl"};
        // A destination word hides the current group, the one opened by the preceding brace, until
        // its matching "}".
        for (const char* d : destinations)
            if (word == d) style.skip = true;
        // A word without a number, or with a nonzero one, turns its style on: "\b" and "\b1" set
        // bold, "\b0" clears it. Style changes flush first, so text already gathered keeps the
        // style it was written in.
        const bool on = !hasNumber || n != 0;
        if (word == "par" || word == "line" || word == "sect" || word == "page") paragraph(style);
        else if (word == "tab") addText(style, "\t");
        else if (word == "b") flush(style), style.bold = on;
        else if (word == "i") flush(style), style.italic = on;
        else if (word == "ul") flush(style), style.underline = on;
        else if (word == "ulnone") flush(style), style.underline = false;
        else if (word == "plain") flush(style), style.bold = style.italic = style.underline = false;
        else if (word == "uc") style.unicodeSkip = int(n);
        else if (word == "u" && hasNumber) {
            std::string ch;
            base::utf8::append(ch, char32_t(n < 0 ? n + 65536 : n));
            addText(style, ch);
            pendingSkip_ = style.unicodeSkip;
        } else if (word == "emdash") addText(style, "\xE2\x80\x94");
        else if (word == "endash") addText(style, "\xE2\x80\x93");
        else if (word == "bullet") addText(style, "\xE2\x80\xA2");
        else if (word == "lquote") addText(style, "\xE2\x80\x98");
        else if (word == "rquote") addText(style, "\xE2\x80\x99");
        else if (word == "ldblquote") addText(style, "\xE2\x80\x9C");
        else if (word == "rdblquote") addText(style, "\xE2\x80\x9D");
    }

    void paragraph(const Style& style) {
        // Paragraph marks inside hidden destinations add nothing.
        if (style.skip) return;
        flush(style);
        out_ += "<br>\n";
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::string run_, out_;
    int pendingSkip_ = 0;
};

}  // namespace

std::string rtfToHtml(std::string_view rtf) {
    // The prefix test is case-sensitive and needs the first five bytes exactly.
    if (rtf.substr(0, 5) != "{\\rtf") return plainTextToHtml(base::codepage::decodeTextFile(rtf));
    return RtfReader(rtf).html();
}

std::string plainTextToHtml(std::string_view text) {
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        // Lines are split at "\n" and one trailing "\r" is dropped. For example, "a\r\nb" gives
        // "a<br>\nb", and "a\n" gives "a<br>\n" with no break after the empty last line.
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += linked(line);
        if (end == std::string_view::npos) break;
        out += "<br>\n";
        start = end + 1;
    }
    return out;
}

}  // namespace setup
