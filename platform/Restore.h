#pragma once
// A field holds a value for the length of a scope and gets its earlier value
// back when the scope ends, however it ends: no exception, of whatever type,
// can leave a re-entry or "the peer is speaking" flag set behind it.

#include <utility>

template <class T>
class TRestore {
 public:
  [[nodiscard]] TRestore(T& field, T value) : FField(field), FSaved(std::exchange(field, std::move(value))) {}
  ~TRestore() { FField = std::move(FSaved); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& FField;
  T FSaved;
};
