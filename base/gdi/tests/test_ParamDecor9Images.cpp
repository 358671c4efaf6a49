// The nine-image parameter record: its defaults and copies, its stored form
// against sections written by python3 (the same bytes, a later version's
// longer section, sections cut short), and the cutting into nine parts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/gdi/ParamDecor9Images.h"
#include "base/serial/KVBuffer.h"
#include "base/testing/PeerTool.h"

namespace essai_decor9 {

// Writes a marked section as python3's struct module lays it out: the
// length (counting its own 4 bytes), then the words given, then the words
// after the section.
const char* kECRIVAIN = R"(
import struct, sys
dans = [int(x) for x in sys.argv[1].split(',')] if sys.argv[1] else []
apres = [int(x) for x in sys.argv[2].split(',')] if len(sys.argv) > 2 and sys.argv[2] else []
corps = struct.pack('<%di' % len(dans), *dans)
print((struct.pack('<I', 4 + len(corps)) + corps + struct.pack('<%di' % len(apres), *apres)).hex())
)";

std::string sSection9(const std::string& sDans, const std::string& sApres = "") {
    std::string out;
    EXPECT_TRUE(bPeerPython(kECRIVAIN, "'" + sDans + "' '" + sApres + "'", out));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return sDepuisHex(out);
}

