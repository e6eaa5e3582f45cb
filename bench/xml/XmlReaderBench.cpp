// Loads generated RSS feeds through the XML reader and through pugixml, libxml2
// and expat in the same process, and prints the throughput ratios the reader is
// held to. See bench/xml/README.md.
#include "bench/xml/AllocationCounter.h"
#include "tests/support/TemporaryFolder.h"
#include "xml/ECXMLParser.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <libxml/parser.h>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vantreel::TECXMLParser;

// How a generated feed writes HTML's characters: as HTML's named entities, which a DOCTYPE
// declares, or as character references in a plain feed without a DOCTYPE.
enum class Entities { Declared, Plain };

// An RSS 2.0 feed of about size bytes: items with a title, a link, a
// description with entities, references and HTML's characters, and a date; one element per
// line, or all on one line.
std::string makeFeed(std::size_t size, bool oneLine, Entities entities) {
    // Line ends and item indents vanish in a one-line feed. The few spaces written directly before
    // the channel, its title and its end tag stay in both layouts.
    const char *nl = oneLine ? "" : "\n";
    const char *in2 = oneLine ? "" : "    ";
    const char *in3 = oneLine ? "" : "      ";
    const bool declared = entities == Entities::Declared;
    // HTML's entities are declared for the parsers that check them (libxml2
    // and expat stop or report at an undeclared one); the reader skips the
    // declaration and knows the names anyway. Declaring them slows libxml2
    // alone, so the plain feed shows it on the RSS most feeds are.
    std::string feed = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nl;
    if (declared)
        feed += std::string("<!DOCTYPE rss [<!ENTITY nbsp \"&#160;\"> <!ENTITY mdash \"&#8212;\"> "
                            "<!ENTITY eacute \"&#233;\"> <!ENTITY hellip \"&#8230;\">]>") +
                nl;
    feed += std::string("<rss version=\"2.0\">") + nl + "  <channel>" + nl +
            "    <title>Forex news</title>" + nl;
    // Both spellings decode to the same four characters, so the two kinds of feed carry the same
    // text. A name added here also needs its declaration in the DOCTYPE above.
    const std::string html =
        declared ? "&nbsp;&mdash; caf&eacute; talk&hellip;" : "&#160;&#8212; caf&#233; talk&#8230;";
    // The size is tested before each item and items are added whole, so the feed ends slightly
    // over size: by part of one item and the closing tags. The counter also makes each title and
    // link unique.
    for (int i = 0; feed.size() < size; ++i) {
        const std::string n = std::to_string(i);
        feed += std::string(in2) + "<item>" + nl;
        feed += std::string(in3) + "<title>EUR/USD &amp; GBP/USD move on rate talk, part " + n +
                "</title>" + nl;
        feed += std::string(in3) + "<link>http://news.example/markets/2006/12/04/story-" + n +
                ".html</link>" + nl;
        // Escaped markup, quotes and a numeric reference make the parsers decode within the text
        // instead of passing it through in one piece.
        feed += std::string(in3) +
                "<description>The euro gained &lt;b&gt;0.5%&lt;/b&gt; against the dollar after the "
                "central bank&#8217;s statement; traders expect &quot;more of the same&quot; "
                "as the week goes on &amp; volumes stay thin before the holidays" +
                html + "</description>" + nl;
        feed += std::string(in3) + "<pubDate>Mon, 04 Dec 2006 10:00:00 GMT</pubDate>" + nl;
        feed += std::string(in2) + "</item>" + nl;
    }
    return feed + "  </channel>" + nl + "</rss>" + nl;
}

// A feed whose one item's start tag holds a value of 1 MB and then repeats its
// attribute's name repeats times, unquoted: reading it must take time in its
// size, not in the product of the value's size and the repeats.
std::string makeRepeatedAttribute(std::size_t repeats) {
    std::string feed = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>T</title>"
                       "<item a=\"" +
                       std::string(1u << 20, 'x') + "\"";
    // Each repeat adds 4 bytes and the closing text 48, within the 64 spare, so the loop never has
    // to move the megabyte it appends to.
    feed.reserve(feed.size() + repeats * 4 + 64);
    for (std::size_t i = 0; i < repeats; ++i)
        feed += " a=b";
    return feed + "><title>one item</title></item></channel></rss>\n";
}

