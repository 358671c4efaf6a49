// What the tests of the super-control and of the internal window control
// (a super-control that loads a source) share: the fixture records read
// into a control made by its creation function, what the reader leaves
// after them, the bytes a buffer holds,
// and, on the interface aggregate's three pointers, the reserved slots
// called and the count checked (the internal window's tables extend the
// super-control's, so their reserved slots are the same).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/objet/ObjetAPCode.h"

namespace kvsuperchampessai {

// The bytes of the fixture record <sDossier>/<pszNom><pszExtension>, empty
// when there is no such file.
inline std::vector<char> vFichier(const std::string& sDossier, const char* pszNom, const char* pszExtension) {
    std::ifstream fd(sDossier + "/" + pszNom + pszExtension, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(fd)), std::istreambuf_iterator<char>());
}

// The buffer holding those bytes, its reader at the start.
inline void Charge(CKVBuffer& b, const std::vector<char>& v) {
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// The bytes the buffer holds.
inline std::vector<char> vOctets(const CKVBuffer& b) {
    return std::vector<char>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// What the reader leaves after a record: nReste 4 is the next record's word
// 0x77777777, size_t(-1) anything, any other count that many bytes.
inline void VerifieReste(CKVBuffer& b, size_t nReste) {
    if (nReste == 4) {
        ASSERT_EQ(b.nGetRemaining(), 4u);
        uint32_t n = 0;
        b >> n;
        EXPECT_EQ(n, 0x77777777u);
    } else if (nReste != size_t(-1)) {
        EXPECT_EQ(b.nGetRemaining(), nReste);
    }
}

// Reads the record into the control; the module error's code, 0 when none
// (its message in *psMessage when asked).
template <class T>
unsigned nLit(T* p, CKVBuffer& b, std::wstring* psMessage = nullptr) {
    try {
        p->_vDeserialize(b, COptionsDeserializeObj{});
    } catch (const CXError& e) {
        if (psMessage) *psMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
        return e.nGetUserErrorCode();
    }
    return 0;
}

// One control made by that creation function, released at the end.
template <class T>
struct CInstance {
    T* p = nullptr;
    explicit CInstance(int32_t (*pfnCree)(void**)) {
        void* pv = nullptr;
        EXPECT_EQ(pfnCree(&pv), 0);
        p = dynamic_cast<T*>(static_cast<CObjet*>(pv));
    }
    ~CInstance() {
        if (p) p->nRelease();
    }
    CInstance(const CInstance&) = delete;
    CInstance& operator=(const CInstance&) = delete;
    T* operator->() const { return p; }
};

// Calls every reserved slot of the super-control's three tables: the
// control's (51..65, 97, 98, 124..134) and its own (144..149) on the
// first pointer, the object-with-code table's on the second, the
// container's on the third.
inline void AppelleSlotsReserves(void* p1, void* p2, void* p3) {
    using kvabitest::AppelSlot;
    std::vector<int> v1;
    for (int n = 51; n <= 65; ++n) v1.push_back(n);
    for (int n : {97, 98}) v1.push_back(n);
    for (int n = 124; n <= 134; ++n) v1.push_back(n);
    for (int n = 144; n <= 149; ++n) v1.push_back(n);
    for (int n : v1) AppelSlot(p1, n);
    for (int n = 55; n <= 69; ++n) AppelSlot(p2, n);
    for (int n = 96; n <= 101; ++n) AppelSlot(p2, n);
    for (int n = 17; n <= 20; ++n) AppelSlot(p3, n);
}

// AddRef and Release (slots 1 and 2) on each pointer are the control's
// count: one more, then back, Release answering what is left.
template <class T>
void VerifieCompteParPointeur(T* pcl, std::initializer_list<void*> lPointeurs) {
    using kvabitest::AppelSlot;
    for (void* p : lPointeurs) {
        const int nRef = pcl->nGetRefFen();
        AppelSlot(p, 1);
        EXPECT_EQ(pcl->nGetRefFen(), nRef + 1);
        EXPECT_EQ(AppelSlot<int>(p, 2), nRef);
        EXPECT_EQ(pcl->nGetRefFen(), nRef);
    }
}

}  // namespace kvsuperchampessai
