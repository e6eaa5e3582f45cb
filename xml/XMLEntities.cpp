// Entity decoding and encoding of texts and attribute values.

#include "xml/ByteBlocks.h"
#include "xml/HTMLEntities.h"
#include "xml/XMLCoding.h"
#include "xml/XMLEntityCoding.h"

#include <algorithm>
#include <cstring>

namespace vantreel {

namespace {

// The length of the name and ";" of the XML entity that rest starts with, and
// in byte its character; 0 when rest starts with none.
std::size_t xmlEntity(std::string_view rest, char &byte) {
    auto is = [&](std::string_view Name, char character) {
        if (!rest.starts_with(Name))
            return false;
        byte = character;
        return true;
    };
    switch (rest.empty() ? '\0' : rest[0]) {
    case 'l':
        return is("lt;", '<') ? 3 : 0;
    case 'g':
        return is("gt;", '>') ? 3 : 0;
    case 'a':
        return is("amp;", '&') ? 4 : is("apos;", '\'') ? 5 : 0;
    case 'q':
        return is("quot;", '"') ? 5 : 0;
    default:
        return 0;
    }
}

// Decodes the reference at S[at] (an "&") into out, which has room for four
// bytes; returns the number of bytes of S it takes, and in written the bytes
// written, or 0 when it stays as written.
std::size_t decodeReference(char *out, std::size_t &written, std::string_view S, std::size_t at,
                            TXMLEncoding encoding) {
    const std::string_view rest = S.substr(at + 1);
    // XML's five entities, by far the commonest, before the general look-up.
    const std::size_t simple = xmlEntity(rest, out[0]);
    if (simple > 0) {
        written = 1;
        return simple + 1;
    }
    // Numbers, and HTML's named entities (which feeds carry in from their HTML).
    const TCharacterReference reference = characterReferenceAt(rest);
    if (reference.size == 0)
        return 0;
    written = encodeCodePoint(out, reference.codePoint, encoding);
    return written == 0 ? 0 : reference.size + 1;
}

} // namespace

// Sixteen bytes at a time are copied while sixteen remain, as the output never
// runs ahead of the input.
std::size_t decodeInto(char *const base, std::string_view S, TXMLEncoding encoding,
                       bool lineBreaks) {
    if (S.empty())
        return 0; // an empty view may have no bytes to copy from
    char *out = base;
    const char *in = S.data();
    const std::size_t n = S.size();
    // lineBreaks off: a second look for '&' stands in for the look for '<'.
    const unsigned char lt = lineBreaks ? '<' : '&';
    std::size_t i = 0;
    while (i < n) {
        std::size_t run;
        if (n - i >= 16) {
            const blocks::Bytes block = blocks::blockAt(in + i);
            blocks::storeAt(out, block);
            run = blocks::firstSet((block == '&') | (block == lt));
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
            taken = decodeReference(out, written, S, i, encoding);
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
    return static_cast<std::size_t>(out - base);
}

void appendEncoded(std::string &out, std::string_view S) {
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
        out.append(S.substr(from, i - from));
        out += replacement;
        i += taken - 1;
        from = i + 1;
    }
    out.append(S.substr(from));
}

std::string XMLDecode(std::string_view S, TXMLEncoding encoding) {
    std::string out(S.size(), '\0');
    out.resize(decodeInto(out.data(), S, encoding, true));
    return out;
}

std::string XMLEncode(std::string_view S) {
    std::string out;
    out.reserve(S.size());
    appendEncoded(out, S);
    return out;
}

} // namespace vantreel
