/*
 * Scans rich text from one "<" to the next with a stack of open tags, turning matched pairs into
 * ranges and links into records. DisplayScan holds the stack and the running counts; Process and
 * Fix feed it positions from left to right, and it either consumes a tag or answers 0 and leaves
 * the place to its caller. Process edits its working copy during the scan, inserting colour tags
 * for links, and copies the text without link tags to the output piece by piece. The ranges then
 * become the tag map, from which the link positions are counted. Fix needs just the stack that is
 * left over.
 */
#include "ui/text/TagProcessing.h"

#include <algorithm>

#include "ui/text/Utf16.h"

namespace Tarq::Interface {
namespace {

using Text = std::u16string;
constexpr size_t None = std::u16string::npos;

// p must not exceed the size of s, or compare throws. Where s ends before the whole of what, the
// two simply differ.
bool At(const Text& s, size_t p, std::u16string_view what) { return s.compare(p, what.size(), what) == 0; }

struct Opening {
    tagType type;
    size_t length;  // 0: no display opening tag here
};

// Rules for display tags that open: "<b>", "<i>" exactly; "<size", "<color", "<material" up
// to the next ">"; "<quad" up to the next "/>" (finished at once).
Opening OpeningAt(const Text& s, size_t p) {
    if (At(s, p, u"<quad")) {
        // Without a later "/>" this falls through; no other rule matches "<quad", so the result is
        // length 0.
        size_t end = s.find(u"/>", p);
        if (end != None) return {tagType::QUAD, end + 2 - p};
    }
    if (At(s, p, u"<b>")) return {tagType::B, 3};
    if (At(s, p, u"<i>")) return {tagType::I, 3};
    static constexpr std::pair<std::u16string_view, tagType> prefixes[] = {
        {u"<size", tagType::SIZE}, {u"<color", tagType::COLOR}, {u"<material", tagType::MATERIAL}};
    // Only the beginning is compared, and all up to the ">" belongs to the tag: "<size=20>" gives
    // length 9.
    for (const auto& [prefix, type] : prefixes)
        if (At(s, p, prefix)) {
            size_t end = s.find(u'>', p);
            if (end != None) return {type, end + 1 - p};
        }
    return {tagType::B, 0};
}

// Neither "</quad>" nor "</a>" is looked for: a quad is complete in itself, and the end of a link
// is handled by Process.
std::optional<tagType> ClosingAt(const Text& s, size_t p) {
    static constexpr tagType types[] = {tagType::B, tagType::I, tagType::SIZE, tagType::COLOR, tagType::MATERIAL};
    for (tagType t : types)
        if (At(s, p, tagRange::CloseString(t))) return t;
    return std::nullopt;
}

// The display-tag part of the scan, shared by Process and Fix.
struct DisplayScan {
    std::vector<tagRange> stack;
    std::vector<tagRange> ranges;
    int removed = 0;   // L: link-tag characters taken out so far
    int display = 0;   // D: display-tag characters met so far

