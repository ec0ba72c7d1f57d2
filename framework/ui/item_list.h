#pragma once
// A doubly linked list addressed by handles. A handle stays valid until its entry is erased
// or the list is cleared; a null handle stands past either end.
#include <cstddef>
#include <utility>

namespace framework {

template <typename T>
class ItemList {
  struct Node {
    T entry;
    Node* prev = nullptr;
    Node* next = nullptr;
  };

 public:
  using Handle = Node*;

  ItemList() = default;
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;
  ~ItemList() { Clear(); }

  std::size_t Count() const { return count_; }

  // Into an empty list a null handle makes the entry the only one; a null handle in a list
  // with entries puts it at the back.
  Handle InsertAfter(Handle at, T entry) {
    if (at == nullptr || at == last_) return PushBack(std::move(entry));
    Node* node = new Node{std::move(entry), at, at->next};
    at->next->prev = node;
    at->next = node;
    ++count_;
    return node;
  }

  Handle PushBack(T entry) {
    Node* node = new Node{std::move(entry), last_, nullptr};
    (last_ != nullptr ? last_->next : first_) = node;
    last_ = node;
    ++count_;
    return node;
  }

  Handle PushFront(T entry) {
    Node* node = new Node{std::move(entry), nullptr, first_};
    (first_ != nullptr ? first_->prev : last_) = node;
    first_ = node;
    ++count_;
    return node;
  }

  // Returns the number of entries left.
  std::size_t Erase(Handle at) {
    if (at == nullptr) return count_;
    (at->prev != nullptr ? at->prev->next : first_) = at->next;
    (at->next != nullptr ? at->next->prev : last_) = at->prev;
    delete at;
    return --count_;
  }

  void Clear() {
    while (first_ != nullptr) Erase(first_);
  }

  T& Entry(Handle at) { return at->entry; }
  const T& Entry(Handle at) const { return at->entry; }
  Handle First() const { return first_; }
  Handle Last() const { return last_; }
  Handle Next(Handle at) const { return at != nullptr ? at->next : nullptr; }
  Handle Prev(Handle at) const { return at != nullptr ? at->prev : nullptr; }

 private:
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace framework
