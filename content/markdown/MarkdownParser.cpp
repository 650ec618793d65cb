#include "content/markdown/MarkdownParser.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"

namespace Tarq::Markdown {
namespace {

bool IsTextBlock(const BlockPtr& block) { return dynamic_cast<const TextBlock*>(block.get()) != nullptr; }

// The white space of the patterns' \s and \S (ASCII).
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr size_t npos = std::string::npos;

}  // namespace

// --- Normalize --------------------------------------------------------------------------------

std::string NormalizeParser::Normalize(std::string_view text) {
    std::string output, line;
    output.reserve(text.size() + 3);
    bool valid = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\t': {
                const size_t width = Constants::TabWidth - line.size() % Constants::TabWidth;
                line.append(width, ' ');
                break;
            }
            case '\r':
                if (i + 1 == text.size() || text[i + 1] == '\n') break;
                [[fallthrough]];
            case '\n':
                if (valid) output += line;
                output += '\n';
                line.clear();
                valid = false;
                break;
            case '\x1A':
                break;
            default:
                line += c;
                if (c != ' ') valid = true;
                break;
        }
    }
    if (valid) output += line;
    output += "\n\n\n";
    return output;
}

std::vector<BlockPtr> NormalizeParser::Parse(const BlockPtr& block) const {
    block->ReplaceText(Normalize(block->Text()));
    return {block};
}

// --- Headers ----------------------------------------------------------------------------------

namespace {

struct HeaderMatch {
    size_t end;
    int level;
    std::string text;
};

// At a line start: "#"{1,6}, blanks, the shortest text that leaves only blanks and "#"s before
// the line feed, then every following line feed.
std::optional<HeaderMatch> MatchHeader(const std::string& t, size_t pos) {
    size_t p = pos;
    while (p < t.size() && t[p] == '#') ++p;
    const size_t hashes = p - pos;
    if (hashes < 1 || hashes > 6) return std::nullopt;
    const size_t lineEnd = t.find('\n', p);
    if (lineEnd == npos) return std::nullopt;
    size_t k = 0;
    while (p + k < lineEnd && t[p + k] == ' ') ++k;
    if (k == 0) return std::nullopt;
    std::string text;
    if (p + k == lineEnd) {
        if (k < 2) return std::nullopt;
        text = " ";  // the blanks give one back to the text
    } else {
        std::string_view rest(t.data() + p + k, lineEnd - p - k);
        size_t e = rest.size();
        while (e > 0 && rest[e - 1] == '#') --e;
        while (e > 0 && rest[e - 1] == ' ') --e;
        text = std::string(rest.substr(0, std::max<size_t>(1, e)));
    }
    size_t end = lineEnd;
    while (end < t.size() && t[end] == '\n') ++end;
    return HeaderMatch{end, static_cast<int>(hashes), std::move(text)};
}

}  // namespace

std::vector<BlockPtr> HeaderParser::Parse(const BlockPtr& block) const {
    if (!IsTextBlock(block)) return {block};
    const std::string& t = block->Text();
    std::vector<BlockPtr> blocks;
    size_t start = 0;
    size_t pos = 0;
    while (pos < t.size()) {
        if (auto match = MatchHeader(t, pos)) {
            if (pos > start) blocks.push_back(std::make_shared<TextBlock>(t.substr(start, pos - start)));
            blocks.push_back(std::make_shared<HeaderBlock>(std::move(match->text), match->level));
            start = pos = match->end;
            continue;
        }
        pos = t.find('\n', pos);
        if (pos == npos) break;
        ++pos;
    }
    if (start == 0) return {block};
    if (start < t.size()) blocks.push_back(std::make_shared<TextBlock>(t.substr(start)));
    return blocks;
}

// --- Lists ------------------------------------------------------------------------------------

