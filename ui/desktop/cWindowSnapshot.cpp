#include "ui/desktop/cWindowSnapshot.h"

#include "common/CaseFold.h"
#include "filters/model/XmlStreamer.h"
#include "ui/desktop/UniversalsDesk.h"

#include <QWidget>

#include <memory>

namespace {
constexpr int32_t kAnyScreen = -1;
}

void cWindowSnapshot::Capture(const QWidget& window) {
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

void cWindowSnapshot::ToXmlStream(XmlStreamer& streamer, XmlNode parent, const std::string& name,
                                  XmlNode& node) {
    node = streamer.AppendNode(parent, name, GetXmlType(), GetXmlVersion());
    streamer.AppendData(node, "left", Left);
    streamer.AppendData(node, "top", Top);
    streamer.AppendData(node, "width", Width);
    streamer.AppendData(node, "height", Height);
}

void cWindowSnapshot::FromXmlStream(XmlStreamer& streamer, const XmlNode& node) {
    const auto read = [&](const char* name, int32_t& field) {
        const Variant value = streamer.GetData(node, name);
        if (const auto* number = value.GetIf<int32_t>())
            field = *number;
    };
    read("left", Left);
    read("top", Top);
    read("width", Width);
    read("height", Height);
}
