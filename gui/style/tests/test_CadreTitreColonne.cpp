// The column-title frame: its extra-information record in its three known
// versions and a newer one, the refused and broken records, the custom
// pictogram sheet's size check with its warning, and the sheet cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/errors/XError.h"
#include <QtGui/QImage>

#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/style/StyleTable.h"

namespace essai_cadre_titre_colonne {

// Alignments: search V, sortable V, arrow V, search H, sortable H, arrow H, editor flag.
const std::initializer_list<int32_t> kAlign = {1, 2, 1, 0, 1, 2, 1};

struct STCas {
    const char* nom;
    int32_t nVersion;
    std::vector<int32_t> queue;  // after the alignments
    tagRECT rMarge;
    int32_t nTaille;
};

TEST(CadreTitreColonne, InfoSupplParVersion) {
    const STCas cas[] = {
        {"14022: no margins, no size", 14022, {}, {0, 0, 0, 0}, 0},
        {"14023: margins, no size", 14023, {1, 2, 3, 4}, {1, 2, 3, 4}, 0},
        {"14024: margins and size", 14024, {1, 2, 3, 4, 16}, {1, 2, 3, 4}, 16},
        // 56 bytes announced: 4 more than 14024 holds; read like 14024, the
        // last 4 skipped.
        {"14025 of 56 bytes", 14025, {1, 2, 3, 4, 16, 77}, {1, 2, 3, 4}, 16},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<int32_t> mots(kAlign);
        mots.insert(mots.end(), c.queue.begin(), c.queue.end());
        CKVBuffer b;
        b << c.nVersion << static_cast<uint32_t>(4 + 4 * mots.size());
        for (int32_t n : mots) b << n;
        b << int32_t(0x5A5A5A5A);  // what follows the record
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CadreTitreColonne t;
        t.SetTailleUniquePictoKV(9);
        t.SetMargePicto(tagRECT{9, 9, 9, 9});
        t.clGetLibelle().SetCouleurFond(CCouleur(0x00123456));
        t.DeserialiseInfoSuppl14(b);
        EXPECT_EQ(b.nGetRemaining(), 4u);
        EXPECT_EQ(t.eGetVALignRecherche(), 1);
        EXPECT_EQ(t.eGetVALignTriable(), 2);
        EXPECT_EQ(t.eGetHALignTriable(), 1);
        EXPECT_EQ(t.eGetHALignTrie(), 2);
        EXPECT_TRUE(t.bAlignPictoFixeParEditeur());
        EXPECT_EQ(t.rGetMargePicto().left, c.rMarge.left);
        EXPECT_EQ(t.rGetMargePicto().bottom, c.rMarge.bottom);
        EXPECT_EQ(t.nGetTailleUniquePictoKV(), c.nTaille);
        EXPECT_EQ(t.clGetLibelle().clGetCouleurFond().nGetValeur(), CCouleur::Transparent.nGetValeur());
    }
}

TEST(CadreTitreColonne, InfoSupplEcritEtRelu) {
    CadreTitreColonne t;
    // Defaults: search right and at the bottom, the others left and at the top.
    EXPECT_EQ(t.eGetHALignRecherche(), 2);
    EXPECT_EQ(t.eGetVALignRecherche(), 2);
    EXPECT_EQ(t.eGetHALignTrie(), 0);
    EXPECT_EQ(t.eGetVALignTriable(), 0);
    t.SetHAlignPicto(1, 1);
    EXPECT_EQ(t.eGetVALignTrie(), 1);
    t.SetVALignTrie_Ed(VALIGN_BAS);
    t.SetHAlignPicto(0, 0);  // the editor's alignments stay
    EXPECT_EQ(t.eGetVALignTrie(), VALIGN_BAS);
    t.SetMargePicto(tagRECT{5, 6, 7, 8});
    t.SetTailleUniquePictoKV(20);
    t.SetTailleUniquePictoKV(-3);  // ignored
    CKVBuffer b;
    t.SerialiseInfoSuppl14(b);
    ASSERT_EQ(b.nGetSize(), 56u);
    int32_t nVersion = 0, nTaille = 0;
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    b >> nVersion >> nTaille;
    EXPECT_EQ(nVersion, 14024);
    EXPECT_EQ(nTaille, 52);
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CadreTitreColonne r;
    r.DeserialiseInfoSuppl14(b);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_EQ(r.eGetVALignTrie(), VALIGN_BAS);
    EXPECT_EQ(r.nGetTailleUniquePictoKV(), 20);
    EXPECT_EQ(r.rGetMargePicto().top, 6);
    EXPECT_TRUE(r.bAlignPictoFixeParEditeur());
    // CopieFrom leaves the common size and the title background alone.
    CadreTitreColonne c;
    c.SetTailleUniquePictoKV(3);
    c.SetCouleurFondTitre(CCouleur(0x00FF0000));
    c.CopieFrom(r);
    EXPECT_EQ(c.nGetTailleUniquePictoKV(), 3);
    EXPECT_EQ(c.eGetVALignTrie(), VALIGN_BAS);
    CCouleur cl;
    EXPECT_TRUE(c._vbDessinFond1coulSur9mage(&cl));
    EXPECT_EQ(cl.nGetValeur(), 0x00FF0000u);
    EXPECT_FALSE(r._vbDessinFond1coulSur9mage(&cl));
}

TEST(CadreTitreColonne, InfoSupplRefusee) {
    std::vector<int32_t> m14024(kAlign);
    m14024.insert(m14024.end(), {1, 2, 3, 4, 16});
    const std::vector<int32_t> mCourt(kAlign);
    struct STRefus {
        const char* nom;
        int32_t nVersion;
        int64_t nTaille;  // -1: the right one
        const std::vector<int32_t>* pMots;
        unsigned nErreur;
    };
    const STRefus cas[] = {
        {"too old", 14021, -1, &m14024, 10014},
        {"newer without a size", 14025, 0, &m14024, 10084},
        {"size past the buffer", 14024, 400, &m14024, 10011},
        {"size below what 14024 reads", 14024, 20, &m14024, 10011},
        {"size below its own field", 14024, 2, &m14024, 10011},
        {"cut short", 14024, 0, &mCourt, 10011},
    };
    for (const STRefus& c : cas) {
        SCOPED_TRACE(c.nom);
        CKVBuffer b;
        b << c.nVersion << static_cast<uint32_t>(c.nTaille < 0 ? 4 + 4 * c.pMots->size() : c.nTaille);
        for (int32_t n : *c.pMots) b << n;
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CadreTitreColonne t;
        t.SetTailleUniquePictoKV(7);
        unsigned nErreur = 0;
        try {
            t.DeserialiseInfoSuppl14(b);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(b.nGetRemaining(), 0u);
        EXPECT_EQ(t.nGetTailleUniquePictoKV(), 7);  // nothing taken from a refused record
    }
}

// ---- Custom pictogram sheet ----

std::vector<std::pair<int, std::wstring>> g_warnings;
void NoteWarning(CFenCommun*, int n, const wchar_t* psz) { g_warnings.emplace_back(n, psz ? psz : L""); }

TEST(CadreTitreColonne, PlanchePerso) {
    const CCadre::STCrochetsUtilisateur* pstAvant = CCadre::s_pstGetCrochetsUtilisateur();
    CCadre::STCrochetsUtilisateur st{};
    if (pstAvant) st = *pstAvant;
    st.pfnLeveWarning = NoteWarning;
    st.pfnVivant = nullptr;  // no frame image initialisation here
    CCadre::s_SetCrochetsUtilisateur(&st);
    kvessai::CFenCommunEssai clFen;
    struct STPlanche {
        int w, h;
        bool bValide, bFiltre;
    };
    const STPlanche cas[] = {{33, 42, true, false}, {33, 53, true, true}, {32, 42, false, false}};
    for (const STPlanche& c : cas) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        g_warnings.clear();
        CadreTitreColonne t;
        t.SetImagePictoTitre(L"planche.png");
        t.SetChampUserPNT(&clFen, nullptr, 1);
        EXPECT_EQ(t.bAppliquePlanchePicto(c.w, c.h, false), c.bValide);
        tagRECT r{};
        // The filter comes from the sheet only with its filter row.
        EXPECT_EQ(t.bGetRectSourcePicto(CadreTitreColonne::PICTO_FILTRE, 2, c.w, c.h, false, &r), c.bFiltre);
        if (c.bFiltre) EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{11, 42, 22, 53}));
        EXPECT_EQ(t.bGetRectSourcePicto(CadreTitreColonne::PICTO_RECHERCHE, 3, c.w, c.h, false, &r), c.bValide);
        if (c.bValide) EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{22, 17, 33, 28}));
        EXPECT_EQ(t.bGetRectSourcePicto(CadreTitreColonne::PICTO_FLECHE2, 0, c.w, c.h, false, &r), c.bValide);
        if (c.bValide) EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{11, 8, 22, 16}));
        if (c.bValide) {
            EXPECT_TRUE(g_warnings.empty());
        } else {
            ASSERT_EQ(g_warnings.size(), 1u);
            EXPECT_EQ(g_warnings[0].first, 10730);
            EXPECT_EQ(g_warnings[0].second, L"planche.png");
        }
        t.SetChampUserPNT(nullptr, nullptr, 1);
    }
    CCadre::s_SetCrochetsUtilisateur(pstAvant);
}