namespace {

struct ListMatch {
    size_t end;  // the item line's end (its line feed is not taken)
    bool ordered;
    int32_t index;
    std::string text;
};

std::optional<ListMatch> MatchListItem(const std::string& t, size_t q) {
    size_t s = 0;
    while (q + s < t.size() && t[q + s] == ' ') ++s;
    if (s > 3) return std::nullopt;
    const size_t m = q + s;
    if (m >= t.size()) return std::nullopt;
    size_t markerLength = 0;
    bool ordered = false;
    int32_t index = 0;
    if (t[m] == '*' || t[m] == '+' || t[m] == '-') {
        markerLength = 1;
    } else if (IsDigit(t[m])) {
        size_t d = 0;
        while (m + d < t.size() && IsDigit(t[m + d])) ++d;
        if (m + d >= t.size() || t[m + d] != '.') return std::nullopt;
        // A number beyond 32 bits is no item number: the line stays text.
        auto [end, error] = std::from_chars(t.data() + m, t.data() + m + d, index);
        if (error != std::errc() || end != t.data() + m + d) return std::nullopt;
        markerLength = d + 1;
        ordered = true;
    } else {
        return std::nullopt;
    }
    const size_t p = m + markerLength;
    size_t k = 0;
    while (p + k < t.size() && t[p + k] == ' ') ++k;
    if (k == 0) return std::nullopt;
    size_t lineEnd = t.find('\n', p);
    if (lineEnd == npos) lineEnd = t.size();
    std::string text;
    if (p + k == lineEnd) {
        if (k < 2) return std::nullopt;
        text = " ";
    } else {
        text = t.substr(p + k, lineEnd - p - k);
    }
    return ListMatch{lineEnd, ordered, index, std::move(text)};
}

}  // namespace

std::vector<BlockPtr> ListParser::Parse(const BlockPtr& block) const {
    if (!IsTextBlock(block)) return {block};
    const std::string& t = block->Text();
    std::vector<BlockPtr> blocks;
    size_t start = 0;
    bool any = false;
    while (start < t.size()) {
        // The remainder's start (taking one leading line feed), then every line start after it.
        size_t matchStart = start;
        auto match = MatchListItem(t, t[start] == '\n' ? start + 1 : start);
        for (size_t p = t.find('\n', start); !match && p != npos; p = t.find('\n', p + 1)) {
            matchStart = p + 1;
            match = MatchListItem(t, matchStart);
        }
        if (!match) break;
        any = true;
        if (matchStart > start) blocks.push_back(std::make_shared<TextBlock>(t.substr(start, matchStart - start)));
        if (match->ordered) blocks.push_back(std::make_shared<OrderedListBlock>(std::move(match->text), match->index));
        else blocks.push_back(std::make_shared<UnorderedListBlock>(std::move(match->text)));
        start = match->end;
    }
    if (!any) return {block};
    if (start < t.size()) blocks.push_back(std::make_shared<TextBlock>(t.substr(start)));
    return blocks;
}

// --- Leading ----------------------------------------------------------------------------------

std::vector<BlockPtr> LeadingParser::Parse(const BlockPtr& block) const {
    if (!IsTextBlock(block)) return {block};
    const std::string& t = block->Text();
    size_t begin = 0, end = t.size();
    while (begin < end && t[begin] == '\n') ++begin;
    while (end > begin && t[end - 1] == '\n') --end;
    std::string result;
    result.reserve(end - begin);
    size_t p = begin;
    bool first = true;
    while (p < end) {
        // One piece: up to the next run of two or more line feeds.
        size_t pieceEnd = p;
        while (pieceEnd < end && !(t[pieceEnd] == '\n' && pieceEnd + 1 < end && t[pieceEnd + 1] == '\n')) ++pieceEnd;
        size_t pieceBegin = p;
        while (pieceBegin < pieceEnd && t[pieceBegin] == ' ') ++pieceBegin;
        if (!first) result += "\n\n";
        result.append(t, pieceBegin, pieceEnd - pieceBegin);
        first = false;
        p = pieceEnd;
        while (p < end && t[p] == '\n') ++p;
    }
    if (result.empty()) return {};
    block->ReplaceText(std::move(result));
    return {block};
}

// --- Links ------------------------------------------------------------------------------------

