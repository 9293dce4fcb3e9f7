// A fixed-capacity unsigned big integer on the stack: just what deciding a rounding tie exactly
// needs (products of a double's mantissa with powers of 2 and 5, and comparison).
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace cargas::numeric {

class BigUnsigned {
 public:
  // Enough for 5^330 times a 53-bit mantissa, or a 2^1100 shift, with room to spare.
  static constexpr int kLimbs = 40;

  explicit BigUnsigned(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) push(static_cast<std::uint32_t>(carry));
  }

  void multiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of 5 below 2^32
    for (; exponent >= 13; exponent -= 13) multiplyBy(kFiveToThe13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiplyBy(rest);
  }

  void shiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int limbShift = bits / 32;
    const int bitShift = bits % 32;
    assert(size_ + limbShift + 1 <= kLimbs && "BigUnsigned capacity exceeded");
    if (bitShift != 0) {
      push(0);
      for (int i = size_ - 1; i > 0; --i) limbs_[i] = (limbs_[i] << bitShift) | (limbs_[i - 1] >> (32 - bitShift));
      limbs_[0] <<= bitShift;
      if (limbs_[size_ - 1] == 0) --size_;
    }
    for (int i = size_ - 1; i >= 0; --i) limbs_[i + limbShift] = limbs_[i];
    for (int i = 0; i < limbShift; ++i) limbs_[i] = 0;
    size_ += limbShift;
  }

  friend bool operator>=(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) return a.size_ > b.size_;
    for (int i = a.size_ - 1; i >= 0; --i)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    return true;
  }

 private:
  void push(std::uint32_t limb) {
    assert(size_ < kLimbs && "BigUnsigned capacity exceeded");
    limbs_[size_++] = limb;
  }

  std::array<std::uint32_t, kLimbs> limbs_{};
  int size_ = 0;  // limbs in use; the top one is nonzero
};

}  // namespace cargas::numeric
