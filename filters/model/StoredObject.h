// Reading an object-valued setting of a filter: the stored element is read into a new object
// only when it holds that object's XML type, so a missing or foreign element leaves the
// setting as it was.
#pragma once

#include "filters/model/XmlStreamer.h"

#include <memory>
#include <string>

template <class T>
void readStoredObject(XmlStreamer& streamer, const XmlNode& node, const std::string& name,
                      std::shared_ptr<T>& field) {
    auto stored = std::make_shared<T>();
    if (streamer.GetData(node, name, *stored))
        field = std::move(stored);
}
