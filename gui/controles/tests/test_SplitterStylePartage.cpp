// Splitters read from equal style records share one style:
// FEN_PartageSplitters (fenetres_boutons.yaml) opened offscreen, its three
// splitters of equal records (two sizes) hold one style object, bound to one
// of them. Every way a program changes a splitter's style gives that
// splitter a copy of its own first: the other splitters' style records and
// pictures stay as they were. A splitter resized keeps the shared style and
// changes nothing of the others' picture.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <functional>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/ChampSplitter.h"
#include "gui/controles/tests/StylePartageEssai.h"
#include "gui/style/Style.h"

namespace test_splitter_style_partage {

using kvstylepartageessai::Entier;

std::vector<uint8_t> Etat(CChampSplitter& cl) { return kvstylepartageessai::EtatStyle(cl); }

class SplitterStylePartage : public kvstylepartageessai::CStylePartageEssai {
public:
    SplitterStylePartage() : CStylePartageEssai(L"FEN_PartageSplitters") {}
    CChampSplitter& Splitter(const wchar_t* psz) { return Champ<CChampSplitter>(psz); }
};

// Read once: the three splitters hold one style (found again past a
// splitter of another style read between them), bound to one of them; each
// paints, at its own size, as it does once its style is its own, a copy that
// writes the same record.
TEST_F(SplitterStylePartage, UnStylePourDesEnregistrementsEgaux) {
    CChampSplitter &a = Splitter(L"SPL_A"), &b = Splitter(L"SPL_B"), &c = Splitter(L"SPL_C");
    CStyle* pcl = pclVerifiePartageLu(a, b, c, Splitter(L"SPL_D"), &Etat);
    ASSERT_NE(pcl, nullptr);
    for (CChampSplitter* p : {&a, &b, &c}) {
        const QImage image = Image(*p);
        const std::vector<uint8_t> etat = Etat(*p);
        EXPECT_NE(p->pclGetStyleModif(), pcl);
        EXPECT_EQ(Etat(*p), etat);  // the copy writes the record it was copied from
        EXPECT_TRUE(Image(*p) == image);
    }
}

// Each writer changes A: A gets a copy of its own, bound to A; B and C keep
// the shared style (bound to one of them) with its record, and B its picture.
TEST_F(SplitterStylePartage, ChaqueEcritureDonneUneCopie) {
    struct SCas {
        const char* pszNom;
        std::function<void(SplitterStylePartage&, CChampSplitter&)> fnEcrit;
        bool bVisible;  // A's picture changes
    };
    const SCas cas[] = {
        {"Couleur", [](SplitterStylePartage&, CChampSplitter& a) { a.xSet_PropCouleur(Entier(0x123456), nullptr); },
         false},
        {"CouleurFond",
         [](SplitterStylePartage&, CChampSplitter& a) { a.xSet_PropCouleurFond(Entier(0x00FF00), nullptr); }, true},
        {"Style",
         [](SplitterStylePartage& t, CChampSplitter& a) {
             CAny cl;
             t.Splitter(L"SPL_D").xGet_PropStyle(&cl, nullptr);
             a.xSet_PropStyle(cl, nullptr);
         },
         true},
        {"StyleDepuisBuffer",
         [](SplitterStylePartage& t, CChampSplitter& a) {
             CSimpleBuffer cl;
             t.Splitter(L"SPL_D").xStyleToBuffer(&cl);
             a.xStyleFromBuffer(&cl);
             a.Invalidate(nullptr, 0);
         },
         true},
        // A whole control record read again into A.
        {"EnregistrementRelu",
         [](SplitterStylePartage& t, CChampSplitter& a) {
             CSimpleBuffer cl;
             t.Splitter(L"SPL_D").xToBuffer(&cl);
             a.xFromBuffer(&cl);
             a.Invalidate(nullptr, 0);
         },
         true},
        {"InterfaceDuStyle", [](SplitterStylePartage&, CChampSplitter& a) { kvstylepartageessai::RenommeStyle(a); }, false},
    };
    for (const SCas& cs : cas) {
        SCOPED_TRACE(cs.pszNom);
        CChampSplitter &a = Splitter(L"SPL_A"), &b = Splitter(L"SPL_B"), &c = Splitter(L"SPL_C");
        CStyle* pclPartage = b.pclGetStyle();
        ASSERT_EQ(a.pclGetStyle(), pclPartage);
        const std::vector<uint8_t> etatB = Etat(b), etatA = Etat(a);
        const QImage imageA = Image(a), imageB = Image(b);

        cs.fnEcrit(*this, a);
        QCoreApplication::processEvents();

        VerifieCopieDeA(a, b, &c, pclPartage, etatB, imageB, &Etat);
        EXPECT_NE(Etat(a), etatA);
        if (cs.bVisible) EXPECT_FALSE(Image(a) == imageA);

        Ferme();
        Ouvre();
    }
}

// A resized splitter is laid out at its new size and keeps the shared
// style; the others paint as they did.
TEST_F(SplitterStylePartage, TailleSansCopie) {
    CChampSplitter &a = Splitter(L"SPL_A"), &b = Splitter(L"SPL_B");
    const QImage imageB = Image(b), imageA = Image(a);
    a.SetSize(30, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.pclGetStyle(), b.pclGetStyle());
    EXPECT_TRUE(Image(b) == imageB);
    EXPECT_EQ(Image(a).size(), QSize(30, 90));
    a.SetSize(16, 60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Image(a) == imageA);
}

}  // namespace test_splitter_style_partage
