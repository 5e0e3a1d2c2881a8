// The contract of every stored object: it writes itself as one element under a name its owner
// gives, reads itself back from such an element, and names its XML type and layout version.
#pragma once

#include "filters/model/Variant.h"

#include <QDomElement>

#include <cstdint>
#include <string>

class XmlStreamer;
using XmlNode = QDomElement;

class iXmlStreamObject : public virtual VariantObject {
public:
    // Appends the object's element (type and version attributes first) under parent and hands it
    // back through node.
    virtual void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                             XmlNode& node) = 0;
    // Reads the fields from the element; a missing or mistyped value leaves its field as it was.
    virtual void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) = 0;
    virtual std::string GetXmlType() const = 0;
    virtual int32_t GetXmlVersion() const = 0;
};
