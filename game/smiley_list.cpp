/*
 * Forwards each call to one framework item list held by value, so the handles come from that list
 * and go back to it. Callers walk the entries from First with Next or from Last with Prev, and
 * Remove passes on the count that Erase returns.
 */
#include "game/smiley_list.h"

namespace game {

std::size_t SmileyList::Count() const { return entries_.Count(); }

SmileyList::Handle SmileyList::InsertAfter(Handle at, const SmileyEntry& entry) {
  return entries_.InsertAfter(at, entry);
}

SmileyList::Handle SmileyList::Add(const SmileyEntry& entry) { return entries_.PushBack(entry); }

SmileyList::Handle SmileyList::AddFront(const SmileyEntry& entry) {
  return entries_.PushFront(entry);
}

std::size_t SmileyList::Remove(Handle at) { return entries_.Erase(at); }

void SmileyList::Clear() { entries_.Clear(); }

const SmileyEntry& SmileyList::Entry(Handle at) const { return entries_.Entry(at); }

SmileyList::Handle SmileyList::First() const { return entries_.First(); }

SmileyList::Handle SmileyList::Next(Handle at) const { return entries_.Next(at); }

SmileyList::Handle SmileyList::Prev(Handle at) const { return entries_.Prev(at); }

SmileyList::Handle SmileyList::Last() const { return entries_.Last(); }

}  // namespace game
