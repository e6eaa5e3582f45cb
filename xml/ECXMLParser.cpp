#include "xml/ECXMLParser.h"

#include "common/Errors.h"
#include "common/Text.h"
#include "xml/ByteBlocks.h"
#include "xml/Charset.h"
#include "xml/HTMLEntities.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <utility>

namespace vantreel {

namespace {

constexpr std::size_t npos = std::string_view::npos;

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(Upper(a[i]));
        const unsigned char y = static_cast<unsigned char>(Upper(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// Position of the upper-case Pattern in S, letter case of S ignored.
std::size_t FindIgnoringCase(std::string_view S, std::string_view Pattern) {
    if (Pattern.size() > S.size())
        return npos;
    for (std::size_t i = 0; i + Pattern.size() <= S.size(); ++i) {
        std::size_t k = 0;
        while (k < Pattern.size() && Upper(S[i + k]) == Pattern[k])
            ++k;
        if (k == Pattern.size())
            return i;
    }
    return npos;
}

std::string_view NameOfLine(std::string_view Line) {
    const std::size_t eq = Line.find('=');
    return eq == npos ? std::string_view() : Line.substr(0, eq);
}

// Lines grouped by name, letter case ignored, for "the first line with that
// name" without a scan per look-up. Only lines with "=" have a name to be found by.
struct NameGroups {
    explicit NameGroups(const std::vector<std::string> &Lines) : groupOf(Lines.size(), -1) {
        for (std::size_t i = 0; i < Lines.size(); ++i)
            if (Lines[i].find('=') != npos)
                order.push_back(static_cast<int>(i));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return LessIgnoringCase(NameOfLine(Lines[static_cast<std::size_t>(a)]),
                                    NameOfLine(Lines[static_cast<std::size_t>(b)]));
        });
        front.resize(order.size());
        end.resize(order.size());
        for (std::size_t start = 0; start < order.size();) {
            const std::string_view name = NameOfLine(Lines[static_cast<std::size_t>(order[start])]);
            std::size_t stop = start + 1;
            while (
                stop < order.size() &&
                EqualsIgnoringCase(NameOfLine(Lines[static_cast<std::size_t>(order[stop])]), name))
                ++stop;
            for (std::size_t k = start; k < stop; ++k)
                groupOf[static_cast<std::size_t>(order[k])] = static_cast<int>(start);
            front[start] = start;
            end[start] = stop;
            if (name.empty())
                emptyName = static_cast<int>(start);
            start = stop;
        }
    }

    // The group a line of this name would be found in: its own for a line with
    // "=", the group of the empty name for one without.
    [[nodiscard]] int GroupFor(std::size_t Line) const {
        return groupOf[Line] >= 0 ? groupOf[Line] : emptyName;
    }

    // The first line of the group still standing, -1 when none.
    [[nodiscard]] int First(int Group) const {
        if (Group < 0)
            return -1;
        const std::size_t g = static_cast<std::size_t>(Group);
        return front[g] < end[g] ? order[front[g]] : -1;
    }

    // The group's first line is gone; the next one takes its place.
    void DropFirst(int Group) { ++front[static_cast<std::size_t>(Group)]; }

    std::vector<int> order;   // lines with "=", by name, in line order within a name
    std::vector<int> groupOf; // start in order of the line's group; -1 without "="
    std::vector<std::size_t> front, end;
    int emptyName = -1;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Decodes the reference at S[At] (an "&") into Out, which has room for four
// bytes; returns the number of bytes of S it takes, and in Written the bytes
// written, or 0 when it stays as written.
std::size_t DecodeReference(char *Out, std::size_t &Written, std::string_view S, std::size_t At,
                            TXMLEncoding Encoding) {
    const std::string_view rest = S.substr(At + 1);
    if (!rest.empty() && rest[0] == '#') {
        const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
        const unsigned base = hex ? 16 : 10;
        std::size_t end = hex ? 2 : 1;
        const std::size_t first = end;
        char32_t codePoint = 0;
        for (; end < rest.size(); ++end) {
            const int digit = HexValue(rest[end]);
            if (digit < 0 || static_cast<unsigned>(digit) >= base)
                break;
            // Saturate beyond the last code point, so long digit runs cannot wrap.
            codePoint =
                std::min<char32_t>(codePoint * base + static_cast<char32_t>(digit), 0x110000);
        }
        if (end == first || end >= rest.size() || rest[end] != ';')
            return 0;
        Written = encodeCodePoint(Out, codePoint, Encoding);
        return Written == 0 ? 0 : end + 2;
    }
    // XML's five entities, by far the commonest, before the general look-up.
    struct Simple {
        std::string_view text;
        char byte;
    };
    static constexpr Simple simple[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const Simple &e : simple) {
        if (rest.substr(0, e.text.size()) == e.text) {
            Out[0] = e.byte;
            Written = 1;
            return e.text.size() + 1;
        }
    }
    std::size_t end = 0;
    while (end < rest.size() && end < 8 && IsNameByte(rest[end]))
        ++end;
    if (end == 0 || end >= rest.size() || rest[end] != ';')
        return 0;
    // HTML's named entities (which feeds carry in from their HTML) decode like
    // character references.
    const char32_t codePoint = HTMLEntityCodePoint(rest.substr(0, end));
    if (codePoint == 0)
        return 0;
    Written = encodeCodePoint(Out, codePoint, Encoding);
    return Written == 0 ? 0 : end + 2;
}

// Appends S decoded to Out, written in place: no reference and no "<br/>" is
// shorter than what it stands for, so S's size is room enough. Sixteen bytes
// at a time are copied while sixteen remain, as the output never runs ahead of
// the input.
void AppendDecoded(std::string &Out, std::string_view S, TXMLEncoding Encoding, bool LineBreaks) {
    if (S.empty())
        return; // an empty view may have no bytes to copy from
    const std::size_t start = Out.size();
    Out.resize(start + S.size());
    char *const base = Out.data();
    char *out = base + start;
    const char *in = S.data();
    const std::size_t n = S.size();
    // LineBreaks off: a second look for '&' stands in for the look for '<'.
    const unsigned char lt = LineBreaks ? '<' : '&';
    std::size_t i = 0;
    while (i < n) {
        std::size_t run;
        if (n - i >= 16) {
            const blocks::Bytes block = blocks::BlockAt(in + i);
            blocks::StoreAt(out, block);
            run = blocks::FirstSet((block == '&') | (block == lt));
        } else {
            run = 0;
            while (i + run < n && in[i + run] != '&' && in[i + run] != static_cast<char>(lt))
                ++run;
            std::memcpy(out, in + i, run);
        }
        out += std::min(run, n - i);
        i += run;
        if (i >= n || run == 16)
            continue;
        std::size_t taken = 0;
        std::size_t written = 0;
        if (in[i] == '&') {
            taken = DecodeReference(out, written, S, i, Encoding);
        } else if (S.substr(i, 5) == "<br/>") {
            out[0] = '\r';
            out[1] = '\n';
            written = 2;
            taken = 5;
        }
        if (taken == 0) {
            *out = in[i];
            written = 1;
            taken = 1;
        }
        out += written;
        i += taken;
    }
    Out.resize(static_cast<std::size_t>(out - base));
}

void AppendEncoded(std::string &Out, std::string_view S) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char *replacement = nullptr;
        std::size_t taken = 1;
        switch (S[i]) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = "&quot;";
            break;
        case '\r':
            if (i + 1 < S.size() && S[i + 1] == '\n') {
                replacement = "<br/>";
                taken = 2;
            }
            break;
        default:
            break;
        }
        if (replacement == nullptr)
            continue;
        Out.append(S.substr(from, i - from));
        Out += replacement;
        i += taken - 1;
        from = i + 1;
    }
    Out.append(S.substr(from));
}

