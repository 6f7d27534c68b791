#pragma once
// A 64-bit fingerprint of what a frame would show, built from the values that decide its pixels (matrices,
// colours, vertices), so that the window draws only when it changes. Not a checksum for storage: quick, and
// only ever compared with the fingerprint of the frame before.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform::gl {

class Fingerprint {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        std::uint64_t tail = n;
        for (std::size_t i = 0; i < n; ++i) tail = (tail << 8) | p[i];
        mix(tail);
    }
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&value, sizeof value);
    }
    void add(std::string_view text) { bytes(text.data(), text.size()); }
    std::uint64_t value() const { return h_; }

private:
    void mix(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 31;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace platform::gl