void ChargeSection(CKVBuffer& b, const std::string& s) {
    b.Set(s.data(), s.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

TEST(ParamDecor9Images, Defauts) {
    const CParamDecor9Images p;
    tagRECT r;
    p.GetZoneDecoupage(&r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 50);
    EXPECT_TRUE(p.bToutesImageVisible());
    EXPECT_EQ(p.clCouleur.nGetValeur(), 0xFF000000u);
    // The centre is shown.
    EXPECT_TRUE(p.bZoneCentralAffichee(40));
    // 30 + 30 is not below 60.
    EXPECT_FALSE(p.bBordCompletementAffiche(60, 70));
    EXPECT_TRUE(p.bBordCompletementAffiche(61, 71));
    CParamDecor9Images q;
    q.SetImageVisible(4, 0);
    EXPECT_FALSE(q.bToutesImageVisible());
    // Below 40 every margin, the centre hidden: false; the bottom margin 50 reaches 50.
    EXPECT_FALSE(q.bZoneCentralAffichee(51));
    EXPECT_TRUE(q.bZoneCentralAffichee(50));
    q.SetZoneDecoupage({1, 2, 3, 4});
    EXPECT_FALSE(q.bZoneCentralAffichee(40));
    // Outside 0-8: ignored.
    q.SetImageVisible(9, 0);
    q.SetImageVisible(-1, 0);
    int an[9];
    q.GetTabbImageVisible(an);
    EXPECT_EQ(an[4], 0);
    EXPECT_EQ(an[8], 1);
}

TEST(ParamDecor9Images, CopiesEtFacteurs) {
    CParamDecor9Images a;
    a.SetZoneDecoupage({1, 2, 3, 4});
    a.anMode[1] = 0;
    a.SetImageVisible(0, 0);
    a.clCouleur = CCouleur(0x123456);
    a.SetFacteurConversionX(2.5);
    a.SetFacteurConversionY(0.5);
    CParamDecor9Images b;
    b = a;
    EXPECT_TRUE(b.bEstEgalA(&a));
    EXPECT_EQ(b.clCouleur.nGetValeur(), 0xFF000000u);
    EXPECT_EQ(b.dGetFacteurConversionX(), 1.0);
    CParamDecor9Images c;
    c.CopieFrom(&a);
    c.CopieFrom(nullptr);
    EXPECT_TRUE(c.bEstEgalA(&a));
    EXPECT_EQ(c.dGetFacteurConversionX(), 2.5);
    EXPECT_EQ(c.dGetFacteurConversionY(), 0.5);
    EXPECT_FALSE(c.bEstEgalA(nullptr));
    // A conversion mode at 0 or above: the factors count as 1 and are not stored.
    c.m_nModeConversion = 0;
    EXPECT_EQ(c.dGetFacteurConversionX(), 1.0);
    c.SetFacteurConversionX(4);
    c.m_nModeConversion = -1;
    EXPECT_EQ(c.dGetFacteurConversionX(), 2.5);
    // Self-assignment changes nothing.
    CParamDecor9Images& r = c;
    c = r;
    EXPECT_TRUE(c.bEstEgalA(&a));
}

// Our writer gives python3's bytes; a record read back keeps its margins,
// modes and flags, the reading record keeps its colour and factors.
TEST(ParamDecor9Images, EnregistrementCommePython) {
    CParamDecor9Images p;
    p.SetZoneDecoupage({7, 8, 9, 10});
    p.anMode[0] = 0;
    p.anMode[2] = 5;
    p.SetImageVisible(2, 0);
    p.SetImageVisible(6, 3);
    p.clCouleur = CCouleur(0xABCDEF);
    CKVBuffer b;
    b << p;
    const std::string s = sSection9("1,7,9,8,10,0,1,5,1,1,0,1,1,1,3,1,1");
    ASSERT_EQ(b.nGetSize(), s.size());
    EXPECT_EQ(std::memcmp(b.pbyGetData(), s.data(), s.size()), 0);

    CKVBuffer l;
    ChargeSection(l, s);
    CParamDecor9Images q;
    q.clCouleur = CCouleur(0x010203);
    q.SetFacteurConversionX(3);
    l >> q;
    EXPECT_TRUE(q.bEstEgalA(&p));
    EXPECT_EQ(q.clCouleur.nGetValeur(), 0x010203u);
    EXPECT_EQ(q.dGetFacteurConversionX(), 3.0);
    EXPECT_EQ(l.nGetOffset(), s.size());
}

// A later version's section with three more words: read up to our fields
// and skipped past, the next value read right after it. Sections too short
// for the fields (or a length beyond the data) leave the record unchanged
// and the reader at the section's end.
TEST(ParamDecor9Images, SectionsLonguesEtCourtes) {
    struct SCas {
        const char* pszNom;
        std::string sOctets;
        bool bLu;
        int nApres;  // the word after the section, -1 none
    };
    std::string sLongueurFausse = sSection9("1,2,3");
    sLongueurFausse[0] = '\x7f';  // a length of 127 over 16 bytes
    const SCas aCas[] = {
        {"plus long", sSection9("2,11,12,13,14,0,0,0,1,0,1,0,1,0,1,0,1,77,88,99", "4242"), true, 4242},
        {"court", sSection9("1,11,12,13,14,0,0,0,1", "4242"), false, 4242},
        {"vide", sSection9("", "4242"), false, 4242},
        // A length of 0: the reader moves past it, to what follows.
        {"longueur nulle", sDepuisHex("00000000") + sSection9("", "4242").substr(4), false, 4242},
        {"longueur fausse", sLongueurFausse, false, -1},
        {"rien", std::string(), false, -1},
    };
    for (const SCas& c : aCas) {
        CKVBuffer l;
        ChargeSection(l, c.sOctets);
        CParamDecor9Images q;
        l >> q;
        if (c.bLu) {
            tagRECT r;
            q.GetZoneDecoupage(&r);
            EXPECT_EQ(r.left, 11) << c.pszNom;
            EXPECT_EQ(r.right, 12) << c.pszNom;
            EXPECT_EQ(r.top, 13) << c.pszNom;
            EXPECT_EQ(r.bottom, 14) << c.pszNom;
            EXPECT_EQ(q.anMode[0], 0) << c.pszNom;
            EXPECT_EQ(q.abVisible[0], 1) << c.pszNom;
            EXPECT_EQ(q.abVisible[1], 0) << c.pszNom;
        } else {
            const CParamDecor9Images d;
            EXPECT_TRUE(q.bEstEgalA(&d)) << c.pszNom;
        }
        if (c.nApres >= 0) {
            int32_t n = 0;
            l >> n;
            EXPECT_EQ(n, c.nApres) << c.pszNom;
        }
        EXPECT_LE(l.nGetOffset(), l.nGetSize()) << c.pszNom;
    }
}

// The cutting: the source by its margins, the destination by its own; a
// destination narrower or lower than its margins keeps the right column and
// the bottom row from starting before the left and top margins.
TEST(ParamDecor9Images, NeufParties) {
    struct SCas {
        int64_t nL, nH;  // destination size
        int nPartie;
        CRectangle2D rSource, rDest;
    };
    const int64_t anSource[4] = {10, 5, 20, 15};
    const int64_t anDest[4] = {10, 5, 20, 15};
    const SCas aCas[] = {
        {100, 50, 0, CRectangle2D(CPoint2D(0, 0), 10, 5), CRectangle2D(CPoint2D(0, 0), 10, 5)},
        {100, 50, 4, CRectangle2D(CPoint2D(10, 5), 30, 20), CRectangle2D(CPoint2D(10, 5), 70, 30)},
        {100, 50, 8, CRectangle2D(CPoint2D(40, 25), 20, 15), CRectangle2D(CPoint2D(80, 35), 20, 15)},
        {100, 50, 5, CRectangle2D(CPoint2D(40, 5), 20, 20), CRectangle2D(CPoint2D(80, 5), 20, 30)},
        // 24 wide: the right column from 10 (not 4) to 24.
        {24, 50, 2, CRectangle2D(CPoint2D(40, 0), 20, 5), CRectangle2D(CPoint2D(10, 0), 14, 5)},
        // 12 high: the bottom row from 5 to 12.
        {100, 12, 6, CRectangle2D(CPoint2D(0, 25), 10, 15), CRectangle2D(CPoint2D(0, 5), 10, 7)},
    };
    for (const SCas& c : aCas) {
        C9Parties st;
        st.Calcule(0, 0, 60, 40, anSource, c.nL, c.nH, anDest);
        const CRectangle2D s = st.rSource(c.nPartie), d = st.rDest(c.nPartie);
        EXPECT_EQ(s.x, c.rSource.x) << c.nPartie;
        EXPECT_EQ(s.y, c.rSource.y) << c.nPartie;
        EXPECT_EQ(s.cx, c.rSource.cx) << c.nPartie;
        EXPECT_EQ(s.cy, c.rSource.cy) << c.nPartie;
        EXPECT_EQ(d.x, c.rDest.x) << c.nPartie;
        EXPECT_EQ(d.y, c.rDest.y) << c.nPartie;
        EXPECT_EQ(d.cx, c.rDest.cx) << c.nPartie;
        EXPECT_EQ(d.cy, c.rDest.cy) << c.nPartie;
    }
    // Margins from a record at the ends of the 32-bit range never overflow.
    const int64_t anGrand[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    C9Parties st;
    st.Calcule(0, 0, 60, 40, anGrand, 100, 50, anGrand);
    for (int n = 0; n < 9; ++n) {
        const CRectangle2D d = st.rDest(n);
        EXPECT_LE(int64_t(d.x) + d.cx, INT32_MAX) << n;
    }
}

}  // namespace essai_decor9
