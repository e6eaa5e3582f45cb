// The writer: an item tree, and a whole document, as XML text.

#include "common/Text.h"
#include "xml/ByteBlocks.h"
#include "xml/Charset.h"
#include "xml/ECXMLParser.h"
#include "xml/XMLAttributeLines.h"
#include "xml/XMLEntityCoding.h"

#include <algorithm>

namespace vantreel {

namespace {

bool isAscii(std::string_view S) {
    // Sixty-four bytes at a time, then sixteen: a saved document can be large.
    using blocks::blockAt;
    const char *p = S.data();
    blocks::Bytes any{};
    std::size_t i = 0;
    for (; i + 64 <= S.size(); i += 64)
        any |= blockAt(p + i) | blockAt(p + i + 16) | blockAt(p + i + 32) | blockAt(p + i + 48);
    for (; i + 16 <= S.size(); i += 16)
        any |= blockAt(p + i);
    unsigned char rest = 0;
    for (; i < S.size(); ++i)
        rest |= static_cast<unsigned char>(p[i]);
    return blocks::firstSet(any > 127) == 16 && rest < 0x80;
}

} // namespace

std::string TXMLItem::TagWithAttributes() const {
    std::string out(Name());
    const std::vector<std::string> &lines = Attributes().lines();
    if (lines.empty())
        return out;
    const NameGroups groups(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += ' ';
        out += nameOfLine(lines[i]);
        out += "=\"";
        const int first = groups.first(groups.groupFor(i));
        if (first >= 0) {
            const std::string &line = lines[static_cast<std::size_t>(first)];
            appendEncoded(out, std::string_view(line).substr(line.find('=') + 1));
        }
        out += '"';
    }
    return out;
}

std::string TXMLItem::AsString(int Indent) {
    const int step = crLfInAsString ? 2 : 0;
    const std::string_view lineEnd = crLfInAsString ? "\r\n" : "";
    std::string out;

    // Writes the start tag (and the text) of an item; false when the item is
    // complete as an empty-element tag.
    auto open = [&](const TXMLItem &Item, int pad) {
        out.append(static_cast<std::size_t>(std::max(pad, 0)), ' ');
        out += '<';
        out += Item.TagWithAttributes();
        const bool blankText = isBlank(Item.Text());
        if (blankText && Item.children.empty()) {
            out += "/>";
            out += lineEnd;
            return false;
        }
        out += '>';
        out += lineEnd;
        if (!blankText) {
            out.append(static_cast<std::size_t>(std::max(pad + step, 0)), ' ');
            appendEncoded(out, Item.Text());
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
    std::vector<Frame> openItems;
    if (open(*this, Indent))
        openItems.push_back({this, 0, Indent});
    while (!openItems.empty()) {
        Frame &top = openItems.back();
        if (top.next < top.item->children.size()) {
            TXMLItem &child = *top.item->children[top.next++];
            child.crLfInAsString = top.item->crLfInAsString;
            const int pad = top.pad + step;
            if (open(child, pad))
                openItems.push_back({&child, 0, pad});
            continue;
        }
        out.append(static_cast<std::size_t>(std::max(top.pad, 0)), ' ');
        out += "</";
        out += top.item->Name();
        out += '>';
        out += lineEnd;
        openItems.pop_back();
    }
    return out;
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
    const std::string body = rootItem.AsString(2);
    // Bytes are written as they are; the declaration names the set they are
    // in. Plain ASCII keeps the declaration such documents always had.
    std::string head = "<?xml version=\"1.0\" encoding=\"";
    head +=
        isAscii(styleSheet) && isAscii(body) ? "ISO8859-1" : savedEncodingName(documentEncoding);
    head += "\" ?>\r\n";
    head += styleSheet;
    auto write = [&](const std::string &bytes) {
        if (!Stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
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
