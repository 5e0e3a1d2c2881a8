#include "library/LibraryDocument.h"

#include "common/CaseFold.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cQNFilter.h"

namespace {

const QString kType = QStringLiteral("type");

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// How the user recognises an item: the filter's name when it can still be read, else its
// element's name; then its stored type.
std::string describe(XmlStreamer& streamer, const XmlNode& item) {
    std::string name;
    try {
        const Variant value = streamer.GetData(item, "name");
        if (value.IsString())
            name = "\"" + value.StringBytes() + "\"";
    } catch (const std::exception&) {
        // An unreadable name is no reason to hide the item: its element names it instead.
    }
    if (name.empty())
        name = utf8(item.tagName());
    return name + " (" + utf8(item.attribute(kType)) + ")";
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

Contents Read(const std::string& text) {
    XmlStreamer streamer(text);
    Contents contents;
    contents.Document = streamer.GetRoot().ownerDocument();
    const XmlNode list = streamer.FindNode(streamer.GetRoot(), "filters");
    if (list.isNull() || !CaseFold::Equal(utf8(list.attribute(kType)), "list"))
        return contents;
    VariantList values;
    streamer.GetData(streamer.GetRoot(), "filters", values);
    for (XmlNode item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        contents.Items.push_back(item);

    for (const XmlReadProblem& problem : streamer.GetReadProblems())
        contents.Problems.push_back(describe(streamer, problem.Node) + ": " + problem.Message);
    for (size_t i = 0; i < values.size() && i < contents.Items.size(); ++i) {
        if (auto filter = values[i].ObjectAs<cQNFilter>()) {
            contents.Filters.push_back(std::move(filter));
            contents.Positions.push_back(i);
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
            item.setTagName(QString::fromStdString(name));
            list.appendChild(item);
        } else {
            streamer.AppendData(list, name, Variant(filters[nextFilter++]));
        }
    }
    return streamer.ToString();
}

} // namespace LibraryDocument