// A read-only stream over bytes in memory, with seeking for the tokenizers.
class MemoryBuffer : public std::streambuf {
public:
    // Reads the caller's bytes in place without a copy, so the string must outlive the buffer and
    // stay unchanged. The cast is there only because setg takes non-const pointers; nothing here
    // writes through them.
    explicit MemoryBuffer(const std::string &bytes) {
        char *p = const_cast<char *>(bytes.data());
        setg(p, p, p + bytes.size());
    }

protected:
    // Moves the read position and returns its offset from the start. Over 100 bytes, -10 from the
    // end gives 90, and 0 from the current place just reports it, which is how tellg asks.
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override {
        char *target = (dir == std::ios::beg   ? eback()
                        : dir == std::ios::cur ? gptr()
                                               : egptr()) +
                       off;
        // The end itself is a valid target, so a caller can seek there to learn the size. Anything
        // outside fails with -1 and leaves the position as it was.
        if (target < eback() || target > egptr())
            return pos_type(off_type(-1));
        setg(eback(), target, egptr());
        return pos_type(target - eback());
    }
    pos_type seekpos(pos_type pos, std::ios::openmode mode) override {
        return seekoff(off_type(pos), std::ios::beg, mode);
    }
};

// Counts what is written, keeps nothing.
class NullBuffer : public std::streambuf {
protected:
    // Reports all n characters as taken; a smaller count would put the stream in a failed state
    // and stop the saving early.
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
    // With no put area, characters written singly arrive here. Returning the character, not
    // end-of-file, signals success.
    int_type overflow(int_type c) override { return c; }
};

// One generated input in two forms with the same content: bytes for the parsers that read memory,
// path for LoadFromFile.
struct Document {
    std::string name;
    std::string bytes;
    std::string path;
};

// Filled by main before any benchmark runs. The benchmarks hold references into the vector, so
// nothing may be added once they have started.
std::vector<Document> &documents() {
    static std::vector<Document> all;
    return all;
}

// A name that main did not generate ends the program, so a misspelt registration cannot pass
// unnoticed.
const Document &documentNamed(const std::string &name) {
    for (const Document &d : documents())
        if (d.name == name)
            return d;
    std::abort();
}

// Gives the library the total bytes handled, from which it derives the bytes_per_second counter
// that Collector reads. Without this call a benchmark has no throughput and drops out of the
// ratios.
void setBytes(benchmark::State &state, const Document &d) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(d.bytes.size()));
}

// The time includes reading the file, while pugixml, libxml2 and expat below start from bytes
// already in memory. One parser object serves all turns, so each load after the first also
// replaces the previous tree.
void LoadFromFile(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    TECXMLParser parser;
    for (auto _ : state) {
        parser.LoadFromFile(d.path);
        benchmark::DoNotOptimize(parser.RootItem().ChildCount());
    }
    setBytes(state, d);
}

void LoadFromStream(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    TECXMLParser parser;
    for (auto _ : state) {
        // A fresh buffer and stream for each turn, since the last load has used up the previous
        // ones. Setting them up copies none of the document.
        MemoryBuffer buffer(d.bytes);
        std::istream in(&buffer);
        parser.LoadFromStream(in);
        benchmark::DoNotOptimize(parser.RootItem().ChildCount());
    }
    setBytes(state, d);
}

// Loads once outside the loop, so only the writing is timed. The throughput is counted in bytes of
// the source document, not of the output.
void SaveToStream(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    TECXMLParser parser;
    parser.LoadFromFile(d.path);
    for (auto _ : state) {
        NullBuffer buffer;
        std::ostream out(&buffer);
        parser.SaveToStream(out, false);
    }
    setBytes(state, d);
}

void pugixml(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    for (auto _ : state) {
        // Declared inside the loop so that freeing the tree is part of the time, as it is for
        // libxml2 below.
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(d.bytes.data(), d.bytes.size()));
    }
    setBytes(state, d);
}

