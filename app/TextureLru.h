#pragma once
#include <SDL.h>

#include <cstddef>
#include <list>
#include <unordered_map>

namespace mg::app {

// Textures kept by key up to a budget of bytes; beyond it the least recently used go.
// A texture is made again the same way when it comes back, so dropping one never changes
// what is drawn.
template <class Key, class Hash = std::hash<Key>>
class TextureLru {
 public:
  struct Entry {
    SDL_Texture* texture;
    int w, h;
  };

  explicit TextureLru(size_t budgetBytes) : budget_(budgetBytes) {}
  ~TextureLru() { clear(); }
  TextureLru(const TextureLru&) = delete;
  TextureLru& operator=(const TextureLru&) = delete;

  // The entry, now the most recently used, or nullptr.
  const Entry* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return &it->second.entry;
  }
  // Keeps the texture (taking it over) and drops the oldest beyond the budget; the entry
  // stays at least until the next put().
  const Entry* put(const Key& key, SDL_Texture* texture, int w, int h) {
    if (auto it = entries_.find(key); it != entries_.end()) {
      drop(it);
    }
    auto [it, added] = entries_.emplace(key, Slot{{texture, w, h}, {}});
    ages_.push_front(&it->first);
    it->second.age = ages_.begin();
    bytes_ += bytesOf(it->second.entry);
    while (bytes_ > budget_ && ages_.size() > 1) drop(entries_.find(*ages_.back()));
    return &it->second.entry;
  }
  void clear() {
    for (auto& [k, slot] : entries_) SDL_DestroyTexture(slot.entry.texture);
    entries_.clear();
    ages_.clear();
    bytes_ = 0;
  }
  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    Entry entry;
    typename std::list<const Key*>::iterator age;
  };
  static size_t bytesOf(const Entry& e) { return static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4; }
  void drop(typename std::unordered_map<Key, Slot, Hash>::iterator it) {
    bytes_ -= bytesOf(it->second.entry);
    SDL_DestroyTexture(it->second.entry.texture);
    ages_.erase(it->second.age);
    entries_.erase(it);
  }

  size_t budget_;
  size_t bytes_ = 0;
  std::unordered_map<Key, Slot, Hash> entries_;
  std::list<const Key*> ages_;  // most recently used first
};

}  // namespace mg::app
