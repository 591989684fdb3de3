// The owning list that holds the live effect objects (sparks, rainbow sprites), in
// creation order and without a cap. Appending hands back the object's node; unlinking a
// node, in constant time, destroys its object. A walk fetches the next node before it
// visits the current object, so an object may unlink itself while it is visited.
#pragma once
#include <memory>

template <class T>
class EntityList {
public:
    struct Node {
        std::unique_ptr<T> item;
        Node* prev = nullptr;
        Node* next = nullptr;
        EntityList* owner = nullptr;
    };

    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList() { clear(); }

    // Takes item (made with new) and puts it last; returns its node.
    Node* append(T* item) {
        Node* n = new Node;
        n->item.reset(item);
        n->owner = this;
        n->prev = tail_;
        if (tail_) tail_->next = n;
        else head_ = n;
        tail_ = n;
        ++count_;
        return n;
    }

    // Takes node out of this list and hands its object back without destroying it.
    T* detach(Node* node) {
        if (node->prev) node->prev->next = node->next;
        else head_ = node->next;
        if (node->next) node->next->prev = node->prev;
        else tail_ = node->prev;
        --count_;
        T* item = node->item.release();
        delete node;
        return item;
    }

    // Takes node out of this list and destroys its object.
    void unlink(Node* node) { delete detach(node); }

    // Destroys every object. Not to be called during a walk.
    void clear() {
        while (head_) unlink(head_);
    }

    // Visits every object from first to last; the visited one may unlink itself.
    template <class Visit>
    void walk(Visit&& visit) {
        for (Node* n = head_; n;) {
            Node* next = n->next;
            visit(*n->item);
            n = next;
        }
    }

    int count() const { return count_; }
    bool empty() const { return head_ == nullptr; }
    T* first() const { return head_ ? head_->item.get() : nullptr; }
    T* last() const { return tail_ ? tail_->item.get() : nullptr; }

private:
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