void libxml2(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    for (auto _ : state) {
        // XML_PARSE_HUGE lifts the library's built-in size limits. The length is passed as an int,
        // which the largest feed of about 21 million bytes fits easily. The file name only labels
        // the document; nothing is read from it.
        xmlDocPtr doc = xmlReadMemory(d.bytes.data(), static_cast<int>(d.bytes.size()), "feed.xml",
                                      nullptr, XML_PARSE_HUGE);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    setBytes(state, d);
}

// Expat builds no tree, so this measures parsing and callbacks alone. A parser takes one document,
// hence a new one for each turn; the final 1 given to XML_Parse marks the buffer as the whole
// input.
void expat(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    for (auto _ : state) {
        XML_Parser p = XML_ParserCreate(nullptr);
        long elements = 0;
        XML_SetUserData(p, &elements);
        XML_SetElementHandler(
            p,
            [](void *data, const XML_Char *, const XML_Char **) { ++*static_cast<long *>(data); },
            [](void *, const XML_Char *) {});
        // Does nothing with the text, but having a handler makes expat decode and deliver it.
        XML_SetCharacterDataHandler(p, [](void *, const XML_Char *, int) {});
        XML_Parse(p, d.bytes.data(), static_cast<int>(d.bytes.size()), 1);
        benchmark::DoNotOptimize(elements);
        XML_ParserFree(p);
    }
    setBytes(state, d);
}

// Only finds each '<', with no parsing at all: a yardstick for how fast the bytes can be scanned.
// The loop ends when memchr returns null, which it also does for the zero length left after a
// match on the last byte.
void memchrScan(benchmark::State &state, const std::string &name) {
    const Document &d = documentNamed(name);
    for (auto _ : state) {
        std::size_t count = 0;
        const char *p = d.bytes.data();
        const char *end = p + d.bytes.size();
        while ((p = static_cast<const char *>(
                    std::memchr(p, '<', static_cast<std::size_t>(end - p))))) {
            ++count;
            ++p;
        }
        benchmark::DoNotOptimize(count);
    }
    setBytes(state, d);
}

// Keeps every run's throughput and time for the ratios printed at the end.
class Collector : public benchmark::ConsoleReporter {
public:
    // The library calls this as results come in. Single repetitions pass the test below too, each
    // overwriting the one before; the median is reported after them and so is the value that
    // remains.
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const auto bytes = run.counters.find("bytes_per_second");
            // MB here means a million bytes, whereas the feeds are sized in units of 1,048,576.
            // The ratios are unaffected, as both sides use the same unit.
            if (bytes != run.counters.end())
                mbPerSecond[run.run_name.function_name] = bytes->second.value / 1e6;
            seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        // Still prints the usual table, which this override would otherwise suppress.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> mbPerSecond;
    // Time per iteration in the unit the benchmark was registered with, which is milliseconds
    // throughout main. Compare only entries that share a unit.
    std::map<std::string, double> seconds;
};

// Heap bytes held through operator new by a parser with the document loaded, including whatever it
// keeps besides the nodes. Memory taken straight from malloc is not seen.
long long treeBytes(const Document &d) {
    countHeapBytes(true);
    const long long before = liveHeapBytes();
    long long tree = 0;
    {
        // The inner block destroys the parser while counting is still on, so its frees are
        // subtracted and the counter comes back into balance. The figure must be taken before the
        // block closes.
        TECXMLParser parser;
        parser.LoadFromFile(d.path);
        tree = liveHeapBytes() - before;
    }
    countHeapBytes(false);
    return tree;
}

} // namespace

