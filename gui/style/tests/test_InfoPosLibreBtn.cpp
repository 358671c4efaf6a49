// Free positions of a button's icon or caption: the rectangle for a button
// size by the anchoring flags and rates, with and without a font context,
// and the 44-byte record (written by hand, read back, cut short).
#include <gtest/gtest.h>

#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/Police.h"
#include "gui/style/InfoPosLibreBtn.h"

namespace essai_pos_libre {

struct CContexte144 : IContextePolice {
    int nGetResolutionContextePolice() override { return 144; }
    bool bContexteDemiKM() override { return false; }
};

TEST(InfoPosLibreBtn, RectangleSelonAncrage) {
    // The rectangle (10, 20, 60, 40) designed for a 200 x 100 button.
    struct Cas {
        const char* psz;
        uint32_t dwFlags;
        int nXDroite, nXLargeur, nYBas, nYHauteur;
        tagSIZE stTaille;
        bool b144;
        tagRECT r;
    } const acas[] = {
        {"no flags", 0, 1000, 1000, 1000, 1000, {300, 150}, false, {10, 20, 60, 40}},
        {"moves and widens by half", 12, 500, 500, 1000, 1000, {300, 100}, false, {60, 20, 160, 40}},
        {"moves down, a quarter taller", 3, 1000, 1000, 1000, 250, {200, 140}, false, {10, 60, 60, 90}},
        {"narrower: toward zero", 4, 333, 1000, 1000, 1000, {190, 100}, false, {7, 20, 57, 40}},
        {"rates of another flag unused", 8, 0, 1000, 0, 0, {250, 300}, false, {10, 20, 110, 40}},
        // 450 x 150 pixels at 144 dpi are 300 x 100 units; the result back in pixels.
        {"through the context", 12, 500, 500, 1000, 1000, {450, 150}, true, {90, 30, 240, 60}},
    };
    CContexte144 clContexte;
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.psz);
        CInfoPosLibreBtn p;
        p.vSetRect(tagRECT{10, 20, 60, 40});
        p.vSetTailleBtnRefAncrage(tagSIZE{200, 100});
        p.vSetFlagAutoResize(c.dwFlags);
        p.vSetTauxAncrageXDroite(c.nXDroite);
        p.vSetTauxAncrageXLargeur(c.nXLargeur);
        p.vSetTauxAncrageYBas(c.nYBas);
        p.vSetTauxAncrageYHauteur(c.nYHauteur);
        tagRECT r{};
        p.GetRectSelonAncrage(c.stTaille, &r, c.b144 ? &clContexte : nullptr);
        EXPECT_TRUE(r.left == c.r.left && r.top == c.r.top && r.right == c.r.right && r.bottom == c.r.bottom)
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // Values of a record may be anything: no overflow (the sanitizers watch).
    CInfoPosLibreBtn p;
    p.vSetRect(tagRECT{INT32_MIN, 0, INT32_MAX, 0});
    p.vSetTailleBtnRefAncrage(tagSIZE{INT32_MIN, 0});
    p.vSetFlagAutoResize(15);
    p.vSetTauxAncrageXLargeur(INT32_MAX);
    tagRECT r;
    p.GetRectSelonAncrage(tagSIZE{INT32_MAX, 0}, &r, nullptr);
}

TEST(InfoPosLibreBtn, Enregistrement) {
    CInfoPosLibreBtn p;
    p.vSetRect(tagRECT{1, 2, 3, 4});
    p.vSetTailleBtnRefAncrage(tagSIZE{5, 6});
    p.vSetFlagAutoResize(7);
    p.vSetTauxAncrageXDroite(8);
    p.vSetTauxAncrageXLargeur(9);
    p.vSetTauxAncrageYBas(10);
    p.vSetTauxAncrageYHauteur(-11);
    CKVBuffer b;
    p.SerialiseIPLN(b);
    std::vector<uint8_t> attendu;
    for (int32_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -11})
        for (int i = 0; i < 4; ++i) attendu.push_back(uint8_t(uint32_t(n) >> (8 * i)));
    ASSERT_EQ(b.nGetSize(), 44u);
    EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + 44), attendu);

    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CInfoPosLibreBtn l;
    EXPECT_EQ(l.vnGetTauxAncrageYHauteur(), 1000);  // the default rates
    l.DeserialiseIPLN(b);
    EXPECT_EQ(b.nGetOffset(), 44u);
    tagRECT r;
    tagSIZE st;
    l.vGetRect(&r);
    l.vGetTailleBtnRefAncrage(&st);
    EXPECT_TRUE(r.left == 1 && r.bottom == 4 && st.cx == 5 && st.cy == 6);
    EXPECT_EQ(l.vnGetFlagAutoResize(), 7u);
    EXPECT_EQ(l.vnGetTauxAncrageXDroite(), 8);
    EXPECT_EQ(l.vnGetTauxAncrageXLargeur(), 9);
    EXPECT_EQ(l.vnGetTauxAncrageYBas(), 10);
    EXPECT_EQ(l.vnGetTauxAncrageYHauteur(), -11);
    CInfoPosLibreBtn c;
    c.CopieFrom(l);
    EXPECT_EQ(c.vnGetTauxAncrageYHauteur(), -11);

    // Cut short: 10011, the reader at the end, the position unchanged.
    CKVBuffer t;
    t.SetAll(attendu.data(), 43);
    CInfoPosLibreBtn m;
    unsigned n = 0;
    try {
        m.DeserialiseIPLN(t);
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    EXPECT_EQ(n, 10011u);
    EXPECT_EQ(t.nGetOffset(), 43u);
    EXPECT_EQ(m.vnGetFlagAutoResize(), 0u);
    EXPECT_EQ(m.vnGetTauxAncrageXDroite(), 1000);
}

}  // namespace essai_pos_libre
