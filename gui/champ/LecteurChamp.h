// The checked field reader of control records: each field is checked
// against the bytes left before it is read, so that a record cut anywhere
// raises the module's error 10011 (bytes read since the reader's start,
// bytes the field needed) with the buffer at its end, instead of the
// buffer's own error. Bodies in ChampEnregistrement.cpp.
#pragma once
#include <cstddef>

#include "base/serial/KVBuffer.h"

class CObjetAPCodeOBJ;
class CTString;

class CLecteurChamp {
public:
    CLecteurChamp(CKVBuffer& clBuffer, size_t nDebut) : m_clBuffer(clBuffer), m_nDebut(nDebut) {}

    [[noreturn]] void xCoupe(size_t nBesoin) const;
    template <typename T>
    T xLit() {
        if (m_clBuffer.nGetRemaining() < sizeof(T)) xCoupe(sizeof(T));
        T v{};
        m_clBuffer >> v;
        return v;
    }
    // A string in the buffer's string form, 8-bit parts in code page 1252.
    void xLitTexte(CTString& s);
    // A caption string: decoded in the control's code page for descriptions.
    void xLitLibelle(CObjetAPCodeOBJ& clObjet, CTString& s);
    // Checks that n more bytes are there before a sub-record is read.
    void xExige(size_t n) {
        if (m_clBuffer.nGetRemaining() < n) xCoupe(n);
    }

private:
    CKVBuffer& m_clBuffer;
    size_t m_nDebut;
};
