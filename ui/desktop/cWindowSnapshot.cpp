/*
 * Copies a window's bounds into four integers, puts them back if they still fit on a screen, and
 * reads and writes them as XML. One field table serves both reading and writing, so the two cannot
 * drift apart.
 */
#include "ui/desktop/cWindowSnapshot.h"

#include "common/CaseFold.h"
#include "filters/model/StoredFields.h"
#include "filters/model/XmlStreamer.h"
#include "ui/desktop/UniversalsDesk.h"

#include <QWidget>

#include <memory>

namespace {
constexpr int32_t kAnyScreen = -1;
}

void cWindowSnapshot::Capture(const QWidget& window) {
    // geometry() leaves out the window frame, as setGeometry() does, so repeated saving and
    // restoring does not make the window creep.
    const QRect bounds = window.geometry();
    Left = bounds.left();
    Top = bounds.top();
    Width = bounds.width();
    Height = bounds.height();
}

void cWindowSnapshot::Restore(QWidget& window) const {
    if (UniversalsDesk::IsOnscreen(Left, Top, Width, Height, kAnyScreen))
        window.setGeometry(Left, Top, Width, Height);
}

Variant cWindowSnapshot::CreateInstance(const std::string& typeName) {
    if (CaseFold::Equal(typeName, GetXmlType()))
        return std::make_shared<cWindowSnapshot>();
    return Nil{};
}

// The return type is deduced, so this definition must stay above the functions that use it.
auto cWindowSnapshot::storedFields() {
    using StoredFields::Field;
    return StoredFields::Table{
        Field{"left", &cWindowSnapshot::Left},
        Field{"top", &cWindowSnapshot::Top},
        Field{"width", &cWindowSnapshot::Width},
        Field{"height", &cWindowSnapshot::Height},
    };
}

void cWindowSnapshot::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                                  XmlNode& node) {
    // The new node goes back to the caller through the reference, ready for further children.
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    storedFields().Write(streamer, node, *this);
}

void cWindowSnapshot::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    storedFields().Read(streamer, node, *this);
}
