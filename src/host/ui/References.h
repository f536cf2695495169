#pragma once
// The names under which authored widgets are found by the code that uses them ("Hud.score"),
// gathered from the Reference components of a subtree, hidden nodes included.

#include <map>
#include <string>
#include <string_view>

#include "host/Node.h"

namespace host::ui {

class References {
public:
    // Every Reference below `root` (and on it), depth first; the first node with a name keeps it.
    static References Collect(Node& root);

    Node* FindNode(std::string_view key) const;
    template <class T>
    T* Find(std::string_view key) const {
        Node* node = FindNode(key);
        return node ? node->GetComponent<T>() : nullptr;
    }
    bool Has(std::string_view key) const { return FindNode(key) != nullptr; }
    std::size_t Size() const { return nodes_.size(); }

private:
    std::map<std::string, Node*, std::less<>> nodes_;
};

}  // namespace host::ui
