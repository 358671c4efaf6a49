// UNHEX against python3's bytes.fromhex (an odd text read as if it began
// with '0'): digits of both cases, NULL for empty texts, NULL and any other
// character, numbers through their text, sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/strings/KLBIN.h"
#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionUnHex.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

// Evaluates one UNHEX node per call and renders the outcome as text, so that a decoded value and a
// NULL can both be compared with one line printed by python.
class UnHex : public CFixtureFonctions {
protected:
    // The bytes in hexadecimal, "NULL" for NULL.
    std::string sDecode(const CAny& cl) {
        auto* pcl = Garde(new CFonctionUnHex(static_cast<eOPEXPRESSION>(120), Lit(cl), &m_requete));
        CAny r;
        pcl->Evalue(&r);
        if (r.bIsNull()) return "NULL";
        EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLBIN);
        STManipAUB st{};
        // A code of 100 or more would mean that the bytes could not be reached.
        EXPECT_LT(r.nGetManipAUB(&st), 100);
        unsigned long n = 0;
        const unsigned char* p = st.pbyGetContenuUtile(n);
        // The length comes from n and not from a terminator, so "00ff" keeps its leading zero
        // byte.
        return sHexa(std::string(reinterpret_cast<const char*>(p), n));
    }
};

TEST_F(UnHex, AgainstPythonFromhex) {
    // Odd texts gain a leading zero: "abc" gives 0abc and "7" gives 07. "4G" and "+1" have an even
    // length but hold a character that is no digit, hence NULL.
    const char* tab[] = {"414243", "abc", "ABCDEF", "abcdef", "00ff", "7", "0102030405060708090a0b0c0d0e0f10",
                         "", "4G", "41 42", "zz", "+1"};
    std::string sEntree;
    // One line per entry, the empty text being an empty line; python's [:-1] drops the piece after
    // the last newline, so entries and answers stay paired.
    for (const char* psz : tab) sEntree += std::string(psz) + "\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(R"(
import sys
for l in sys.stdin.read().split('\n')[:-1]:
    t = ('0' + l) if len(l) % 2 else l
    try:
        b = bytes.fromhex(t) if t and all(c in '0123456789abcdefABCDEF' for c in t) else None
    except ValueError:
        b = None
    print('NULL' if b is None else b.hex())
)", sEntree, sSortie));
    size_t i = 0, nPos = 0;
    for (const char* psz : tab) {
        const size_t nFin = sSortie.find('\n', nPos);
        ASSERT_NE(nFin, std::string::npos);
        const std::string sAttendu = sSortie.substr(nPos, nFin - nPos);
        nPos = nFin + 1;
        // Widening char by char is right because the entries are plain ASCII.
        std::wstring w(psz, psz + std::string(psz).size());
        EXPECT_EQ(sDecode(Texte(w.c_str(), ANYTYPE_KLDSTRA)), sAttendu) << psz;
        ++i;
    }
    EXPECT_EQ(sDecode(Null()), "NULL");
    // The number goes through its decimal text: 10 becomes "10", which decodes to the single byte
    // 0x10, not 0x0a.
    EXPECT_EQ(sDecode(Entier(10)), "10");
    EXPECT_EQ(sDecode(Texte(L"4142")), "4142");
}

TEST_F(UnHex, TypeSizeAndText) {
    auto* pcl = Garde(new CFonctionUnHex(static_cast<eOPEXPRESSION>(120),
                                         new CFeuille(Texte(L"", ANYTYPE_KLDSTRA), NQTYPE_MEMO_TEXTE, &m_requete),
                                         &m_requete));
    EXPECT_EQ(static_cast<int>(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr)), 28);
    EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 8);
    CXYString<wchar_t> s;
    auto* pclTexte = Garde(new CFonctionUnHex(static_cast<eOPEXPRESSION>(120), Lit(Texte(L"41", ANYTYPE_KLDSTRA)),
                                              &m_requete));
    pclTexte->vbGetSQL(&s, nullptr, CGetSqlFlags());
    // Seven characters cover the name, the parenthesis and the blank; the operand's own spelling
    // is left out of the comparison.
    EXPECT_EQ(std::wstring(s.pszGet()).substr(0, 7), L"UNHEX( ");
    EXPECT_TRUE(pclTexte->bEvalue());
}
