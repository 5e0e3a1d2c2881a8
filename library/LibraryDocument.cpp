#include "library/LibraryDocument.h"

#include "common/QtText.h"
#include "filters/model/XmlDocumentReader.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cQNFilter.h"
#include "library/LibraryScan.h"

#include <algorithm>
#include <optional>

namespace {

const QString kType = QStringLiteral("type");

// The name an item stores, read without building it; none when it has none that reads.
std::optional<std::string> storedName(XmlStreamer& streamer, const XmlNode& item) {
    try {
        const Variant value = streamer.GetData(item, "name");
        if (value.IsString())
            return value.StringBytes();
    } catch (const std::exception&) {
        // An unreadable name is no reason to hide the item: it is then known by its element.
    }
    return std::nullopt;
}

// How the user recognises an item: the filter's name when it can still be read, else its
// element's name; then its stored type.
std::string describe(XmlStreamer& streamer, const XmlNode& item) {
    const std::optional<std::string> stored = storedName(streamer, item);
    const std::string name = stored ? "\"" + *stored + "\"" : QtText::toUtf8(item.tagName());
    return name + " (" + QtText::toUtf8(streamer.GetAttribute(item, kType)) + ")";
}

} // namespace

namespace LibraryDocument {

XmlStreamer NewStream() {
    XmlStreamer streamer;
    XmlNode root = streamer.GetRoot();
    root.setAttribute(QStringLiteral("type"), QStringLiteral("Vorlane Filters"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1"));
    root.setAttribute(QStringLiteral("application"), QStringLiteral("Vorlane"));
    root.setAttribute(QStringLiteral("applicationversion"), QStringLiteral("3"));
    return streamer;
}

// The reader of a library text; read on demand, the document is outlined down to the items'
// names when it can be, their texts kept in sources.
std::shared_ptr<XmlStreamer> reader(const std::string& text, Building building,
                                    std::vector<std::pair<QDomElement, QString>>& sources) {
    if (building == Building::OnDemand) {
        // The root, the list and its items, of which only the names are modelled.
        constexpr int kItemDepth = 3;
        if (auto outline =
                XmlDocumentReader::ReadOutline(QByteArray(text.data(), qsizetype(text.size())),
                                               kItemDepth, QStringLiteral("name"))) {
            sources = std::move(outline->Outlined);
            return std::make_shared<XmlStreamer>(XmlStreamer::OfDocument(outline->Document));
        }
    }
    return std::make_shared<XmlStreamer>(text);
}

Contents Read(const std::string& text, Building building) {
    if (building == Building::OnDemand) {
        if (auto scanned = LibraryScan::Scan(text)) {
            Contents contents;
            for (LibraryScan::Item& item : *scanned) {
                contents.Names.push_back(std::move(item.Name));
                contents.Sources.emplace_back(item.Text);
            }
            return contents;
        }
    }
    std::vector<std::pair<QDomElement, QString>> sources;
    const std::shared_ptr<XmlStreamer> read = reader(text, building, sources);
    XmlStreamer& streamer = *read;
    Contents contents;
    contents.Document = streamer.GetRoot().ownerDocument();
    const XmlNode list = streamer.FindList(streamer.GetRoot(), "filters");
    if (list.isNull())
        return contents;
    for (XmlNode item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        contents.Items.push_back(item);
    if (building == Building::OnDemand) {
        // Both lists are in document order, the sources holding elements of every list.
        auto source = sources.begin();
        for (const XmlNode& item : contents.Items) {
            contents.Names.push_back(storedName(streamer, item).value_or(std::string()));
            while (source != sources.end() && source->first != item)
                ++source;
            contents.Sources.push_back(source != sources.end() ? QtText::toUtf8(source->second)
                                                               : std::string());
        }
        contents.Streamer = read;
        return contents;
    }
    VariantList values;
    streamer.GetData(streamer.GetRoot(), "filters", values);

    // A problem names the item it was met in.
    std::vector<std::string> itemProblems(contents.Items.size());
    for (const XmlReadProblem& problem : streamer.GetReadProblems()) {
        contents.Problems.push_back(describe(streamer, problem.Node) + ": " + problem.Message);
        const auto item = std::find(contents.Items.begin(), contents.Items.end(), problem.Node);
        if (item == contents.Items.end())
            continue;
        std::string& first = itemProblems[size_t(item - contents.Items.begin())];
        if (first.empty())
            first = contents.Problems.back();
    }
    for (size_t i = 0; i < values.size() && i < contents.Items.size(); ++i) {
        if (auto filter = values[i].ObjectAs<cQNFilter>()) {
            contents.Filters.push_back(std::move(filter));
            contents.Positions.push_back(i);
            contents.FilterProblems.push_back(std::move(itemProblems[i]));
            continue;
        }
        contents.Unread.push_back(i);
        // Items that failed have their problem listed already; an object of another kind not.
        if (values[i].Is<ObjectRef>())
            contents.Problems.push_back(describe(streamer, contents.Items[i]) +
                                        ": The item is not a filter.");
    }
    return contents;
}

std::shared_ptr<cQNFilter> Build(Contents& contents, size_t position) {
    const std::string& source = contents.Sources[position];
    // A scanned or outlined item is read from its own text, a document checked already; the
    // text of a scan is modelled without the document reader where it can be.
    std::optional<XmlStreamer> own;
    if (!source.empty()) {
        if (auto model = contents.Items.empty() ? LibraryScan::Model(source) : std::nullopt)
            own.emplace(
                XmlStreamer::OfDocument(std::move(model->Document), std::move(model->Attributes)));
        else
            own.emplace(source);
    }
    XmlStreamer& streamer = own ? *own : *contents.Streamer;
    const size_t known = streamer.GetReadProblems().size();
    const XmlNode item = own ? own->GetRoot() : contents.Items[position];
    const Variant value = streamer.GetListItem(item);
    const std::vector<XmlReadProblem>& problems = streamer.GetReadProblems();
    for (size_t i = known; i < problems.size(); ++i)
        contents.Problems.push_back(describe(streamer, problems[i].Node) + ": " +
                                    problems[i].Message);
    auto filter = value.ObjectAs<cQNFilter>();
    if (!filter && value.Is<ObjectRef>())
        contents.Problems.push_back(describe(streamer, item) + ": The item is not a filter.");
    return filter;
}

KeptItem Keep(const XmlNode& item, size_t position) {
    KeptItem kept;
    kept.Position = position;
    kept.Element.appendChild(kept.Element.importNode(item, true));
    return kept;
}

std::string Write(const std::vector<std::shared_ptr<cQNFilter>>& filters,
                  const std::vector<KeptItem>& kept) {
    XmlStreamer streamer = NewStream();
    const size_t total = filters.size() + kept.size();
    XmlNode list = streamer.AppendNode(streamer.GetRoot(), "filters", "list", 1);
    list.setAttribute(QStringLiteral("count"), QString::number(qlonglong(total) - 1));
    size_t nextFilter = 0;
    size_t nextKept = 0;
    for (size_t i = 0; i < total; ++i) {
        const std::string name = "item" + std::to_string(i);
        const bool keptHere = nextKept < kept.size() && (kept[nextKept].Position <= nextFilter ||
                                                         nextFilter == filters.size());
        if (keptHere) {
            XmlNode item = list.ownerDocument()
                               .importNode(kept[nextKept++].Element.documentElement(), true)
                               .toElement();
            item.setTagName(QtText::fromUtf8(name));
            list.appendChild(item);
        } else {
            streamer.AppendData(list, name, Variant(filters[nextFilter++]));
        }
    }
    return streamer.ToString();
}

} // namespace LibraryDocument