// Splits like a string list given a text: CR LF, a lone CR or a lone LF ends a
// line, and a break at the very end makes no empty last line.
std::vector<std::string> SplitLines(std::string_view Text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < Text.size()) {
        const std::size_t start = i;
        while (i < Text.size() && Text[i] != '\r' && Text[i] != '\n')
            ++i;
        lines.emplace_back(Text.substr(start, i - start));
        if (i < Text.size() && Text[i] == '\r')
            ++i;
        if (i < Text.size() && Text[i] == '\n')
            ++i;
    }
    return lines;
}

bool IsAscii(std::string_view S) {
    // Sixty-four bytes at a time, then sixteen: a saved document can be large.
    using blocks::BlockAt;
    const char *p = S.data();
    blocks::Bytes any{};
    std::size_t i = 0;
    for (; i + 64 <= S.size(); i += 64)
        any |= BlockAt(p + i) | BlockAt(p + i + 16) | BlockAt(p + i + 32) | BlockAt(p + i + 48);
    for (; i + 16 <= S.size(); i += 16)
        any |= BlockAt(p + i);
    unsigned char rest = 0;
    for (; i < S.size(); ++i)
        rest |= static_cast<unsigned char>(p[i]);
    return blocks::FirstSet(any > 127) == 16 && rest < 0x80;
}