TEST(CadreTitreColonne, PlancheTailleUnique) {
    struct STCas {
        int w, h, n;
        bool bSVG, bValide;
    };
    const STCas cas[] = {
        {80, 96, 16, false, true}, {80, 95, 16, false, false}, {33, 42, 16, false, false},
        {50, 60, 0, true, true},   {50, 61, 0, true, false},   {0, 0, 0, false, false},
    };
    for (const STCas& c : cas) {
        const auto st = CadreTitreColonne::s_stVerifiePlanche(c.w, c.h, c.n, c.bSVG);
        EXPECT_EQ(st.bValide, c.bValide) << c.w << " x " << c.h << " n " << c.n;
    }
    // With a common size the rows are n high: the search row is row 3.
    CadreTitreColonne t;
    t.SetTailleUniquePictoKV(16);
    ASSERT_TRUE(t.bAppliquePlanchePicto(80, 96, false));
    tagRECT r{};
    ASSERT_TRUE(t.bGetRectSourcePicto(CadreTitreColonne::PICTO_RECHERCHE, 2, 80, 96, false, &r));
    EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}), (std::vector<int32_t>{16, 48, 32, 64}));
    // A reload forgets the sheet: built-in images until it is checked again.
    t.ReChargeImages();
    EXPECT_FALSE(t.bGetRectSourcePicto(CadreTitreColonne::PICTO_RECHERCHE, 2, 80, 96, false, &r));
    EXPECT_EQ(CadreTitreColonne::s_nResourcePicto(CadreTitreColonne::PICTO_FLECHE2), 6820);
    EXPECT_EQ(CadreTitreColonne::s_nResourcePicto(CadreTitreColonne::PICTO_MENU_CTX), 6829);
}

