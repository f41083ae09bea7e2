/*
 * Plain value types for geometry and enumeration sets. TPoint and TRect are aggregates compared
 * member by member. Rect takes the four edges and Bounds takes an origin with a size. TSet keeps
 * one bit per enumeration value in a 32-bit word, and its operators are unions, differences and
 * intersections on that word.
 */
#pragma once
// Small value types shared by the whole component library.

#include <cstdint>
#include <initializer_list>

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Classic rectangle: columns Left..Right-1 and rows Top..Bottom-1.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // Any rectangle with zero or negative width or height counts as empty.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // The right and bottom edges are excluded: Rect(0,0,10,10) holds (9,9) but not (10,10).
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  TRect Intersect(const TRect& o) const;
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// Bounds(5,5,10,20) is Rect(5,5,15,25).
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
inline TPoint Point(int x, int y) { return {x, y}; }

// Keeps the larger near edges and the smaller far edges: Rect(0,0,10,10) with Rect(5,5,20,20)
// gives (5,5,10,10). Rectangles that only touch, such as a right edge 10 against a left edge 10,
// return the all-zero rectangle.
inline TRect TRect::Intersect(const TRect& o) const {
  TRect r{Left > o.Left ? Left : o.Left, Top > o.Top ? Top : o.Top, Right < o.Right ? Right : o.Right,
          Bottom < o.Bottom ? Bottom : o.Bottom};
  if (r.IsEmpty()) return {};
  return r;
}

// A set of up to 32 enumeration values, the classic "set of" type.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  // Takes a raw mask as it stands; bit n stands for the value whose ordinal is n.
  static constexpr TSet FromBits(uint32_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

  constexpr bool contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr TSet& insert(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TSet& erase(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr bool empty() const { return FBits == 0; }
  constexpr uint32_t bits() const { return FBits; }

  // + is union, - is difference and * is intersection, each computed on the bit word.
  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr TSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
  constexpr TSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
  constexpr TSet& operator+=(TSet o) {
    FBits |= o.FBits;
    return *this;
  }
  constexpr TSet& operator-=(TSet o) {
    FBits &= ~o.FBits;
    return *this;
  }
  constexpr TSet& operator+=(E e) { return insert(e); }
  constexpr TSet& operator-=(E e) { return erase(e); }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

 private:
  // The value's ordinal is the shift count, so it must lie in 0..31.
  static constexpr uint32_t Bit(E e) { return uint32_t{1} << static_cast<unsigned>(e); }
  uint32_t FBits = 0;
};