bool IsXMLDeclaration(std::string_view S) {
    return S.size() > 5 && EqualsIgnoringCase(S.substr(0, 5), "<?xml") &&
           (static_cast<unsigned char>(S[5]) <= 32 || S[5] == '?');
}

} // namespace

// ---- TXMLAttributes ----

const std::string &TXMLAttributes::Strings(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
    return FLines[static_cast<std::size_t>(Index)];
}

std::string_view TXMLAttributes::Names(int Index) const {
    return NameOfLine(Strings(Index));
}

int TXMLAttributes::IndexOfName(std::string_view Name) const {
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const std::size_t eq = FLines[i].find('=');
        if (eq != npos && EqualsIgnoringCase(std::string_view(FLines[i]).substr(0, eq), Name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TXMLAttributes::Values(std::string_view Name) const {
    const int i = IndexOfName(Name);
    if (i < 0)
        return {};
    const std::string &line = FLines[static_cast<std::size_t>(i)];
    return line.substr(line.find('=') + 1);
}

// ---- functions ----

std::string TagName(std::string_view TagText) {
    const std::string_view t = TagText.substr(std::min<std::size_t>(1, TagText.size()));
    std::size_t p = t.find(' ');
    if (p == npos)
        p = t.find('/');
    if (p != npos)
        return std::string(t.substr(0, p));
    return std::string(t.substr(0, t.empty() ? 0 : t.size() - 1));
}

void ParseAttributes(std::string_view TagText, TXMLAttributes &List, TXMLEncoding Encoding) {
    List.FLines.clear();
    const std::size_t space = TagText.find(' ');
    if (space == npos)
        return;
    std::size_t close = TagText.find('>');
    if (close != npos && close >= 1 && TagText[close - 1] == '/')
        --close;
    if (close == npos || close <= space + 1)
        return;

    // Spaces outside double quotes separate attributes.
    std::string t(TagText.substr(space + 1, close - space - 1));
    std::string separated;
    separated.reserve(t.size() + 8);
    bool quoted = false;
    for (const char c : t) {
        if (c == '"')
            quoted = !quoted;
        if (c == ' ' && !quoted)
            separated += "\r\n";
        else
            separated += c;
    }
    std::vector<std::string> lines = SplitLines(separated);

    NameGroups groups(lines);
    std::vector<bool> dropped(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string name(NameOfLine(lines[i]));
        const int group = groups.GroupFor(i);
        const int first = groups.First(group);
        std::string_view value;
        if (first >= 0) {
            const std::string &line = lines[static_cast<std::size_t>(first)];
            value = std::string_view(line).substr(line.find('=') + 1);
        }
        if (value.size() > 2) {
            if (value.front() == '"')
                value.remove_prefix(1);
            if (value.back() == '"')
                value.remove_suffix(1);
        }
        std::string decoded = XMLDecode(value, Encoding);
        if (first < 0)
            continue; // an empty value for a name no line has changes nothing
        if (decoded.empty()) {
            dropped[static_cast<std::size_t>(first)] = true;
            groups.DropFirst(group);
        } else {
            lines[static_cast<std::size_t>(first)] = name + "=" + decoded;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!dropped[i])
            List.FLines.push_back(std::move(lines[i]));
}

std::string XMLDecode(std::string_view S, TXMLEncoding Encoding) {
    std::string out;
    out.reserve(S.size());
    AppendDecoded(out, S, Encoding, true);
    return out;
}

std::string XMLEncode(std::string_view S) {
    std::string out;
    out.reserve(S.size());
    AppendEncoded(out, S);
    return out;
}

// ---- TXMLItemPool ----

// Slots for the items of one tree, taken from blocks of a few hundred. A slot
// given back is reused by the next item; when the last item goes, all blocks
// but the first are freed.
class TXMLItemPool {
public:
    // Room for one item; throws std::bad_alloc.
    void *Take() {
        ++FLive;
        if (FFree != nullptr) {
            Slot *slot = FFree;
            FFree = slot->next;
            return slot;
        }
        if (FUsed == BlockSlots || FBlocks.empty()) {
            try {
                FBlocks.push_back(std::make_unique_for_overwrite<Slot[]>(BlockSlots));
            } catch (...) {
                --FLive;
                throw;
            }
            FUsed = 0;
        }
        return &FBlocks.back()[FUsed++];
    }

    // The slot of an item whose life has ended.
    void Give(void *Room) noexcept {
        Slot *slot = static_cast<Slot *>(Room);
        slot->next = FFree;
        FFree = slot;
        if (--FLive == 0) {
            FBlocks.resize(1);
            FFree = nullptr;
            FUsed = 0;
        }
    }

private:
    static constexpr std::size_t BlockSlots = 256;
    union Slot {
        Slot *next;
        alignas(TXMLItem) unsigned char item[sizeof(TXMLItem)];
    };
    std::vector<std::unique_ptr<Slot[]>> FBlocks;
    std::size_t FUsed = 0; // slots of the last block handed out
    Slot *FFree = nullptr; // slots given back, each naming the next
    std::size_t FLive = 0;
};

// ---- TXMLItem ----

void TXMLItem::TSlotRelease::operator()(TXMLItem *Item) const noexcept {
    TXMLItemPool *pool = Item->FPool;
    Item->~TXMLItem();
    pool->Give(Item);
}

TXMLItemPool &TXMLItem::Pool() {
    if (FPool == nullptr) {
        FOwnPool = std::make_unique<TXMLItemPool>();
        FPool = FOwnPool.get();
    }
    return *FPool;
}

TXMLItem::TXMLItem() = default;

TXMLItem::~TXMLItem() {
    FNotifyEnabled = false;
    Clear();
}

void TXMLItem::Clear() {
    FNotifyEnabled = false;
    // Children die without recursion over the depth: each hands its own
    // children over before it goes.
    std::vector<TChild> pending = std::move(FChildren);
    FChildren.clear();
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        TChild item = std::move(pending.back());
        pending.pop_back();
        item->FNotifyEnabled = false;
        for (auto child = item->FChildren.rbegin(); child != item->FChildren.rend(); ++child)
            pending.push_back(std::move(*child));
        item->FChildren.clear();
    }
    FAttributes.Clear();
    FName.clear();
    FText.clear();
    FNotifyEnabled = true;
}

void TXMLItem::Changed() {
    if (FNotifyEnabled && FParser != nullptr && FParser->XMLItemChanged)
        FParser->XMLItemChanged(*FParser, *this);
}

TXMLItem &TXMLItem::New() {
    TXMLItemPool &pool = Pool();
    TChild child(new (pool.Take()) TXMLItem());
    child->FPool = &pool;
    child->FParent = this;
    child->FParser = FParser;
    child->FTextPosition = static_cast<std::uint32_t>(
        std::min<std::size_t>(FText.size(), std::numeric_limits<std::uint32_t>::max()));
    if (FChildren.empty())
        FChildren.reserve(4); // an RSS item's four children without regrowing
    FChildren.push_back(std::move(child));
    Changed();
    return *FChildren.back();
}

void TXMLItem::Delete(int Index) {
    if (Index < 0 || Index >= ChildCount())
        throw EListError(Index);
    FChildren.erase(FChildren.begin() + Index);
    Changed();
}

void TXMLItem::Move(TXMLItem &Item, int NewIndex) {
    const int current = IndexOf(Item);
    if (current < 0)
        throw EListError(-1);
    if (current == NewIndex)
        return;
    if (NewIndex < 0 || NewIndex >= ChildCount())
        throw EListError(NewIndex);
    TChild moving = std::move(FChildren[static_cast<std::size_t>(current)]);
    FChildren.erase(FChildren.begin() + current);
    FChildren.insert(FChildren.begin() + NewIndex, std::move(moving));
}

int TXMLItem::IndexOf(const TXMLItem &Item) const {
    for (std::size_t i = 0; i < FChildren.size(); ++i)
        if (FChildren[i].get() == &Item)
            return static_cast<int>(i);
    return -1;
}

int TXMLItem::IndexOfName(std::string_view Name, int StartIndex) const {
    if (StartIndex >= ChildCount())
        return -1;
    if (StartIndex < 0)
        throw EListError(StartIndex);
    for (std::size_t i = static_cast<std::size_t>(StartIndex); i < FChildren.size(); ++i)
        if (EqualsIgnoringCase(FChildren[i]->FName, Name))
            return static_cast<int>(i);
    return -1;
}

TXMLItem &TXMLItem::Children(int Index) const {
    if (Index < 0 || Index >= ChildCount())
        throw EListError(Index);
    return *FChildren[static_cast<std::size_t>(Index)];
}

TXMLItem &TXMLItem::ChildByName(std::string_view Name) {
    const int found = IndexOfName(Name, 0);
    if (found >= 0)
        return *FChildren[static_cast<std::size_t>(found)];
    TXMLItem &child = New();
    child.SetName(std::string(Name));
    return child;
}

void TXMLItem::SetName(std::string Value) {
    FName = std::move(Value);
    Changed();
}

void TXMLItem::SetText(std::string Value) {
    FText = std::move(Value);
    Changed();
}

void TXMLItem::SetParser(TECXMLParser *Value) {
    std::vector<TXMLItem *> pending{this};
    while (!pending.empty()) {
        TXMLItem *item = pending.back();
        pending.pop_back();
        item->FParser = Value;
        for (const auto &child : item->FChildren)
            pending.push_back(child.get());
    }
}

void TXMLItem::LoadFromTokens(TXMLTokenizer &Tokenizer) {
    Clear();
    SetName("");
    TXMLEncoding encoding = TXMLEncoding::UTF8;
    // Tokens read as UTF-8 stay in it whatever the document declares.
    const bool asUTF8 = FParser != nullptr && FParser->ConvertToUTF8();
    if (FParser != nullptr)
        FParser->FEncoding = asUTF8 ? "UTF-8" : "";

    // The item tokens go to; nullptr once the loaded item has been closed, after
    // which stray texts, tags and end tags are ignored.
    TXMLItem *current = this;
    // Whether each open item's text is non-blank, the current one last: joining
    // a piece then needs no look at the text already held.
    std::vector<bool> textHeld{false};

    auto addPiece = [&](std::string_view Piece, bool Decode) {
        std::string &text = current->FText;
        const bool held = textHeld.back();
        if (held)
            text += "\r\n";
        else
            text.clear();
        if (Decode)
            AppendDecoded(text, Piece, encoding, false);
        else
            text.append(Piece);
        if (!held)
            textHeld.back() = !isBlank(text);
        current->Changed();
    };
    auto nameFromTag = [&](TXMLItem &Item, std::string_view Tag) {
        Item.SetName(TagName(Tag));
        ParseAttributes(Tag, Item.FAttributes, encoding);
    };

    for (TXMLTokenKind kind = Tokenizer.TokenKind(); kind != xtEnd; kind = Tokenizer.NextToken()) {
        // End tags, comments and declarations are not looked into.
        const bool skipped = kind == xtEndTag || kind == xtComment || kind == xtDeclaration;
        const std::string_view s = skipped ? std::string_view() : Tokenizer.TokenView();
        switch (kind) {
        case xtInstruction:
            if (FindIgnoringCase(s, "XML-STYLESHEET") != npos) {
                if (FParser != nullptr) {
                    const std::size_t href = FindIgnoringCase(s, "HREF=\"");
                    const std::string_view rest =
                        href != npos ? s.substr(href + 6)
                                     : s.substr(std::min<std::size_t>(5, s.size()));
                    const std::size_t quote = rest.find('"');
                    FParser->StyleSheet =
                        quote == npos ? std::string() : std::string(rest.substr(0, quote));
                }
            } else if (!asUTF8 && IsXMLDeclaration(s)) {
                std::string name;
                if (declaredEncoding(s, name)) {
                    encoding = encodingFromName(name);
                    if (FParser != nullptr)
                        FParser->FEncoding = std::move(name);
                }
            }
            break;
        case xtText:
            if (current != nullptr)
                addPiece(s, true);
            break;
        case xtCData:
            if (current != nullptr)
                addPiece(s.substr(9, s.size() >= 12 && s.substr(s.size() - 3) == "]]>"
                                         ? s.size() - 12
                                         : npos),
                         false);
            break;
        case xtStartTag:
            if (current == nullptr)
                break;
            if (!isBlank(current->FName)) {
                current = &current->New();
                textHeld.push_back(false);
            }
            nameFromTag(*current, s);
            break;
        case xtEndTag:
            if (current == nullptr)
                break;
            current = current == this ? nullptr : current->FParent;
            textHeld.pop_back();
            break;
        case xtEmptyTag:
            if (current != nullptr)
                nameFromTag(current->New(), s);
            break;
        default:
            break; // comments and declarations make nothing
        }
    }
}

void TXMLItem::Load(std::istream &Stream, bool Large) {
    TECXMLParser *parser = FParser;
    bool allow = true;
    if (parser != nullptr && parser->BeforeLoad)
        parser->BeforeLoad(*parser, allow);
    if (!allow)
        return;
    {
        // Building the tree reports nothing: the handler is put back however the
        // load ends.
        struct Reattach {
            TECXMLParser *parser;
            TECXMLParser::TXMLItemChanged handler;
            ~Reattach() {
                if (parser != nullptr)
                    parser->XMLItemChanged = std::move(handler);
            }
        } reattach{parser, parser != nullptr ? std::exchange(parser->XMLItemChanged, nullptr)
                                             : TECXMLParser::TXMLItemChanged()};
        // The document in UTF-8, when it has to be converted first.
        std::string utf8;
        std::istringstream converted;
        std::istream *source = &Stream;
        if (parser != nullptr && parser->ConvertToUTF8() && readAsUTF8(Stream, utf8)) {
            converted.str(std::move(utf8));
            source = &converted;
        }
        if (Large) {
            TXMLLargeTokenizer tokenizer(*source);
            LoadFromTokens(tokenizer);
        } else {
            TXMLTokenizer tokenizer(*source);
            LoadFromTokens(tokenizer);
        }
    }
    if (parser != nullptr && parser->OnLoaded)
        parser->OnLoaded(*parser);
}

void TXMLItem::LoadFromStream(std::istream &Stream) {
    Load(Stream, false);
}

void TXMLItem::LoadFromLargeStream(std::istream &Stream) {
    Load(Stream, true);
}

std::string TXMLItem::TagWithAttributes() const {
    std::string out = FName;
    const std::vector<std::string> &lines = FAttributes.Lines();
    if (lines.empty())
        return out;
    const NameGroups groups(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += ' ';
        out += NameOfLine(lines[i]);
        out += "=\"";
        const int first = groups.First(groups.GroupFor(i));
        if (first >= 0) {
            const std::string &line = lines[static_cast<std::size_t>(first)];
            AppendEncoded(out, std::string_view(line).substr(line.find('=') + 1));
        }
        out += '"';
    }
    return out;
}

std::string TXMLItem::AsString(int Indent) {
    const int step = FCrLfInAsString ? 2 : 0;
    const std::string_view lineEnd = FCrLfInAsString ? "\r\n" : "";
    std::string out;

    // Writes the start tag (and the text) of an item; false when the item is
    // complete as an empty-element tag.
    auto open = [&](const TXMLItem &Item, int Pad) {
        out.append(static_cast<std::size_t>(std::max(Pad, 0)), ' ');
        out += '<';
        out += Item.TagWithAttributes();
        const bool blankText = isBlank(Item.FText);
        if (blankText && Item.FChildren.empty()) {
            out += "/>";
            out += lineEnd;
            return false;
        }
        out += '>';
        out += lineEnd;
        if (!blankText) {
            out.append(static_cast<std::size_t>(std::max(Pad + step, 0)), ' ');
            AppendEncoded(out, Item.FText);
            out += lineEnd;
        }
        return true;
    };

    // Depth-first without recursion, so any depth can be written.
    struct Frame {
        TXMLItem *item;
        std::size_t next;
        int pad;
    };
    std::vector<Frame> open_items;
    if (open(*this, Indent))
        open_items.push_back({this, 0, Indent});
    while (!open_items.empty()) {
        Frame &top = open_items.back();
        if (top.next < top.item->FChildren.size()) {
            TXMLItem &child = *top.item->FChildren[top.next++];
            child.FCrLfInAsString = top.item->FCrLfInAsString;
            const int pad = top.pad + step;
            if (open(child, pad))
                open_items.push_back({&child, 0, pad});
            continue;
        }
        out.append(static_cast<std::size_t>(std::max(top.pad, 0)), ' ');
        out += "</";
        out += top.item->FName;
        out += '>';
        out += lineEnd;
        open_items.pop_back();
    }
    return out;
}

// ---- TECXMLParser ----

TECXMLParser::TECXMLParser() {
    FRootItem.SetParser(this);
}

TECXMLParser::~TECXMLParser() = default;

void TECXMLParser::Clear() {
    bool allow = true;
    if (BeforeClear)
        BeforeClear(*this, allow);
    if (!allow)
        return;
    FRootItem.Clear();
    FEncoding.clear();
    if (OnCleared)
        OnCleared(*this);
}

void TECXMLParser::LoadFromFile(const std::string &FileName) {
    std::ifstream file;
    std::error_code error;
    if (!std::filesystem::is_directory(FileName, error))
        file.open(FileName, std::ios::binary);
    if (!file.is_open())
        throw EFOpenError(FileName);
    try {
        LoadFromStream(file);
    } catch (const EParserError &) {
        file.clear();
        file.seekg(0);
        FRootItem.LoadFromLargeStream(file);
    }
}

void TECXMLParser::LoadFromStream(std::istream &Stream) {
    FRootItem.LoadFromStream(Stream);
}

void TECXMLParser::SaveToFile(const std::string &FileName) {
    std::ofstream file;
    std::error_code error;
    if (!std::filesystem::is_directory(FileName, error))
        file.open(FileName, std::ios::binary | std::ios::trunc);
    if (!file.is_open())
        throw EFCreateError(FileName);
    const std::size_t slash = FileName.rfind('/');
    const std::string_view name =
        std::string_view(FileName).substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.rfind('.');
    const bool isXSL = dot != npos && EqualsIgnoringCase(name.substr(dot), ".XSL");
    SaveToStream(file, isXSL);
}

void TECXMLParser::SaveToStream(std::ostream &Stream, bool IsXSL) {
    bool allow = true;
    if (BeforeSave)
        BeforeSave(*this, allow);
    if (!allow)
        return;
    std::string styleSheet;
    if (!IsXSL && !isBlank(StyleSheet))
        styleSheet = "<?xml-stylesheet type=\"text/xsl\" href=\"" + StyleSheet + "\"?>\r\n";
    const std::string body = FRootItem.AsString(2);
    // Bytes are written as they are; the declaration names the set they are
    // in. Plain ASCII keeps the declaration such documents always had.
    std::string head = "<?xml version=\"1.0\" encoding=\"";
    head += IsAscii(styleSheet) && IsAscii(body) ? "ISO8859-1" : savedEncodingName(FEncoding);
    head += "\" ?>\r\n";
    head += styleSheet;
    auto write = [&](const std::string &Bytes) {
        if (!Stream.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size())))
            throw EWriteError();
    };
    write(head);
    write(body);
    if (!Stream.flush())
        throw EWriteError();
    if (OnSaved)
        OnSaved(*this);
}

} // namespace vantreel
