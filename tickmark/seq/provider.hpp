#pragma once
// The contract behind every numeric sequence: indexed 64-bit floats with a length.
//
//   double Total(const tickmark::seq::Provider& p) {
//     double sum = 0;
//     for (int i = 0; i < p.Len(); ++i) sum += p.GetValue(i);
//     return sum;
//   }

namespace tickmark::seq {

// The Len() of a sequence without end (a Random without a length, a Linear whose step is 0): the
// largest 32-bit signed integer. Such a sequence can be read value by value but not made into an
// array.
inline constexpr int Unbounded = 2147483647;

// A read-only sequence of 64-bit floats.
class Provider {
 public:
  virtual ~Provider() = default;

  // The value at index, 0 <= index < Len(). Implementations in this module throw Error for an index
  // outside that range rather than read outside their storage.
  [[nodiscard]] virtual double GetValue(int index) const = 0;
  // The number of values (never negative for the implementations in this module).
  [[nodiscard]] virtual int Len() const = 0;

 protected:
  Provider() = default;
  Provider(const Provider&) = default;
  Provider& operator=(const Provider&) = default;
  Provider(Provider&&) = default;
  Provider& operator=(Provider&&) = default;
};

// Throws the Error for an index outside [0, len): "index 7 out of range [0, 4)".
[[noreturn]] void ThrowIndexOutOfRange(int index, int len);

}  // namespace tickmark::seq
