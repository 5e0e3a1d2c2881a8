// The one persistence layer: an XML document into which typed values are written and from which
// they are read back by name. Every value is one element named by its key, with a "type"
// attribute (a value kind or an object's XML type name) and a "version" attribute. Objects are
// re-created through the factories by their type name and then read themselves.
//
// Reading is forgiving: a missing element reads as nil, a type no factory knows reads as nil, and
// an item of a list or dictionary that fails to read is recorded in GetReadProblems and read as
// nil, so one broken object never stops the others. Only the outermost items are guarded this
// way: a failure deeper inside makes the whole outermost item fail, never half of it. Values
// nested deeper than any stored object needs are such a failure, so that a hostile document
// cannot exhaust the stack.
#pragma once

#include "filters/model/ElementAttributes.h"
#include "filters/model/Variant.h"
#include "filters/model/iXmlStreamObject.h"

#include <QDomDocument>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class iInstanceFactory;

// An item that could not be read: its element, its "type" attribute and why.
struct XmlReadProblem {
    XmlNode Node;
    std::string Type;
    std::string Message;
};

class XmlStreamer {
public:
    // An empty text starts a new document whose top element is "root"; any other text is parsed
    // as the whole document and raises a RuntimeException when it is not well-formed. Objects are
    // made by the given factory, or by the application's registry when none is given.
    explicit XmlStreamer(const std::string& text = {}, iInstanceFactory* factories = nullptr);
    // A streamer over a document already parsed, its objects made by the application's registry;
    // the elements' attributes are the document's own, or those held beside it. Attributes held
    // beside are for reading: the document written out holds only its own.
    static XmlStreamer OfDocument(QDomDocument document, ElementAttributes attributes = {});

    XmlNode AppendNode(XmlNode parent, const std::string& name, const std::string& type,
                       int32_t version);
    // An element without attributes (the items of a dictionary).
    XmlNode AppendNode(XmlNode parent, const std::string& name);
    void AppendData(XmlNode parent, const std::string& name, const Variant& value);
    void AppendData(XmlNode parent, const std::string& name, const VariantList& values);
    // Adds a text node after the element's children; it never replaces text.
    void SetNodeText(XmlNode node, const std::string& text);

    XmlNode GetRoot() const;
    std::string ToString() const;
    void FromString(const std::string& text);

    // The string codec of "base64string": Base64 in lines of 76 characters, and back.
    static std::string ToXmlString(std::string_view bytes);
    static std::string FromXmlString(std::string_view text);

    // The element's attribute of that name, null when it has none. Objects read attributes
    // through this, since a document may hold its attributes beside it.
    QString GetAttribute(const XmlNode& node, const QString& name) const;
    // The first child's text when that child is a text node; empty otherwise.
    std::string GetNodeText(const XmlNode& node) const;
    // The first child element whose name equals name, letter case ignored; null when none.
    XmlNode FindNode(const XmlNode& parent, const std::string& name) const;
    // That child when it is stored as a list (its type "list", letter case ignored); null
    // otherwise.
    XmlNode FindList(const XmlNode& parent, const std::string& name) const;

    Variant GetData(const XmlNode& node);
    Variant GetData(const XmlNode& parent, const std::string& name);
    // Appends the items of the named "list" child to values; leaves values alone without one.
    void GetData(const XmlNode& parent, const std::string& name, VariantList& values);
    // Fills target from the named child when that child's type is target's XML type.
    bool GetData(const XmlNode& parent, const std::string& name, iXmlStreamObject& target);

    // One item of a list, read as every list item is: a failure or an unknown type is recorded
    // and read as nil.
    Variant GetListItem(const XmlNode& item);
    // Reads one item of a list or dictionary. Outside any other item a failure is recorded and
    // answered false; inside one it reaches that outer item.
    bool ReadItem(const XmlNode& item, const std::function<void()>& read);
    const std::vector<XmlReadProblem>& GetReadProblems() const { return problems_; }
    // Records a problem that does not stop the reading (a setting that cannot be used as
    // stored), under the outermost item being read (a filter of a library), else under node.
    void ReportProblem(const XmlNode& node, const std::string& message);

private:
    void AppendString(XmlNode parent, const std::string& name, const std::string& bytes);
    Variant GetString(const XmlNode& node);
    Variant GetBase64String(const XmlNode& node);
    Variant GetAsciiListString(const XmlNode& node);
    Variant GetObject(const XmlNode& node, const std::string& type);
    VariantList GetListItems(const XmlNode& list);
    Variant StringOfEncoding(const XmlNode& node, std::string bytes);
    void Parse(const std::string& text);
    // Counts one level of value nesting while it lives; refuses a level too many.
    class NestingGuard {
    public:
        explicit NestingGuard(XmlStreamer& streamer);
        ~NestingGuard() { --streamer_.readDepth_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        XmlStreamer& streamer_;
    };

    QDomDocument Stream;
    ElementAttributes attributes_;
    iInstanceFactory* factories_;
    int itemDepth_ = 0;
    XmlNode outerItem_;
    int readDepth_ = 0;
    std::vector<XmlReadProblem> problems_;
};
