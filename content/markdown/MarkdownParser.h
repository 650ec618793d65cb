#pragma once
// The news bodies' small Markdown: a text becomes a flat sequence of blocks (paragraph text,
// headers of level 1 to 6, unordered and ordered list items, one line each), and inline bold text
// and links become the text control's tags "<b>…</b>" and "<a href=\"…\" title=\"…\">…</a>".
// Nothing else is Markdown here: single-star emphasis, underlined headers, block quotes, code
// blocks, images, reference and automatic links pass through as plain text.
//
// The matchers are written by hand, each linear in its text: the link text's brackets and the
// address's parentheses nest at most NestDepth levels. Parse never throws: a parser that fails
// leaves its block as it was (logged).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarq::Markdown {

class IBlock {
public:
    virtual ~IBlock() = default;
    virtual const std::string& Text() const = 0;
    virtual void ReplaceText(std::string text) = 0;
};
using BlockPtr = std::shared_ptr<IBlock>;

class BaseBlock : public IBlock {
public:
    explicit BaseBlock(std::string text) : _text(std::move(text)) {}
    const std::string& Text() const override { return _text; }
    void ReplaceText(std::string text) override { _text = std::move(text); }

private:
    std::string _text;
};

// Paragraphs inside it are separated by exactly one empty line.
class TextBlock : public BaseBlock {
public:
    using BaseBlock::BaseBlock;
};

class HeaderBlock : public BaseBlock {
public:
    HeaderBlock(std::string text, int level) : BaseBlock(std::move(text)), Level(level) {}
    int Level;
};

class UnorderedListBlock : public BaseBlock {
public:
    using BaseBlock::BaseBlock;
};

class OrderedListBlock : public BaseBlock {
public:
    OrderedListBlock(std::string text, int32_t index) : BaseBlock(std::move(text)), Index(index) {}
    int32_t Index;
};

class IBlockParser {
public:
    virtual ~IBlockParser() = default;
    // The blocks that take the given one's place.
    virtual std::vector<BlockPtr> Parse(const BlockPtr& block) const = 0;
};

struct Constants {
    static constexpr int TabWidth = 4;
    static constexpr int NestDepth = 6;
};

// Line endings become "\n", tabs spaces to the next multiple of 4, blank lines empty; the text
// ends in at least three line feeds.
class NormalizeParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
    static std::string Normalize(std::string_view text);
};

// "#" to "######", blanks, the header's text, optional closing "#"s, then line feeds.
class HeaderParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
};

// One line per item: up to three spaces, "*", "+", "-" or digits and ".", blanks, the text.
class ListParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
};

// Trims the line feeds at both ends, makes every run of empty lines one, and drops the spaces
// that start each paragraph; an empty block is dropped.
class LeadingParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
};

// [text](address "title") to an anchor.
class LinkParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
    static std::string ReplaceLinks(const std::string& text);
    // ">", "<", "\"" and "'" as entities.
    static std::string AttributeEncode(std::string_view text);
    // '"', '<' and '>' percent-encoded, so that the address cannot leave its attribute; every
    // valid address is unchanged.
    static std::string EncodeAddress(std::string_view address);
};

// **text** and __text__ to "<b>text</b>".
class BoldParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
    static std::string ReplaceBold(const std::string& text);
};

// Every run of empty lines becomes one line feed (not in the chain).
class BreaksParser : public IBlockParser {
public:
    std::vector<BlockPtr> Parse(const BlockPtr& block) const override;
};

class MarkdownParser {
public:
    // Normalize, Header, List, Leading, Link, Bold.
    static const std::vector<std::shared_ptr<const IBlockParser>>& BlockParsers();
    static std::vector<BlockPtr> Parse(std::string_view text);
    static std::vector<BlockPtr> ParseBlocks(std::vector<BlockPtr> blocks);
};

}  // namespace Tarq::Markdown
