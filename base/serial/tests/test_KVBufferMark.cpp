// Marked sections: header acceptance by version, longer headers from newer
// writers, section lengths and resynchronisation, and a versioned record
// whose body is packed behind its main header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/PeerTool.h"

namespace {

using M = CKVBufferMark;
using Octets = std::vector<uint8_t>;

TEST(KVBufferMark, AcceptationDesEntetes) {
    struct {
        const char* pszNom;
        std::string sHex;          // stored header and what follows
        uint32_t dwSecondeMax, dwPremiereMin;
        int nAttendu;
        uint32_t dwPremiere, dwSeconde;  // values handed back (0xEEEE: untouched)
        int nMessage;
    } const cas[] = {
        {"(3, 2) read with 2 and 1", "0c0000000300000002000000cc", 2, 1, 0, 3, 2, 0},
        {"needs a newer reader", "0c0000000300000002000000", 1, 1, -1, 3, 2, 10202},
        {"older than accepted", "0c0000000300000002000000", 2, 4, -2, 3, 0xEEEE, 10203},
        {"size 20, extra bytes skipped", "140000000300000002000000aaaaaaaabbbbbbbbcc", 2, 1, 0, 3, 2, 0},
        {"size 20, extra bytes reach the end", "140000000300000002000000aaaaaaaabbbbbbbb", 2, 1, 2, 3, 2, 10201},
        {"size 20, extra bytes pass the end", "140000000300000002000000aaaa", 2, 1, 2, 3, 2, 10201},
        {"size 11", "0b0000000300000002000000", 2, 1, 2, 0xEEEE, 0xEEEE, 10201},
        {"size cut", "0c00", 2, 1, 1, 0xEEEE, 0xEEEE, 10201},
        {"first value cut", "0c000000030000", 2, 1, 1, 0xEEEE, 0xEEEE, 10201},
        {"second value cut", "0c0000000300000002", 2, 1, 1, 3, 0xEEEE, 10201},
        {"unsigned comparisons", "0c000000ffffffff00000080", 0x7FFFFFFF, 0x80000000, -1, 0xFFFFFFFF, 0x80000000, 10202},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer b;
        const Octets v = vDepuisHex(c.sHex);
        b.SetAll(v.data(), v.size());
        uint32_t dwPremiere = 0xEEEE, dwSeconde = 0xEEEE;
        const int n = M::s_nReadEntete(b, c.dwSecondeMax, c.dwPremiereMin, &dwPremiere, &dwSeconde);
        EXPECT_EQ(n, c.nAttendu);
        EXPECT_EQ(dwPremiere, c.dwPremiere);
        EXPECT_EQ(dwSeconde, c.dwSeconde);
        EXPECT_EQ(M::s_nMessageEntete(n), c.nMessage);
        if (n == 0) {
            uint8_t by;
            b >> by;
            EXPECT_EQ(by, 0xCC) << "the reader continues after the whole header";
        }
    }
    CKVBuffer b;
    M::s_WriteEntete(b, 3, 2);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    EXPECT_EQ(M::s_nReadEntete(b, 2, 1, nullptr, nullptr), 0);
    EXPECT_EQ(b.nGetSize(), 12u);
}

// A record written as a newer version would: a section with fields this
// reader knows, then fields it does not.
TEST(KVBufferMark, SectionsEtResynchronisation) {
    CKVBuffer b;
    b.Seek(100, CKVBuffer::eBUFFER_SEEK_DEBUT);
    const size_t nDebut = M::s_dwWriteBeginMark(b);
    EXPECT_EQ(nDebut, 100u);
    b << int32_t(1) << int32_t(2) << int16_t(3);
    EXPECT_EQ(M::s_WriteEndMark(b, nDebut), 14u) << "10 bytes of content and the length itself";
    EXPECT_EQ(b.nGetOffset(), 114u);
    const size_t nVide = M::s_dwWriteBeginMark(b);  // an empty placeholder left at 0
    b << int32_t(77);

    // The stored bytes, by python.
    std::string sPy;
    ASSERT_TRUE(bPeerPython("import struct\nprint(struct.pack('<IiihIi', 14, 1, 2, 3, 0, 77).hex())", "", sPy));
    const Octets attendu = vDepuisHex(Mots(sPy).at(0));
    EXPECT_EQ(Octets(b.pbyGetData() + 100, b.pbyGetData() + b.nGetSize()), attendu);

    b.Seek(100, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t dwLongueur = 0;
    const size_t nFin = M::s_dwReadBeginMark(b, &dwLongueur);
    EXPECT_EQ(nFin, 114u);
    EXPECT_EQ(dwLongueur, 14u);
    int32_t n;
    b >> n;  // reads only the first field
    M::s_ReadEndMark(b, nFin);
    EXPECT_EQ(b.nGetOffset(), 114u);
    EXPECT_EQ(M::s_dwReadBeginMarkFromDummy(b), 0u);
    EXPECT_EQ(b.nGetOffset(), nVide + 4);
    b >> n;
    EXPECT_EQ(n, 77);

    // A reader that consumed more than the section goes back to its end.
    b.Seek(100, CKVBuffer::eBUFFER_SEEK_DEBUT);
    const size_t nFin2 = M::s_dwReadBeginMark(b);
    b.Seek(14, CKVBuffer::eBUFFER_SEEK_COURANT);
    M::s_ReadEndMark(b, nFin2);
    EXPECT_EQ(b.nGetOffset(), 114u);
    // An end past the data stops at the end of the data.
    M::s_ReadEndMark(b, 5000);
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_EQ(b.nGetSize(), 122u);

    // Fewer than 4 bytes for a length: it counts as 0 and the reader is put
    // at the end of the data, where it resynchronises.
    b.Seek(-2, CKVBuffer::eBUFFER_SEEK_FIN);
    EXPECT_EQ(M::s_dwReadBeginMark(b, &dwLongueur), 122u);
    EXPECT_EQ(dwLongueur, 0u);
    EXPECT_EQ(b.nGetOffset(), 122u);
}

// The main header stays plain in front of a packed body, so a reader
// checks the versions without unpacking anything.
TEST(KVBufferMark, EntetePrincipaleDevantUnCorpsPacke) {
    CKVBufferMark b(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
    b.WriteEntetePrincipale(7, 5);
    EXPECT_EQ(b.nGetFirstCodedByte(), 12u);
    for (int i = 0; i < 2000; ++i) {
        const size_t nDebut = M::s_dwWriteBeginMark(b);
        M::s_WriteEntete(b, 2, 1);
        b << int32_t(i);
        b.SetString(L"section");
        M::s_WriteEndMark(b, nDebut);
    }
    void* p = nullptr;
    size_t nTaille = 0;
    b.TakeCodedMemory(&p, &nTaille);
    const Octets image(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + nTaille);
    free(p);
    ASSERT_GT(nTaille, 12u);
    EXPECT_EQ(image[12], 4) << "one LZW block right behind the header";

    CKVBufferMark l(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
    l.SetCodedSize(image.size());
    std::memcpy(l.pbyGetData(), image.data(), image.size());
    uint32_t dwPremiere = 0, dwSeconde = 0;
    EXPECT_EQ(l.nReadEntetePrincipale(4, 6, &dwPremiere, &dwSeconde), -1);
    EXPECT_EQ(l.nReadEntetePrincipale(5, 6, &dwPremiere, &dwSeconde), 0);
    EXPECT_EQ(dwPremiere, 7u);
    EXPECT_EQ(dwSeconde, 5u);
    EXPECT_TRUE(l.bEstCode()) << "the header was checked without unpacking";
    for (int i = 0; i < 2000; ++i) {
        const size_t nFin = M::s_dwReadBeginMark(l);
        ASSERT_EQ(M::s_nReadEntete(l, 1, 2, nullptr, nullptr), 0);
        int32_t n;
        l >> n;
        ASSERT_EQ(n, i);
        M::s_ReadEndMark(l, nFin);
    }
    EXPECT_FALSE(l.bEstCode());
    EXPECT_EQ(l.nGetRemaining(), 0u);

    // The same image with its body damaged: the header still reads, the
    // body does not.
    Octets abime = image;
    abime[13] ^= 0xFF;
    CKVBufferMark d(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 4096);
    d.SetCodedSize(abime.size());
    std::memcpy(d.pbyGetData(), abime.data(), abime.size());
    EXPECT_EQ(d.nReadEntetePrincipale(5, 6, nullptr, nullptr), 0);
    EXPECT_THROW(M::s_dwReadBeginMark(d), CXError);
}

}  // namespace