// An image of that size.
class CImageTaille final : public kvabitest::CImagePNTNeutre {
public:
    CImageTaille(int l, int h) : m_l(l), m_h(h) {}
    int nGetLargeurImage() override { return m_l; }
    int nGetHauteurImage() override { return m_h; }

private:
    int m_l, m_h;
};

TEST(CadreTitreColonne, TaillesEtPlacesDesPictogrammes) {
    CadreTitreColonne t;
    t.SetStyle(CADRE_AUCUN);
    auto vec = [](const tagRECT& r) { return std::vector<int32_t>{r.left, r.top, r.right, r.bottom}; };
    // No image: 22 and 11 x 11; the pictograms fall back to 11 x 11 and 11 x 9.
    for (int i = 0; i < CadreTitreColonne::IMG_NB; ++i)
        t.SetImagePicto(static_cast<CadreTitreColonne::EImagePicto>(i), nullptr);
    EXPECT_EQ(t.nGetLargFlecheTri(), 22);
    EXPECT_EQ(t.nGetLargPictoRecherche(), 11);
    EXPECT_EQ(t.nGetHautPictoRecherche(), 11);
    tagRECT r{};
    const tagRECT rcTitre{0, 0, 100, 20};
    t.GetRectIndicateurRecherche(rcTitre, &r);  // right and bottom by default
    EXPECT_EQ(vec(r), (std::vector<int32_t>{89, 9, 100, 20}));
    t.GetRectIndicateurTri(rcTitre, &r);  // left and top by default
    EXPECT_EQ(vec(r), (std::vector<int32_t>{0, 0, 11, 9}));
    // Sharing the search pictogram's alignments: moved aside by its width.
    t.SetHALignTrie_Ed(HALIGN_DROITE);
    t.SetVALignTrie_Ed(VALIGN_BAS);
    t.GetRectIndicateurTri(rcTitre, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{78, 11, 89, 20}));
    // The pictogram margins come off the title first.
    t.SetMargePicto(tagRECT{1, 2, 3, 4});
    t.GetRectIndicateurRecherche(rcTitre, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{86, 5, 97, 16}));

    // Loaded images: the arrow's width, a third of the search image.
    CImageTaille fleche(30, 10), recherche(36, 12);
    t.SetImagePicto(CadreTitreColonne::IMG_FLECHE, &fleche);
    t.SetImagePicto(CadreTitreColonne::IMG_RECHERCHE, &recherche);
    EXPECT_EQ(t.nGetLargFlecheTri(), 30);
    EXPECT_EQ(t.nGetLargPictoRecherche(), 12);
    EXPECT_EQ(t.nGetHautPictoRecherche(), 12);
    t.SetMargePicto(tagRECT{0, 0, 0, 0});
    t.SetHALignTrie_Ed(HALIGN_GAUCHE);
    t.SetVALignTrie_Ed(VALIGN_HAUT);
    t.GetRectIndicateurTri(rcTitre, &r);  // half the arrow image
    EXPECT_EQ(vec(r), (std::vector<int32_t>{0, 0, 15, 10}));
    // A custom sheet in use: 22 and the sheet's cells.
    ASSERT_TRUE(t.bAppliquePlanchePicto(33, 42, false));
    EXPECT_EQ(t.nGetLargFlecheTri(), 22);
    t.GetRectIndicateurTri(rcTitre, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{0, 0, 11, 9}));
    // A common size wins over both.
    t.SetTailleUniquePictoKV(16);
    EXPECT_EQ(t.nGetLargFlecheTri(), 16);
    EXPECT_EQ(t.nGetLargPictoRecherche(), 16);
    t.SetImagePicto(CadreTitreColonne::IMG_FLECHE, nullptr);
    t.SetImagePicto(CadreTitreColonne::IMG_RECHERCHE, nullptr);
}

