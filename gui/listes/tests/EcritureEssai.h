// A hand-made record writer for the record tests of lists and combo boxes:
// 32-bit words and stored strings, a word patched in place (a size field
// written once the record's end is known).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"

namespace kvlistesessai {

class CEcritEssai {
public:
    CEcritEssai& w(int32_t n) {
        b << n;
        return *this;
    }
    CEcritEssai& t(const wchar_t* psz) {
        b << CTString(psz);
        return *this;
    }
    size_t n() const { return b.nGetOffset(); }
    void Patch(size_t nPos, int32_t n) {
        const size_t nFin = b.nGetOffset();
        b.Seek(static_cast<long>(nPos), CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << n;
        b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    std::vector<uint8_t> v() {
        const uint8_t* p = static_cast<const uint8_t*>(b.pbyGetData());
        return std::vector<uint8_t>(p, p + b.nGetSize());
    }
    CKVBuffer b;
};

}  // namespace kvlistesessai
