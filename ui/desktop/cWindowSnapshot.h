// Where a window was and how large it was, so that it reopens in the same place: the bounds of
// its content area, captured from the window, put back only while they lie wholly on a screen,
// and stored as a typed XML object among the preferences.
#pragma once

#include "filters/model/iInstanceFactory.h"
#include "filters/model/iXmlStreamObject.h"

#include <cstdint>
#include <string>

class QWidget;

class cWindowSnapshot : public iXmlStreamObject, public iInstanceFactory {
public:
    // Copies the window's position and size into the fields.
    virtual void Capture(const QWidget& window);
    // Gives the window the fields' bounds when they lie wholly within one screen's available
    // area; otherwise (a screen removed or changed) leaves the window as it is.
    virtual void Restore(QWidget& window) const;
    // A new snapshot, all fields 0, for "window snapshot"; nil for any other name.
    Variant CreateInstance(const std::string& typeName) override;
    // The children "left", "top", "width", "height", in order, under an element of this
    // object's type and version; a subclass appends its own children to the node handed back.
    void ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                     XmlNode& node) override;
    // Takes each child only when it holds an integer.
    void FromXmlStream(XmlStreamer& streamer, const XmlNode& node) override;
    std::string GetXmlType() const override { return "window snapshot"; }
    int32_t GetXmlVersion() const override { return 1; }

    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

private:
    // The stored fields, which copies, writes and reads walk.
    static auto storedFields();
};
