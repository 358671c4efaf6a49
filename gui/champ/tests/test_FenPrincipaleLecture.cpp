// The window record reader on records written by the fixture writer
// (fenetres.yaml): the version branches, packing, the record size, the
// description-only reading, the controls' retry, the menus, the sizes once
// read, and the refusals of damaged or forged records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/BarreMessage.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetresCompressees.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/menu/Menu.h"

namespace test_fen_principale_lecture {

using namespace kvchampessai;

std::vector<uint8_t> Lit(const std::string& sNom) {
    std::ifstream f(std::string(KV_FENETRES_PATH) + "/" + sNom + ".kvw", std::ios::binary);
    EXPECT_TRUE(f.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A window read from the bytes (held by the caller), or the error code.
struct CLecture {
    CFenPrincipale* pclFen = new CFenPrincipale();
    unsigned nErreur = 0;
    size_t nPosition = 0, nTaille = 0;
    CLecture(const std::vector<uint8_t>& v, int nMode = 0) {
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        COptionsDeserializeObj o;
        o.nMode = nMode;
        try {
            pclFen->_vDeserializeFen(b, o);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        nPosition = b.nGetOffset();
        nTaille = b.nGetSize();
    }
    ~CLecture() { pclFen->nRelease(); }
    CLecture(const CLecture&) = delete;
    CLecture& operator=(const CLecture&) = delete;
    CFenPrincipale& f() { return *pclFen; }
};

class FenPrincipaleLecture : public ::testing::Test {
protected:
    CCreationEssai m_clCreation;
};

// The state a fresh window holds.
TEST_F(FenPrincipaleLecture, ConstructionDefaults) {
    CFenPrincipale* p = new CFenPrincipale();
    EXPECT_EQ(p->eGetModeOuverture(), 3);
    EXPECT_TRUE(p->bGetBarreDeTitre() && p->bGetMenuSysteme() && p->bGetIconeReduction() && p->bGetRedimentionnable());
    EXPECT_TRUE(p->bGetSauvePositionFenetre() && p->bGetAjouteLibFermeAuto() && p->bGetCopieEcranAutorisee());
    EXPECT_FALSE(p->bGetBarreMessage() || p->bGetAscenceurAuto() || p->bGetPopover());
    EXPECT_EQ(p->eGetGestionGrandePolice(), 1);
    EXPECT_EQ(p->eGetTypeCE(), 4);
    EXPECT_EQ(p->clGetCouleurBarreSysteme(), 0xFF000001u);
    EXPECT_EQ(p->clGetCouleurPropriete(), 0xFBADC0DEu);
    EXPECT_EQ(p->nGetLargeurMaxAPI(), 20000);
    EXPECT_EQ(p->nGetHauteurMaxAPI(), 20000);
    EXPECT_EQ(p->piGetPlanDeLaFenetre()->vngetOccurrence(), 0);
    EXPECT_EQ(p->piGetPaletteSiGabarit(0), nullptr);
    CPaletteDonneCouleur* pclPalette = p->piGetPaletteSiGabarit(1);
    ASSERT_NE(pclPalette, nullptr);
    EXPECT_EQ(p->piGetPaletteSiGabarit(0), pclPalette);
    pclPalette->Release();
    pclPalette->Release();
    EXPECT_EQ(p->_nvGetNomTypeID(), 737);
    EXPECT_EQ(static_cast<IJaugeExec*>(p)->vnGetNumVersion_IJaugeExec(), 3);
    tagSIZE st = p->stGetDeltaDimLayout();
    EXPECT_EQ(st.cx, 0);
    p->OffsetDeltaDimLayout(5, 1);
    p->OffsetDeltaDimLayout(-2, 0);
    st = p->stGetDeltaDimLayout();
    EXPECT_EQ(st.cx, -2);
    EXPECT_EQ(st.cy, 5);
    p->nRelease();
}

// What each version carries: a table of records written from one
// description in several versions.
TEST_F(FenPrincipaleLecture, VersionBranches) {
    struct Cas {
        const char* pszFichier;
        bool bClient;       // the initial client size and later items (7006 on)
        int nMobile;        // the mobile type after reading (0 read becomes 5)
        bool bPopover;
        uint32_t clBarreSys;  // the system-bar colour (tail item)
        int bPageSheet;     // the last tail item
        int nPlans;         // plane names read
    };
    const Cas tab[] = {
        {"v7002", false, 4, false, 0xFF000001u, 0, 0},
        {"v7015", true, 4, false, 0xFF000001u, 0, 0},
        {"v7116", true, 7, true, 0xFF000001u, 0, 0},
        {"v7117", true, 7, true, 0xFF000001u, 0, 0},
        {"v7199", true, 7, false, 0x00112233u, 1, 2},
        {"v7200", true, 7, false, 0xFF000001u, 0, 0},
        {"v7252", true, 7, false, 0xFF000001u, 0, 0},
        {"v7253", true, 7, false, 0x00112233u, 0, 0},
        {"v7263", true, 7, false, 0x00112233u, 1, 2},
        {"v7016", true, 5, false, 0xFF000001u, 0, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        CLecture l(Lit(c.pszFichier));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.nPosition, l.nTaille);
        CFenPrincipale& f = l.f();
        EXPECT_STREQ(f.pszGetTitre(), L"Fenêtre d'été");
        EXPECT_STREQ(f.pszGetImageFond(), L"fond.png");
        EXPECT_TRUE(f.bGetBarreMessage());
        EXPECT_FALSE(f.bGetIconeAgrandissement());
        EXPECT_EQ(f.eGetModeOuverture(), 2);
        // Without a client size in the record it comes from the total size.
        EXPECT_EQ(f.nGetLargeurClientInitiale(), c.bClient ? 390 : 400);
        EXPECT_EQ(f.nGetHauteurClientInitiale(), c.bClient ? 280 : 300);
        EXPECT_STREQ(f.pszGetGroupesVisibleSiActif(), c.bClient ? L"GR_Actif" : L"");
        EXPECT_EQ(f.eGetTypeCE(), c.nMobile);
        EXPECT_EQ(f.bGetPopover(), c.bPopover);
        EXPECT_EQ(f.clGetCouleurBarreSysteme(), c.clBarreSys);
        EXPECT_EQ(f.bGetModePageSheet(), c.bPageSheet != 0);
        EXPECT_EQ(f.piGetPlanDeLaFenetre()->vngetOccurrence(), c.nPlans);
        // The language-texts flag is not set: the platform goes back to 0.
        EXPECT_EQ(f.eGetPlateforme(), 0);
        EXPECT_TRUE(f.bEstLu());
        EXPECT_FALSE(f.bEnLecture());
        // The controls and the menus.
        EXPECT_EQ(f.nGetNbChamp(), 2);
        ASSERT_NE(f.pclGetMenuPrincipal(), nullptr);
        EXPECT_EQ(f.pclGetMenuPrincipal()->nGetNbOption(), 2);
        EXPECT_EQ(f.nGetNbMenuContextuel(), 1);
        EXPECT_NE(f.pclFindMenuFromID(21), nullptr);  // in the context menu
        EXPECT_EQ(f.pclFindMenuFromID(99), nullptr);
    }
    // Items of the later versions.
    CLecture l(Lit("v7263"));
    ASSERT_EQ(l.nErreur, 0u);
    EXPECT_STREQ(l.f().piGetPlanDeLaFenetre()->vpszgetNomPlan(2), L"Détail");
    CPaletteDonneCouleur* pclPalette = l.f().piGetPaletteSiGabarit(0);
    ASSERT_NE(pclPalette, nullptr);
    EXPECT_EQ(pclPalette->vnGetCouleur(10), 0x0A0A0Au);
    pclPalette->Release();
    EXPECT_STREQ(l.f().pszGetNomPhysique(), L"fen_ete");
    EXPECT_EQ(l.f().nGetFacteurVga(), 3);
    EXPECT_TRUE(l.f().clGetOptionFaa().bBitMis(CBitOptionFaa(0, 1u << 6)));
    EXPECT_TRUE(l.f().clGetOptionFaa().bBit64Mis(1u << 3));
}

// 7005: no initial client size in the record (derived from the total size)
// and the position not saved; 7001: everything after the version packed.
TEST_F(FenPrincipaleLecture, OldAndPackedRecords) {
    {
        CLecture l(Lit("v7005"));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_FALSE(l.f().bGetSauvePositionFenetre());
        EXPECT_EQ(l.f().nGetLargeurClientInitiale(), 400);
        EXPECT_EQ(l.f().nGetHauteurClientInitiale(), 300);
        EXPECT_EQ(l.f().nGetLargeurRefAncrage(), 400);
    }
    {
        // The writer's stored form of a packed part (method byte 0).
        CLecture l(Lit("v7002_stocke"));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_STREQ(l.f().pszGetTitre(), L"Fenêtre d'été");
        EXPECT_EQ(l.f().nGetNbChamp(), 2);
    }
    for (const auto& e : kvfenetrescompressees::tabFenetres) {
        SCOPED_TRACE(e.pszDescription);
        CLecture l(std::vector<uint8_t>(e.pbyOctets, e.pbyOctets + e.nTaille));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_STREQ(l.f().pszGetTitre(), e.pszTitre);
        EXPECT_EQ(l.f().nGetNbChamp(), e.nChamps);
    }
}

// The record size S: 0 never checked; a part shorter than S skipped to its
// end (its last string, then padding); longer than S refused.
TEST_F(FenPrincipaleLecture, RecordSize) {
    for (const char* psz : {"taille_zero", "taille_plus"}) {
        SCOPED_TRACE(psz);
        CLecture l(Lit(psz));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.f().nGetNbChamp(), 2);
        EXPECT_EQ(l.f().nGetNbMenuContextuel(), 1);
        EXPECT_EQ(l.nPosition, l.nTaille);
    }
    // The padding is really there: the record without size and padding is
    // shorter by it and by the empty string a sized record carries after
    // its groups.
    EXPECT_EQ(Lit("taille_plus").size(), Lit("taille_zero").size() + 12 + 1);
    for (const char* psz : {"taille_moins", "taille_loin"}) {
        SCOPED_TRACE(psz);
        CLecture l(Lit(psz));
        EXPECT_EQ(l.nErreur, 10011u);
        EXPECT_LE(l.nPosition, l.nTaille);
    }
}

// The description only: neither controls nor menus, even when the record
// holds them.
TEST_F(FenPrincipaleLecture, DescriptionOnly) {
    CLecture l(Lit("description"), 1);
    ASSERT_EQ(l.nErreur, 0u);
    EXPECT_STREQ(l.f().pszGetTitre(), L"Fenêtre d'été");
    EXPECT_EQ(l.f().nGetNbChamp(), 0);
    EXPECT_EQ(l.f().nGetNbMenuContextuel(), 0);
    EXPECT_TRUE(!l.f().pclGetMenuPrincipal() || l.f().pclGetMenuPrincipal()->nGetNbOption() == 0);
}

// A control list that fails once is read again from its start with the
// strict form; a second failure goes on to the caller.
TEST_F(FenPrincipaleLecture, ControlsRetriedOnce) {
    CChampEssai::s_nEchecsRestants = 1;
    {
        CLecture l(Lit("echec_une_fois"));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.f().nGetNbChamp(), 3);
        EXPECT_EQ(CChampEssai::s_nEchecsRestants, 0);
    }
    CChampEssai::s_nEchecsRestants = 2;
    {
        CLecture l(Lit("echec_une_fois"));
        EXPECT_EQ(l.nErreur, 10011u);
    }
    CChampEssai::s_nEchecsRestants = 0;
}

// The sizes once read: the minimum and maximum heights keep their distance
// to the height when the client size gives the total size.
TEST_F(FenPrincipaleLecture, SizesAfterReading) {
    CLecture l(Lit("tailles"));
    ASSERT_EQ(l.nErreur, 0u);
    CFenPrincipale& f = l.f();
    EXPECT_EQ(f.nGetLargeurInitiale(), 390);
    EXPECT_EQ(f.nGetHauteurInitiale(), 280);
    EXPECT_EQ(f.nGetHauteurMin_DirectAPI(), 280 - (300 - 100));
    EXPECT_EQ(f.nGetHauteurMaxAPI(), 280 + (500 - 300));
    EXPECT_EQ(f.nGetLargeurMinFenKV(), 50);
    EXPECT_EQ(f.nGetHauteurMinFenKV(), 280 - (300 - 100));
}

// Heights whose distances overflow 32 bits (as a damaged record may hold):
// the heights the window keeps stay between 0 and the largest window.
TEST_F(FenPrincipaleLecture, ExtremeHeights) {
    struct Cas {
        const char* pszFichier;
        int nMin, nMax;
    };
    const Cas tab[] = {{"hauteurs_hautes", 0, 0}, {"hauteurs_basses", 20000, 20000}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        CLecture l(Lit(c.pszFichier));
        ASSERT_EQ(l.nErreur, 0u);
        EXPECT_EQ(l.f().nGetHauteurInitiale(), 280);
        EXPECT_EQ(l.f().nGetHauteurMin_DirectAPI(), c.nMin);
        EXPECT_EQ(l.f().nGetHauteurMinFenKV(), c.nMin);
        EXPECT_EQ(l.f().nGetHauteurMaxAPI(), c.nMax);
    }
}

// A layouts table in the record is read and bound to the window.
TEST_F(FenPrincipaleLecture, LayoutsTable) {
    CLecture l(Lit("agencements"));
    ASSERT_EQ(l.nErreur, 0u);
    EXPECT_NE(l.f().piGetTableAgencementFen(), nullptr);
    EXPECT_EQ(l.nPosition, l.nTaille);
}

// Damaged or forged records: the error, the reader inside the buffer, the
// window released whole (the leak checker).
TEST_F(FenPrincipaleLecture, Refusals) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
    };
    const Cas tab[] = {
        {"compte8", 10011},       // 8-byte entries the bytes cannot hold
        {"compte_flux", 10011},   // window-stream entries likewise
        {"compte_menus", 10011},  // context menus likewise
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        CLecture l(Lit(c.pszFichier));
        EXPECT_EQ(l.nErreur, c.nErreur);
        EXPECT_EQ(l.f().nGetNbMenuContextuel(), 0);
        EXPECT_LE(l.nPosition, l.nTaille);
    }
    // The framing's words changed in a good record (object kind at 0, the
    // format word at 4, the version at 8; in the packed record the packed
    // block's method byte at 16), and a packed part announcing more than a
    // window can hold (refused before anything is allocated).
    const std::vector<uint8_t> v = Lit("v7002"), vPacke = Lit("v7002_stocke");
    struct Modif {
        const std::vector<uint8_t>* pv;
        size_t nOffset;
        uint32_t nValeur;
        unsigned nErreur;
    };
    const Modif tabModif[] = {
        {&v, 0, 3, 10013},                       // not a window
        {&v, 4, (5u << 16) | 7, 10014},          // format 5.7
        {&v, 4, (6u << 16) | 5, 10014},          // format 6.5
        {&v, 4, (6u << 16) | 8, 10084},          // format 6.8
        {&v, 8, 7000, 10014},                    // version 7000
        {&v, 8, 7351, 10084},                    // version 7351
        {&vPacke, 16, 9, 10013},                 // an unknown pack method
        {&vPacke, 17, 0x7FFFFFF0u, 10013},       // a stored block longer than the bytes
    };
    for (const Modif& m : tabModif) {
        SCOPED_TRACE(m.nOffset);
        std::vector<uint8_t> w = *m.pv;
        if (m.nOffset == 16) w[16] = static_cast<uint8_t>(m.nValeur);
        else std::memcpy(w.data() + m.nOffset, &m.nValeur, 4);
        CLecture l(w);
        EXPECT_EQ(l.nErreur, m.nErreur);
        EXPECT_LE(l.nPosition, l.nTaille);
    }
    auto ecrit = [](std::vector<uint8_t>& w, size_t i, uint32_t n) { std::memcpy(w.data() + i, &n, 4); };
    std::vector<uint8_t> w(v.begin(), v.begin() + 12);
    ecrit(w, 8, 7002);
    const uint8_t abyEntete[] = {1, 0, 0, 0, 4, 0x10, 0, 0, 0, 0, 0, 0, 0x20, 0, 0};  // flag 1, LZW block of 512 MB
    w.insert(w.end(), std::begin(abyEntete), std::end(abyEntete));
    w.resize(w.size() + 16);
    CLecture l(w);
    EXPECT_EQ(l.nErreur, 10013u);
    // The empty block.
    CFenPrincipale* p = new CFenPrincipale();
    CSimpleBuffer clVide;
    try {
        p->xCree(clVide);
        ADD_FAILURE() << "an empty block was read";
    } catch (const CXError& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), 10013u);
    }
    p->nRelease();
}

}  // namespace test_fen_principale_lecture