// The order matters: the documents are generated first, then the benchmarks are registered and
// run, and only then are the collected figures turned into ratios.
int main(int argc, char **argv) {
    // The feeds are files for LoadFromFile, in a folder of this run's own.
    const vantreel::test::TemporaryFolder folder;
    struct Generated {
        const char *name;
        std::size_t size;
        bool oneLine;
        Entities html;
    };
    constexpr Entities declared = Entities::Declared;
    for (const Generated &s : {Generated{"feed_1MB", 1u << 20, false, declared},
                               Generated{"feed_20MB", 20u << 20, false, declared},
                               Generated{"plain_20MB", 20u << 20, false, Entities::Plain},
                               Generated{"oneline_20MB", 20u << 20, true, declared},
                               Generated{"oneline_4MB", 4u << 20, true, declared},
                               Generated{"oneline_8MB", 8u << 20, true, declared}}) {
        Document d{s.name, makeFeed(s.size, s.oneLine, s.html),
                   (folder.path() / (std::string(s.name) + ".xml")).string()};
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before anything loads it. Binary mode keeps it identical to bytes.
        std::ofstream(d.path, std::ios::binary) << d.bytes;
        documents().push_back(std::move(d));
    }
    // Only the repeats double; the 1 MB value stays. The documents come to about 1.45, 1.85 and
    // 2.65 million bytes, so reading in linear time shows as a roughly steady throughput.
    const std::pair<const char *, std::size_t> repeated[] = {
        {"attribute_100k", 100000}, {"attribute_200k", 200000}, {"attribute_400k", 400000}};
    for (const auto &[name, repeats] : repeated) {
        Document d{name, makeRepeatedAttribute(repeats),
                   (folder.path() / (std::string(name) + ".xml")).string()};
        std::ofstream(d.path, std::ios::binary) << d.bytes;
        documents().push_back(std::move(d));
    }

    // These names are the keys under which Collector files its results. The ratio calls below
    // spell them out again, so renaming one here silently drops its ratio.
    for (const char *doc :
         {"feed_1MB", "feed_20MB", "plain_20MB", "oneline_20MB", "oneline_4MB", "oneline_8MB"})
        benchmark::RegisterBenchmark((std::string("LoadFromFile/") + doc).c_str(), LoadFromFile,
                                     doc)
            ->Unit(benchmark::kMillisecond);
    for (const auto &[doc, repeats] : repeated)
        benchmark::RegisterBenchmark((std::string("LoadFromFile/") + doc).c_str(), LoadFromFile,
                                     doc)
            ->Unit(benchmark::kMillisecond);
    for (const char *doc : {"feed_1MB", "feed_20MB"})
        benchmark::RegisterBenchmark((std::string("LoadFromStream/") + doc).c_str(), LoadFromStream,
                                     doc)
            ->Unit(benchmark::kMillisecond);
    for (const char *doc : {"feed_20MB", "oneline_20MB"})
        benchmark::RegisterBenchmark((std::string("SaveToStream/") + doc).c_str(), SaveToStream,
                                     doc)
            ->Unit(benchmark::kMillisecond);
    // The other parsers run on documents that LoadFromFile also gets, so each ratio has both its
    // sides. The repeated-attribute documents are left out, as they are not well-formed XML.
    for (const char *doc : {"feed_1MB", "feed_20MB", "plain_20MB", "oneline_20MB"}) {
        benchmark::RegisterBenchmark((std::string("pugixml/") + doc).c_str(), pugixml, doc)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("libxml2/") + doc).c_str(), libxml2, doc)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("expat/") + doc).c_str(), expat, doc)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("memchr/feed_20MB", memchrScan, "feed_20MB")
        ->Unit(benchmark::kMillisecond);

    // Takes the library's own flags out of the arguments. A filter given there may leave
    // benchmarks out.
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    auto &mb = collector.mbPerSecond;
    // Target: "" for a ratio shown for comparison only.
    auto ratio = [&](const char *label, const std::string &a, const std::string &b,
                     const char *target) {
        // Skips a ratio when either side did not run. Indexing a missing name would insert a zero
        // and divide by it.
        if (!mb.count(a) || !mb.count(b))
            return;
        // Throughput of a over b, so higher favours a: 300 MB/s against 500 prints 0.60.
        std::printf("%-58s %6.2f  %s\n", label, mb[a] / mb[b], target);
    };
    std::printf("\nRatios\n");
    ratio("20 MB feed, LoadFromFile / pugixml", "LoadFromFile/feed_20MB", "pugixml/feed_20MB",
          "(target >= 0.60)");
    ratio("20 MB plain feed, LoadFromFile / libxml2", "LoadFromFile/plain_20MB",
          "libxml2/plain_20MB", "(target >= 3.00)");
    ratio("20 MB plain feed, LoadFromFile / pugixml", "LoadFromFile/plain_20MB",
          "pugixml/plain_20MB", "");
    ratio("20 MB feed, LoadFromFile / libxml2", "LoadFromFile/feed_20MB", "libxml2/feed_20MB", "");
    ratio("20 MB feed, LoadFromFile / expat", "LoadFromFile/feed_20MB", "expat/feed_20MB", "");
    ratio("20 MB one-line feed, LoadFromFile / pugixml", "LoadFromFile/oneline_20MB",
          "pugixml/oneline_20MB", "");
    // The same reader on both sides: a value well below 1 would mean that it slows down as feeds
    // grow.
    ratio("MB/s of the 20 MB feed / MB/s of the 1 MB feed", "LoadFromFile/feed_20MB",
          "LoadFromFile/feed_1MB", "(target 1, within noise)");
    auto &sec = collector.seconds;
    // This one compares times, so lower is better. Twice the input in linear time gives 2.00, and
    // quadratic behaviour would come near 4.
    if (sec.count("LoadFromFile/oneline_8MB") && sec.count("LoadFromFile/oneline_4MB"))
        std::printf("%-58s %6.2f  (target <= 2.30)\n",
                    "time of the 8 MB one-line / time of the 4 MB one-line",
                    sec["LoadFromFile/oneline_8MB"] / sec["LoadFromFile/oneline_4MB"]);
    // Measured after the timed runs, so the allocation counter is off while they run. It loads the
    // feed once more, whatever the filter was; 2.40 times its size is about 50 million bytes.
    const Document &big = documentNamed("feed_20MB");
    std::printf("%-58s %6.2f  (target <= 2.40)\n", "tree memory / size of the 20 MB feed",
                static_cast<double>(treeBytes(big)) / static_cast<double>(big.bytes.size()));
    benchmark::Shutdown();
    // Targets are only printed beside the figures; missing one does not change the exit code.
    return 0;
}