// Where the label goes beside the pictograms a title shows.
TEST(CadreTitreColonne, PlaceDuLibelle) {
    CadreTitreColonne t;
    t.SetStyle(CADRE_AUCUN);
    t.SetMargeLibelle(tagRECT{2, 0, 2, 0});
    CImageTaille triable(10, 8), fleche(30, 10), recherche(36, 12);
    t.SetImagePicto(CadreTitreColonne::IMG_TRIABLE, &triable);
    t.SetImagePicto(CadreTitreColonne::IMG_FLECHE, &fleche);
    t.SetImagePicto(CadreTitreColonne::IMG_RECHERCHE, &recherche);
    t.SetImagePicto(CadreTitreColonne::IMG_MENU_CTX, nullptr);
    t.SetImagePicto(CadreTitreColonne::IMG_FILTRE, nullptr);
    auto vec = [](const tagRECT& r) { return std::vector<int32_t>{r.left, r.top, r.right, r.bottom}; };
    const tagRECT rcTitre{0, 0, 100, 20};
    tagRECT r{};
    t.GetRectLibelleTitreCol(rcTitre, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{2, 0, 98, 20}));

    // Sortable 10 and arrow 15 (half its image) at the left, search 12 at
    // the right (its default alignment).
    CadreTitreColonne::STPictosTitre tous;
    tous.bTriable = tous.bTrie = tous.bRecherche = true;
    struct STCas {
        const char* nom;
        EHAlign eAlign;
        int nLargeurTexte, nImageTitre;
        std::vector<int32_t> attendu;
    };
    const STCas cas[] = {
        {"left label that fits: its left edge after the room, margins", HALIGN_GAUCHE, 20, 0, {27, 0, 98, 20}},
        {"right label that fits: its right edge before the room", HALIGN_DROITE, 20, 0, {2, 0, 86, 20}},
        {"overflowing label: what the pictograms leave, no margins", HALIGN_GAUCHE, 90, 0, {25, 0, 88, 20}},
        {"centred overflowing label: the left room gives way", HALIGN_CENTRE, 90, 0, {2, 0, 86, 20}},
        {"centred label that fits", HALIGN_CENTRE, 20, 0, {27, 0, 86, 20}},
        {"title image: the zone's left past it + 2", HALIGN_GAUCHE, 20, 10, {39, 0, 98, 20}},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.nom);
        t.clGetLibelle().SetAlign(VALIGN_CENTRE, c.eAlign);
        t._ReductionCadrePourImage(rcTitre, tous, c.nLargeurTexte, 10, c.nImageTitre, &r);
        EXPECT_EQ(vec(r), c.attendu);
    }
    // Nothing shown: the whole reduction less the margins.
    t.clGetLibelle().SetAlign(VALIGN_CENTRE, HALIGN_GAUCHE);
    t._ReductionCadrePourImage(rcTitre, CadreTitreColonne::STPictosTitre{}, 20, 10, 0, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{2, 0, 98, 20}));
    // A common size reserves nothing for the pictograms.
    t.SetTailleUniquePictoKV(16);
    t._ReductionCadrePourImage(rcTitre, tous, 20, 10, 0, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{2, 0, 98, 20}));
    t.SetTailleUniquePictoKV(0);
    // A centred arrow at the top keeps its height above a text that does
    // not fit below it, and nothing for one that does.
    t.SetHALignTrie_Ed(HALIGN_CENTRE);
    t.SetVALignTrie_Ed(VALIGN_HAUT);
    CadreTitreColonne::STPictosTitre trie;
    trie.bTrie = true;
    t._ReductionCadrePourImage(rcTitre, trie, 20, 14, 0, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{17, 10, 98, 20}));
    t._ReductionCadrePourImage(rcTitre, trie, 20, 8, 0, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{17, 0, 98, 20}));
    // A missing image counts 0.
    t.SetImagePicto(CadreTitreColonne::IMG_FLECHE, nullptr);
    t._ReductionCadrePourImage(rcTitre, trie, 20, 14, 0, &r);
    EXPECT_EQ(vec(r), (std::vector<int32_t>{2, 0, 98, 20}));
    for (int i = 0; i < CadreTitreColonne::IMG_NB; ++i)
        t.SetImagePicto(static_cast<CadreTitreColonne::EImagePicto>(i), nullptr);
}

