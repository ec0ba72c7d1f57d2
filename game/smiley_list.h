#pragma once
// The smileys that chat text can show: each a code typed in the text and the name of its
// picture in the smiley bank. A doubly linked list with the operations of an item list.
#include <cstddef>
#include <string>

#include "framework/ui/item_list.h"

namespace game {

struct SmileyEntry {
  std::u16string code;
  std::string name;
};

class SmileyList {
 public:
  using Handle = framework::ItemList<SmileyEntry>::Handle;

  SmileyList() = default;
  SmileyList(const SmileyList&) = delete;
  SmileyList& operator=(const SmileyList&) = delete;
  virtual ~SmileyList() = default;

  virtual std::size_t Count() const;
  // After at; a null at puts the entry at the back.
  virtual Handle InsertAfter(Handle at, const SmileyEntry& entry);
  virtual Handle Add(const SmileyEntry& entry);
  virtual Handle AddFront(const SmileyEntry& entry);
  // Returns the number of entries left.
  virtual std::size_t Remove(Handle at);
  virtual void Clear();
  virtual const SmileyEntry& Entry(Handle at) const;
  virtual Handle First() const;
  virtual Handle Next(Handle at) const;
  virtual Handle Prev(Handle at) const;
  virtual Handle Last() const;

 private:
  framework::ItemList<SmileyEntry> entries_;
};

}  // namespace game
