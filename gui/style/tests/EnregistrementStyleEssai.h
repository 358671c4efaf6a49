// What the style record tests share: the fixture writer's records
// (KV_STYLES_PATH), a style's record as written, and a read with its error
// code and the bytes left.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/Style.h"

namespace kvessai_style {

using Octets = std::vector<uint8_t>;

// The record the fixture writer wrote as <name>.kvs (empty when missing).
inline Octets Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline Octets Ecrit(const CStyle& st) {
    CKVBuffer b;
    st.Serialize(b);
    return Octets(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// Reads the bytes into the style: the error code (0 without) and the bytes left.
struct STLu {
    unsigned nErreur = 0;
    size_t nReste = 0;
};
inline STLu Lit(const Octets& v, CStyle& st) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    STLu r;
    try {
        st.DeSerialize(b);
    } catch (const CXError& e) {
        r.nErreur = e.nGetUserErrorCode();
    }
    r.nReste = b.nGetRemaining();
    return r;
}

}  // namespace kvessai_style