namespace {

// The items of one nesting level: maximal runs of other characters, or a balanced pair around
// the next level's items; the innermost level allows only an empty pair. Items are taken whole
// (the pattern's atomic groups), so the end found is the only one. The position after them.
size_t NestedItems(const std::string& t, size_t p, int depth, char open, char close, bool stopAtSpace) {
    while (p < t.size()) {
        const char c = t[p];
        if (c == open) {
            if (depth >= Constants::NestDepth) {
                if (p + 1 < t.size() && t[p + 1] == close) {
                    p += 2;
                    continue;
                }
                return p;
            }
            const size_t inner = NestedItems(t, p + 1, depth + 1, open, close, stopAtSpace);
            if (inner < t.size() && t[inner] == close) {
                p = inner + 1;
                continue;
            }
            return p;
        }
        if (c == close || (stopAtSpace && IsSpace(c))) return p;
        while (p < t.size() && t[p] != open && t[p] != close && !(stopAtSpace && IsSpace(t[p]))) ++p;
    }
    return p;
}

// Where a title may close: for each position, the first quote of each kind at or after it that
// only blanks separate from a ")", and the next line feed.
struct TitleIndex {
    explicit TitleIndex(const std::string& t)
        : nextSingle(t.size() + 2, npos), nextDouble(t.size() + 2, npos), nextLineFeed(t.size() + 2, t.size()) {
        std::vector<bool> blanksThenParen(t.size() + 1, false);
        for (size_t i = t.size(); i-- > 0;) {
            blanksThenParen[i] = t[i] == ')' || (t[i] == ' ' && blanksThenParen[i + 1]);
            nextSingle[i] = nextSingle[i + 1];
            nextDouble[i] = nextDouble[i + 1];
            nextLineFeed[i] = t[i] == '\n' ? i : nextLineFeed[i + 1];
            const bool closes = i + 1 < t.size() && blanksThenParen[i + 1];
            if (closes && t[i] == '\'') nextSingle[i] = i;
            if (closes && t[i] == '"') nextDouble[i] = i;
        }
    }
    std::vector<size_t> nextSingle, nextDouble, nextLineFeed;
};

struct Anchor {
    size_t end;
    std::string text, address, title;
};

// "[" text "]" "(" blanks address blanks [quote title quote blanks] ")" at p.
std::optional<Anchor> MatchAnchor(const std::string& t, size_t p, const TitleIndex& index) {
    const size_t textEnd = NestedItems(t, p + 1, 1, '[', ']', false);
    if (textEnd + 1 >= t.size() || t[textEnd] != ']' || t[textEnd + 1] != '(') return std::nullopt;
    size_t a = textEnd + 2;
    while (a < t.size() && t[a] == ' ') ++a;
    // The address's top-level items; fewer of them are tried when the rest does not fit.
    std::vector<size_t> bounds{a};
    for (size_t q = a; q < t.size();) {
        size_t next;
        if (t[q] == '(') {
            const size_t inner = NestedItems(t, q + 1, 2, '(', ')', true);
            if (inner >= t.size() || t[inner] != ')') break;
            next = inner + 1;
        } else if (t[q] == ')' || IsSpace(t[q])) {
            break;
        } else {
            next = q;
            while (next < t.size() && t[next] != '(' && t[next] != ')' && !IsSpace(t[next])) ++next;
        }
        bounds.push_back(next);
        q = next;
    }
    for (size_t i = bounds.size(); i-- > 0;) {
        const size_t b = bounds[i];
        size_t q = b;
        while (q < t.size() && t[q] == ' ') ++q;
        if (q >= t.size()) continue;
        if (t[q] == ')') return Anchor{q + 1, t.substr(p + 1, textEnd - p - 1), t.substr(a, b - a), {}};
        if (t[q] == '\'' || t[q] == '"') {
            const size_t r = (t[q] == '"' ? index.nextDouble : index.nextSingle)[q + 1];
            if (r == npos || index.nextLineFeed[q + 1] < r) continue;
            size_t close = r + 1;
            while (t[close] == ' ') ++close;
            return Anchor{close + 1, t.substr(p + 1, textEnd - p - 1), t.substr(a, b - a), t.substr(q + 1, r - q - 1)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string LinkParser::AttributeEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '>': out += "&gt;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string LinkParser::EncodeAddress(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (char c : address) {
        switch (c) {
            case '"': out += "%22"; break;
            case '<': out += "%3C"; break;
            case '>': out += "%3E"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string LinkParser::ReplaceLinks(const std::string& t) {
    if (t.find('[') == npos) return t;
    const TitleIndex index(t);
    std::string out;
    out.reserve(t.size());
    size_t copied = 0;
    for (size_t p = t.find('['); p != npos; p = t.find('[', p)) {
        auto anchor = MatchAnchor(t, p, index);
        if (!anchor) {
            ++p;
            continue;
        }
        std::string address = anchor->address;
        if (address.size() >= 2 && address.front() == '<' && address.back() == '>')
            address = address.substr(1, address.size() - 2);
        address = EncodeAddress(address);
        out.append(t, copied, p - copied);
        out += "<a href=\"" + address + "\"";
        if (!anchor->title.empty()) out += " title=\"" + AttributeEncode(anchor->title) + "\"";
        out += ">" + (anchor->text.empty() ? address : anchor->text) + "</a>";
        copied = p = anchor->end;
    }
    out.append(t, copied, npos);
    return out;
}

std::vector<BlockPtr> LinkParser::Parse(const BlockPtr& block) const {
    if (block->Text().find('[') != npos) block->ReplaceText(ReplaceLinks(block->Text()));
    return {block};
}

// --- Bold -------------------------------------------------------------------------------------

namespace {

// For one delimiter ("**" or "__"): the positions where it may close a span (a delimiter
// right after a character that is no white space), the first at or after each position and the
// last at or before it.
struct Closers {
    Closers(const std::string& t, char mark) : next(t.size() + 1, npos), previous(t.size() + 1, npos) {
        auto closes = [&](size_t k) {
            return k > 0 && k + 1 < t.size() && t[k] == mark && t[k + 1] == mark && !IsSpace(t[k - 1]);
        };
        for (size_t k = t.size(); k-- > 0;) next[k] = closes(k) ? k : next[k + 1];
        size_t last = npos;
        for (size_t k = 0; k <= t.size(); ++k) {
            if (k < t.size() && closes(k)) last = k;
            previous[k] = last;
        }
    }
    std::vector<size_t> next, previous;
};

bool IsBoldMark(char c) { return c == '*' || c == '_'; }

}  // namespace

std::string BoldParser::ReplaceBold(const std::string& t) {
    if (t.find("**") == npos && t.find("__") == npos) return t;
    const Closers stars(t, '*'), lines(t, '_');
    // The [*_] runs: where the run that covers each position ends.
    std::vector<size_t> runEnd(t.size() + 1, 0);
    runEnd[t.size()] = t.size();
    for (size_t k = t.size(); k-- > 0;) runEnd[k] = IsBoldMark(t[k]) ? runEnd[k + 1] : k;
    std::string out;
    out.reserve(t.size());
    size_t copied = 0;
    for (size_t i = 0; i + 2 < t.size();) {
        const char mark = t[i];
        if (!IsBoldMark(mark) || t[i + 1] != mark || IsSpace(t[i + 2])) {
            ++i;
            continue;
        }
        const Closers& closers = mark == '*' ? stars : lines;
        // The shortest text first (at least one character), then the longest run of "*" and "_"
        // that still lets a closing delimiter follow.
        const size_t first = closers.next[i + 3 <= t.size() ? i + 3 : t.size()];
        if (first == npos) {
            ++i;
            continue;
        }
        size_t q = first;
        while (q > i + 3 && IsBoldMark(t[q - 1])) --q;
        const size_t k = closers.previous[runEnd[q]];
        out.append(t, copied, i - copied);
        out += "<b>";
        out.append(t, i + 2, k - i - 2);
        out += "</b>";
        copied = i = k + 2;
    }
    out.append(t, copied, npos);
    return out;
}

std::vector<BlockPtr> BoldParser::Parse(const BlockPtr& block) const {
    block->ReplaceText(ReplaceBold(block->Text()));
    return {block};
}

// --- Breaks -----------------------------------------------------------------------------------

std::vector<BlockPtr> BreaksParser::Parse(const BlockPtr& block) const {
    const std::string& t = block->Text();
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\n' && i + 1 < t.size() && t[i + 1] == '\n') {
            while (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        }
        out += t[i];
    }
    block->ReplaceText(std::move(out));
    return {block};
}

// --- The chain --------------------------------------------------------------------------------

const std::vector<std::shared_ptr<const IBlockParser>>& MarkdownParser::BlockParsers() {
    static const std::vector<std::shared_ptr<const IBlockParser>> parsers{
        std::make_shared<NormalizeParser>(), std::make_shared<HeaderParser>(), std::make_shared<ListParser>(),
        std::make_shared<LeadingParser>(),   std::make_shared<LinkParser>(),   std::make_shared<BoldParser>()};
    return parsers;
}

std::vector<BlockPtr> MarkdownParser::Parse(std::string_view text) {
    if (text.empty()) return {};
    return ParseBlocks({std::make_shared<TextBlock>(std::string(text))});
}

std::vector<BlockPtr> MarkdownParser::ParseBlocks(std::vector<BlockPtr> blocks) {
    for (const auto& parser : BlockParsers()) {
        std::vector<BlockPtr> next;
        next.reserve(blocks.size());
        for (const auto& block : blocks) {
            const std::string before = block->Text();
            try {
                for (auto& result : parser->Parse(block)) next.push_back(std::move(result));
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("MarkdownParser.ParseBlocks: a block is left as it was: ") + e.what());
                block->ReplaceText(before);
                next.push_back(block);
            }
        }
        blocks = std::move(next);
    }
    return blocks;
}

}  // namespace Tarq::Markdown