// The context-menu pictogram: the sheet's cell or the whole built-in
// image, stretched over the frame's reduction; none without an image.
class CadreTitreColonneDessin : public kvessai::CFixturePeintre {};

TEST_F(CadreTitreColonneDessin, PictoMenuContextuel) {
    CadreTitreColonne t;
    t.SetStyle(CADRE_AUCUN);
    t.SetRect(tagRECT{0, 0, 40, 20});
    CImageTaille integree(11, 14), planche(33, 42);
    auto journal = [&] { return sJournalDessin(60, 30, [&](CInfoDessin& c) { t.DrawPictoMenuCtx(c, 0, nullptr); }); };
    t.SetImagePicto(CadreTitreColonne::IMG_MENU_CTX, &integree);
    std::string s = journal();
    EXPECT_NE(s.find("DessineImagePartie I:11x14 S:2,"), std::string::npos) << s;
    EXPECT_NE(s.find("0,0,11,14 0,0,40,20"), std::string::npos) << s;
    // A custom sheet: its context-menu cell at (0, 28), 11 x 14.
    t.SetImagePicto(CadreTitreColonne::IMG_MENU_CTX, &planche);
    ASSERT_TRUE(t.bAppliquePlanchePicto(33, 42, false));
    s = journal();
    EXPECT_NE(s.find("DessineImagePartie I:33x42 S:2,"), std::string::npos) << s;
    EXPECT_NE(s.find("0,28,11,14 0,0,40,20"), std::string::npos) << s;
    // No image: the frame alone.
    t.SetImagePicto(CadreTitreColonne::IMG_MENU_CTX, nullptr);
    s = journal();
    EXPECT_EQ(s.find("DessineImage"), std::string::npos) << s;
}

