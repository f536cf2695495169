/*
 * Walks a subtree once to map each key to its node, then answers lookups from that map, which does
 * not follow later changes to the tree.
 */
#include "host/ui/References.h"

#include "host/ui/Widgets.h"

namespace host::ui {
namespace {

void Gather(Node& node, std::map<std::string, Node*, std::less<>>& out) {
    if (node.IsDestroyed()) return;
    if (const auto* ref = node.GetComponent<Reference>()) {
        // try_emplace leaves an existing key alone, so a parent wins over its children and an
        // earlier sibling over a later one.
        for (const std::string& key : ref->keys) out.try_emplace(key, &node);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Gather(*node.Child(i), out);
}

}  // namespace

References References::Collect(Node& root) {
    References refs;
    Gather(root, refs.nodes_);
    return refs;
}

Node* References::FindNode(std::string_view key) const {
    const auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : it->second;
}

}  // namespace host::ui
