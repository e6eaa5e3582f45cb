// One parser kept over many loads and edits, against a fresh one each time.
// The kept parser's pool holds whatever the earlier documents and edits left
// in it; the fresh one is made for each load and each clear, so it starts from
// nothing. Both get the same loads and the same edits (New, Delete, Move,
// ChildByName, the setters, Clear), and after every step their trees are the
// same and every item knows its parent and parser: nothing the pool kept from
// before shows. Under AddressSanitizer the pool poisons what no tree holds, so
// an edit that reaches memory of a tree gone fails at once.
//
// The input is a document first (so the fixtures seed it), then the steps,
// each a kind and its arguments.
#include "fuzz/XmlTrees.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace vantreel;

namespace {

constexpr int maxSteps = 200;
constexpr std::size_t maxDocument = 8192;
constexpr std::size_t maxValue = 64;

// Every item of the tree, the root first, parents before their children.
std::vector<TXMLItem *> itemsOf(TXMLItem &root) {
    std::vector<TXMLItem *> items{&root};
    for (std::size_t i = 0; i < items.size(); ++i)
        for (int c = 0; c < items[i]->ChildCount(); ++c)
            items.push_back(&items[i]->Children(c));
    return items;
}

void checkLinks(TECXMLParser &Parser) {
    const std::vector<TXMLItem *> items = itemsOf(Parser.RootItem());
    if (Parser.RootItem().Parent() != nullptr)
        fuzz::fail("the root has a parent");
    for (TXMLItem *item : items) {
        if (item->Parser() != &Parser)
            fuzz::fail("an item belongs to another parser");
        for (int c = 0; c < item->ChildCount(); ++c)
            if (item->Children(c).Parent() != item)
                fuzz::fail("a child names another parent");
    }
}

// Loads both through the windowed tokenizer, or the whole-stream one, and
// through that one where the windowed one finds a line too long, as
// LoadFromFile does.
void load(TECXMLParser &Parser, const std::string &document, bool windowed) {
    if (windowed) {
        try {
            std::istringstream in(document);
            Parser.LoadFromStream(in);
            return;
        } catch (const EParserError &) {
        }
    }
    std::istringstream in(document);
    Parser.RootItem().LoadFromLargeStream(in);
}

// Runs Step on the same item of both trees; both must fail alike or not at all.
template <class Step> void onBoth(TXMLItem &kept, TXMLItem &fresh, Step step, const char *what) {
    bool keptFailed = false;
    bool freshFailed = false;
    try {
        step(kept);
    } catch (const EListError &) {
        keptFailed = true;
    }
    try {
        step(fresh);
    } catch (const EListError &) {
        freshFailed = true;
    }
    if (keptFailed != freshFailed)
        fuzz::fail(std::string("only one tree refused ") + what);
}

// The same item of both trees: a walk down from the root that stops at each
// item with even odds, so the root and the items near it are edited most.
std::pair<TXMLItem *, TXMLItem *> pick(FuzzedDataProvider &input, TECXMLParser &keptTree,
                                       TECXMLParser &freshTree) {
    TXMLItem *kept = &keptTree.RootItem();
    TXMLItem *fresh = &freshTree.RootItem();
    while (kept->ChildCount() > 0 && input.ConsumeBool()) {
        if (kept->ChildCount() != fresh->ChildCount())
            fuzz::fail("the trees have different shapes");
        const int child = input.ConsumeIntegralInRange(0, kept->ChildCount() - 1);
        kept = &kept->Children(child);
        fresh = &fresh->Children(child);
    }
    return {kept, fresh};
}

// A parser made anew, held where the next one replaces it.
struct Fresh {
    TECXMLParser parser;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    TECXMLParser kept;
    auto fresh = std::make_unique<Fresh>();
    // The document is the input's start, as long as its last bytes say; the
    // steps take the bytes between, so a fixture is a document and steps alike.
    const std::string first = input.ConsumeBytesAsString(
        input.ConsumeIntegralInRange<std::size_t>(0, input.remaining_bytes()));
    load(kept, first, true);
    load(fresh->parser, first, true);

    for (int step = 0; step < maxSteps && input.remaining_bytes() > 0; ++step) {
        const int kind = input.ConsumeIntegralInRange(0, 11);
        if (kind == 0) {
            // A load: the kept parser over its last tree, a fresh one from nothing.
            const std::string document = input.ConsumeRandomLengthString(maxDocument);
            const bool windowed = input.ConsumeBool();
            load(kept, document, windowed);
            fresh = std::make_unique<Fresh>();
            load(fresh->parser, document, windowed);
        } else if (kind == 1) {
            kept.Clear();
            fresh = std::make_unique<Fresh>();
        } else {
            // The item edited, and another whose text or name it may be given.
            const std::pair<TXMLItem *, TXMLItem *> item = pick(input, kept, fresh->parser);
            const std::pair<TXMLItem *, TXMLItem *> other = pick(input, kept, fresh->parser);
            TXMLItem *keptItem = item.first;
            TXMLItem *freshItem = item.second;
            auto otherOf = [&](const TXMLItem &Item) -> const TXMLItem & {
                return &Item == keptItem ? *other.first : *other.second;
            };
            const int count = keptItem->ChildCount();
            // An index one beyond either end now and then, which must fail alike.
            const int index = input.ConsumeIntegralInRange(-1, count);
            const int target = input.ConsumeIntegralInRange(-1, count);
            const std::string value = input.ConsumeRandomLengthString(maxValue);
            switch (kind) {
            case 2:
                onBoth(
                    *keptItem, *freshItem, [&](TXMLItem &Item) { Item.New().setName(value); },
                    "New");
                break;
            case 3:
                onBoth(
                    *keptItem, *freshItem, [&](TXMLItem &Item) { Item.Delete(index); }, "Delete");
                break;
            case 4:
                onBoth(
                    *keptItem, *freshItem,
                    [&](TXMLItem &Item) {
                        if (Item.ChildCount() > 0 && index >= 0 && index < Item.ChildCount())
                            Item.Move(Item.Children(index), target);
                    },
                    "Move");
                break;
            case 5:
                onBoth(
                    *keptItem, *freshItem, [&](TXMLItem &Item) { Item.setName(value); }, "setName");
                break;
            case 6:
                onBoth(
                    *keptItem, *freshItem, [&](TXMLItem &Item) { Item.setText(value); }, "setText");
                break;
            case 7:
                // A text of the tree's own, read from its pool while it is written there.
                onBoth(
                    *keptItem, *freshItem,
                    [&](TXMLItem &Item) { Item.setText(otherOf(Item).Text()); },
                    "setText from the tree");
                break;
            case 8:
                onBoth(
                    *keptItem, *freshItem,
                    [&](TXMLItem &Item) { Item.setName(otherOf(Item).Name()); },
                    "setName from the tree");
                break;
            case 9:
                onBoth(
                    *keptItem, *freshItem,
                    [&](TXMLItem &Item) { Item.ChildByName(value).setText(value); }, "ChildByName");
                break;
            case 10:
                onBoth(
                    *keptItem, *freshItem, [&](TXMLItem &Item) { Item.Clear(); }, "Clear");
                break;
            default:
                onBoth(
                    *keptItem, *freshItem,
                    [&](TXMLItem &Item) { Item.Attributes().add(value + "=" + value); },
                    "an attribute");
                break;
            }
        }
        if (!fuzz::sameTree(kept.RootItem(), fresh->parser.RootItem()))
            fuzz::fail("the kept parser's tree differs from the fresh one's");
        checkLinks(kept);
        checkLinks(fresh->parser);
    }
    return 0;
}