// A title's pictograms by state: which image, which cell of it.
TEST_F(CadreTitreColonneDessin, PictogrammesDuTitre) {
    CadreTitreColonne t;
    t.SetStyle(CADRE_AUCUN);
    t.SetRect(tagRECT{0, 0, 100, 20});
    CImageTaille triable(9, 8), fleche(30, 10), recherche(36, 12), filtre(33, 11);
    t.SetImagePicto(CadreTitreColonne::IMG_TRIABLE, &triable);
    t.SetImagePicto(CadreTitreColonne::IMG_FLECHE, &fleche);
    t.SetImagePicto(CadreTitreColonne::IMG_RECHERCHE, &recherche);
    t.SetImagePicto(CadreTitreColonne::IMG_FILTRE, &filtre);
    t.SetImagePicto(CadreTitreColonne::IMG_MENU_CTX, nullptr);
    t.clGetLibelle().SetCouleur(CCouleur(0x123456));
    struct STCas {
        const char* nom;
        bool bTrie, bCroissant, bGrise, bTriable;
        int nRecherche;
        std::vector<std::string> presents, absents;
    };
    const STCas cas[] = {
        {"sortable shown, not sorted", false, false, false, true, 0, {"I:9x8 S:3,1 0,0,9,8"}, {"I:30x10", "I:36x12"}},
        {"sorted ascending: first half of the arrows", true, true, false, true, 0, {"I:30x10 S:3,1 0,0,15,10"}, {"I:9x8"}},
        {"sorted descending: second half", true, false, false, false, 0, {"I:30x10 S:3,1 15,0,15,10"}, {}},
        {"search state 2: the second third", false, false, false, false, 2, {"I:36x12 S:3,1 12,0,12,12"}, {"I:33x11"}},
        {"filter state 18: the filter's second third", false, false, false, false, 18, {"I:33x11 S:3,1 11,0,11,11"},
         {"I:36x12"}},
        {"greyed: no search pictogram", false, false, true, false, 2, {}, {"I:36x12"}},
    };
    for (const STCas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string s = sJournalDessin(120, 30, [&](CInfoDessin& ci) {
            t.DrawTitreCol(ci, L"Titre", nullptr, c.bTrie, c.bCroissant, c.bGrise, c.bTriable, c.nRecherche,
                           CCouleur(0xFF0000));
        });
        for (const std::string& x : c.presents) EXPECT_NE(s.find("DessineImagePartie " + x), std::string::npos) << s;
        for (const std::string& x : c.absents) EXPECT_EQ(s.find(x), std::string::npos) << s;
    }
    // The title colour was for that title only.
    EXPECT_EQ(t.clGetLibelle().clGetCouleur().nGetValeur(), 0x123456u);
    for (int i = 0; i < CadreTitreColonne::IMG_NB; ++i)
        t.SetImagePicto(static_cast<CadreTitreColonne::EImagePicto>(i), nullptr);
}

// The built-in pictograms are among the module's bitmaps, at the sizes the
// title layout counts on.
TEST(CadreTitreColonne, PictogrammesIntegres) {
    const _stMyModuleInfo* pst = KLL_pstGetMyModuleInfo();
    ASSERT_NE(pst, nullptr);
    struct STPicto {
        const wchar_t* nom;
        int w, h;
    };
    const STPicto cas[] = {{L"6820", 22, 9}, {L"6821", 9, 8}, {L"6823", 33, 11}, {L"6824", 33, 11}, {L"6829", 11, 14}};
    for (const STPicto& c : cas) {
        const STRessourceEmbarquee* pTrouve = nullptr;
        for (int i = 0; i < pst->nNbRessource; ++i)
            if (pst->pstRessource[i].nType == nTYPE_RESSOURCE_BIN && std::wcscmp(pst->pstRessource[i].pszNom, c.nom) == 0)
                pTrouve = &pst->pstRessource[i];
        ASSERT_NE(pTrouve, nullptr);
        QImage im;
        ASSERT_TRUE(im.loadFromData(static_cast<const uchar*>(pTrouve->pData), pTrouve->nTaille));
        EXPECT_EQ(im.width(), c.w);
        EXPECT_EQ(im.height(), c.h);
        EXPECT_TRUE(im.hasAlphaChannel());
    }
}

}  // namespace essai_cadre_titre_colonne
