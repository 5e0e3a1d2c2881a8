#include "filters/model/ElementAttributes.h"

#include <iterator>
#include <stdexcept>

namespace {

// The node a handle refers to, which identifies it while it lives: handles of one node compare
// equal through it, as QDomNode's own comparison does.
class NodeIdentity : public QDomNode {
public:
    explicit NodeIdentity(const QDomNode& node) : QDomNode(node) {}
    const void* Address() const { return impl; }
};

const void* identityOf(const QDomNode& node) {
    return NodeIdentity(node).Address();
}

} // namespace

void ElementAttributes::Reserve(size_t elements) {
    byElement_.reserve(elements);
    attributes_.reserve(2 * elements);
}

void ElementAttributes::Add(const QDomNode& element, const QString& name, const QString& value) {
    const auto [at, added] = byElement_.try_emplace(identityOf(element));
    if (added)
        at->second.First = uint32_t(attributes_.size());
    else if (at->second.First + at->second.Count != attributes_.size())
        // A span stretched over another element's attributes would answer them for this one.
        throw std::logic_error("ElementAttributes: an element's attributes are added apart.");
    ++at->second.Count;
    attributes_.emplace_back(name, value);
}

const ElementAttributes::Span* ElementAttributes::spanOf(const QDomNode& element) const {
    const auto found = byElement_.find(identityOf(element));
    return found == byElement_.end() ? nullptr : &found->second;
}

std::optional<QString> ElementAttributes::Find(const QDomNode& element, const QString& name) const {
    const Span* span = spanOf(element);
    if (!span)
        return std::nullopt;
    for (uint32_t i = span->First; i < span->First + span->Count; ++i)
        if (attributes_[i].first == name)
            return attributes_[i].second;
    return QString();
}

std::vector<std::pair<QString, QString>> ElementAttributes::Of(const QDomNode& element) const {
    const Span* span = spanOf(element);
    if (!span)
        return {};
    const auto first = std::next(attributes_.begin(), span->First);
    return {first, std::next(first, span->Count)};
}
