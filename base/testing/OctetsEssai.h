// Records written byte by byte in tests, the way the stored formats lay them
// out (little-endian words, the marked stored strings), so that a reader is
// checked against bytes worked out apart from its writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kvessai {

class COctets {
public:
    COctets& i32(int32_t n) {
        for (int i = 0; i < 4; ++i) m_v.push_back(static_cast<uint8_t>(uint32_t(n) >> (8 * i)));
        return *this;
    }
    COctets& u16(uint16_t n) {
        m_v.push_back(static_cast<uint8_t>(n));
        m_v.push_back(static_cast<uint8_t>(n >> 8));
        return *this;
    }
    COctets& u8(uint8_t n) {
        m_v.push_back(n);
        return *this;
    }
    // A stored string: one zero byte when empty, else the marked UTF-8 form
    // (start mark, length with the marks, the bytes, a zero, end mark).
    COctets& texte(const char* psz) {
        const size_t n = std::strlen(psz);
        if (n == 0) return u8(0);
        i32(int32_t(0xF188CEFFu)).i32(int32_t(n + 13));
        m_v.insert(m_v.end(), psz, psz + n);
        return u8(0).i32(int32_t(0xE198EDFEu));
    }
    COctets& mots(std::initializer_list<int32_t> l) {
        for (int32_t n : l) i32(n);
        return *this;
    }
    // The place of a size word, filled by Taille with the bytes from it.
    size_t nPlace() {
        const size_t n = m_v.size();
        i32(0);
        return n;
    }
    COctets& Taille(size_t nPos) {
        const uint32_t n = uint32_t(m_v.size() - nPos);
        std::memcpy(&m_v[nPos], &n, 4);
        return *this;
    }
    const std::vector<uint8_t>& v() const { return m_v; }

private:
    std::vector<uint8_t> m_v;
};

}  // namespace kvessai