    // Applies the display rules at p; the length of what was consumed, or 0 when none applied
    // (a closing tag skipped counts as none).
    size_t Apply(const Text& s, size_t p) {
        Opening o = OpeningAt(s, p);
        if (o.length != 0) {
            // p still counts the link tags, so removed is taken off to get the index in the text
            // without them.
            tagRange r{o.type, static_cast<int>(p) - removed, static_cast<int>(o.length)};
            if (o.type == tagType::QUAD)
                ranges.push_back(r);
            else
                stack.push_back(r);
            display += r.length;
            return o.length;
        }
        if (auto closing = ClosingAt(s, p); closing && !stack.empty()) {
            // A mismatch changes nothing. In "<i>a<b>b</i>c</b>" the "</i>" meets b on top and is
            // passed over, "</b>" then closes b, and i never gets a range.
            if (stack.back().type != *closing) return 0;
            const int length = static_cast<int>(tagRange::CloseString(*closing).size());
            // The opening tag's range is released only here, together with its closing tag, so a
            // tag never closed leaves no mark in the map.
            ranges.push_back(stack.back());
            stack.pop_back();
            ranges.push_back({*closing, static_cast<int>(p) - removed, length});
            display += length;
            return length;
        }
        return 0;
    }
};

// Takes one whole link tag. The result is empty when the quoted target is absent or its closing
// quote is missing, and Process then drops the record.
std::optional<std::string> HrefOf(const Text& tag) {
    size_t a = tag.find(u"href=\"");
    if (a == None) return std::nullopt;
    a += 6;
    size_t b = tag.find(u'"', a);
    if (b == None) return std::nullopt;
    return ToUtf8(std::u16string_view(tag).substr(a, b - a));
}

}  // namespace

std::u16string_view tagRange::CloseString(tagType type) {
    switch (type) {
        case tagType::B: return u"</b>";
        case tagType::I: return u"</i>";
        case tagType::SIZE: return u"</size>";
        case tagType::COLOR: return u"</color>";
        case tagType::MATERIAL: return u"</material>";
        case tagType::QUAD: return u"</quad>";
        case tagType::A: return u"</a>";
    }
    return u"";
}

TagProcessingResult TagProcessing::Process(std::string_view utf8) { return Process(ToUtf16(utf8)); }

TagProcessingResult TagProcessing::Process(std::u16string_view str) {
    Text w(str);
    Text out;
    DisplayScan scan;
    struct Link {
        std::shared_ptr<HrefInfo> info;
        int end = -1;  // index of its end in the text without link tags; -1 while open
    };
    std::vector<Link> links;
    // Everything in w before this index has either been copied to out or left out as a link tag.
    size_t copy = 0;
    size_t p = w.find(u'<');
    // A "<" as the last character cannot begin a tag. The size is read anew each round because w
    // grows.
    while (p != None && p + 1 < w.size()) {
        size_t next = p + 1;
        if (size_t used = scan.Apply(w, p); used != 0) {
            next = p + used;
        } else if (At(w, p, u"<a ") && w.find(u'>', p + 1) != None) {
            const size_t c = w.find(u'>', p + 1) + 1 - p;
            auto info = std::make_shared<HrefInfo>();
            info->StartInOriginalText = static_cast<int>(p);
            info->StartInTextWithEngineTags = static_cast<int>(p) - scan.removed;
            info->StartInTextWithNoTags = static_cast<int>(p) - scan.removed - scan.display;
            info->Href = HrefOf(w.substr(p, c));
            // This entry only marks the link on the stack. It never becomes a range, since its
            // characters are not in the output.
            scan.stack.push_back({tagType::A, static_cast<int>(p) - scan.removed, static_cast<int>(c)});
            scan.removed += static_cast<int>(c);
            links.push_back({info});
            out.append(w, copy, p - copy);
            copy = p + c;
            // The scan resumes right on the inserted placeholder, so Apply reads it like any other
            // colour tag and stacks it above the link.
            w.insert(p + c, LinkColorPlaceholder);
            next = p + c;
        } else if (At(w, p, u"</a>") && !scan.stack.empty()) {
            // The closing colour tag has to stand before "</a>" and be applied first: it takes the
            // placeholder off the stack, which can bring the link to the top. p then steps over
            // its 8 characters, back to "</a>".
            w.insert(p, u"</color>");
            scan.Apply(w, p);
            p += 8;
            if (!scan.stack.empty() && scan.stack.back().type == tagType::A) {
                scan.stack.pop_back();
                // Taken before the 4 characters of "</a>" join removed, this is the index just
                // after "</color>" in the output.
                const int end = static_cast<int>(p) - scan.removed;
                scan.removed += 4;
                if (!links.empty()) {
                    Link& last = links.back();
                    last.info->Length =
                        static_cast<int>(p) - scan.display - scan.removed - last.info->StartInTextWithNoTags + 4;
                    last.end = end;
                }
                out.append(w, copy, p - copy);
                copy = p + 4;
            }
            next = p + 4;
        }
        p = w.find(u'<', next);
    }
    if (copy < w.size()) out.append(w, copy, None);

    TagProcessingResult result;
    // The same length as out. For "See <a href="x">here</a>" w has grown from 24 to 47 and the
    // link tags make 16, which leaves 31.
    result.IsTagMapWithoutNonEngineTags.assign(w.size() - static_cast<size_t>(scan.removed), false);
    auto& map = result.IsTagMapWithoutNonEngineTags;
    for (const tagRange& r : scan.ranges)
        for (int k = r.start; k < r.start + r.length && k < static_cast<int>(map.size()); ++k)
            if (k >= 0) map[static_cast<size_t>(k)] = true;
    // Counted during the scan, a link's start takes every display tag met before it, also those
    // never closed, which the map leaves as plain characters: count again from the map.
    auto plainBefore = [&](int index) {
        index = std::clamp(index, 0, static_cast<int>(map.size()));
        return static_cast<int>(std::count(map.begin(), map.begin() + index, false));
    };
    for (Link& link : links) {
        link.info->StartInTextWithNoTags = plainBefore(link.info->StartInTextWithEngineTags);
        // Subtracting two counts leaves out the tags inside the link. In the example 8 plain
        // characters stand before the end and 4 before the start, so the length is 4. A link that
        // was never closed keeps 0.
        if (link.end >= 0) link.info->Length = plainBefore(link.end) - link.info->StartInTextWithNoTags;
        if (link.info->Href) result.Hrefs.push_back(link.info);
    }
    result.StringWithoutNonEngineTags = std::move(out);
    return result;
}

std::string TagProcessing::Fix(std::string_view utf8) { return ToUtf8(Fix(ToUtf16(utf8))); }

std::u16string TagProcessing::Fix(std::u16string_view str) {
    Text s(str);
    DisplayScan scan;
    size_t p = s.find(u'<');
    while (p != None && p + 1 < s.size()) {
        size_t used = scan.Apply(s, p);
        // Moves on by at least one character; otherwise a "<" that no rule consumed would be found
        // again forever.
        p = s.find(u'<', p + std::max<size_t>(used, 1));
    }
    for (auto it = scan.stack.rbegin(); it != scan.stack.rend(); ++it) s += tagRange::CloseString(it->type);
    return s;
}

}  // namespace Tarq::Interface
