// The view base: the paint order a dispatcher follows (logged by the
// recording painter), the client-area preparation and clip, the client
// offset computation, the solid fill helper, the model notifications and
// their suspension, the accessors, and the slot order of IVueChamp.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/DLLExecution.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/fenetre/IVueChamp.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostServices.h"

namespace kvvueessai {

// The painter stand-in on the recording back end while it lives.
class CPeintreEnregistreurActif {
public:
    CPeintreEnregistreurActif() {
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        if (api.pfnSetRendu) api.pfnSetRendu(1);
    }
    ~CPeintreEnregistreurActif() {
        if (api.pfnSetRendu) api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    // The painter's journal, one operation a line.
    std::vector<std::string> Journal(IPeintre* pi) const {
        std::vector<std::string> v;
        std::istringstream flux(pi && api.pfnJournal ? api.pfnJournal(pi) : "");
        for (std::string s; std::getline(flux, s);)
            if (!s.empty()) v.push_back(s);
        return v;
    }
    kvessai::CApiPeintre api;

private:
    ILibShop* m_piAvant;
};

// An object of the given type whose frame takes nCadre pixels on each
// side, 100 x 50 before it is on screen; it records its invalidations.
class CModele : public kvessai::CFenCommunQTEssai {
public:
    explicit CModele(int nIdObjet) : CFenCommunQTEssai(nIdObjet, nullptr) { SetInitial(0, 0, 100, 50); }
    int nCadre = 0;
    std::vector<std::string> invalidations;
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin&, tagRECT* prc, int) override {
        prc->left += nCadre;
        prc->top += nCadre;
        prc->right -= nCadre;
        prc->bottom -= nCadre;
    }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        invalidations.push_back((prc ? std::to_string(prc->left) : std::string("all")) + " " +
                                std::to_string(nFlags));
        CFenCommunQTEssai::Invalidate(prc, nFlags);
    }
};

// A view that writes what it is asked into a journal; its drawing fills a
// 1 x 1 rectangle at (0, 0) so that the painter's journal shows where.
class CVueJournal : public CVueBase_QT {
public:
    using CVueBase_QT::CVueBase_QT;
    std::vector<std::string> journal;
    bool bQT = false;
    IPeintre* piPeintreGarde = nullptr;  // the paint's painter, kept with a reference
    ~CVueJournal() override {
        if (piPeintreGarde) piPeintreGarde->Release();
    }

    IVueChamp* vpiGetVueChamp() override { return nullptr; }
    void _vOnModifModele(eVUEMODIF e, unsigned n, long d) override { Note("Modif", e, n, d); }
    void _vOnModifPropModele(EPropriete e, unsigned n, long d) override { Note("Prop", e, n, d); }
    void _vOnModifPropSousElemModele(EPropriete e, int i, unsigned n, long d) override {
        Note("SousElem" + std::to_string(i), e, n, d);
    }
    bool vbAffichageQT() override {
        journal.push_back("vbAffichageQT");
        return bQT;
    }
    void vDessinNonClient(const CInfoDessin& cl) override {
        journal.push_back("vDessinNonClient");
        sFillColorRect(cl, CCouleur(0x000000FFu), tagRECT{0, 0, 1, 1});
    }
    void vPrepareInfoDessinZoneClient(CInfoDessin* pcl) override {
        journal.push_back("vPrepareInfoDessinZoneClient");
        CVueBase_QT::vPrepareInfoDessinZoneClient(pcl);
    }
    void vDessinClientAt(const CInfoDessin& cl) override {
        journal.push_back("vDessinClientAt");
        sFillColorRect(cl, CCouleur(0x0000FF00u), tagRECT{0, 0, 1, 1});
        if (!piPeintreGarde) piPeintreGarde = const_cast<CInfoDessin&>(cl).piGetPeintre(nullptr);
    }

private:
    void Note(const std::string& s, int e, unsigned n, long d) {
        std::ostringstream o;
        o << s << " " << e << " 0x" << std::hex << n << std::dec << " " << d;
        journal.push_back(o.str());
    }
};

class VueBase : public kvessai::CQtEssai {};

// A paint event: Qt's painting only when the view asks, the non-client
// part, the state saved, the client area prepared (offset and clip for a
// 2-pixel frame) and drawn, the state restored.
TEST_F(VueBase, PaintOrderThroughTheDispatcher) {
    CPeintreEnregistreurActif clPeintre;
    ASSERT_TRUE(clPeintre.api.pfnJournal) << dlerror();
    for (const bool bQT : {false, true}) {
        SCOPED_TRACE(bQT);
        CModele modele(4);
        modele.nCadre = 2;
        CVueJournal vue(&modele);
        vue.bQT = bQT;
        CQTDispatcher<QWidget> w(CInfoCreationFen(nullptr), nullptr, &vue);
        w.resize(100, 50);
        w.grab();
        EXPECT_EQ(vue.journal, (std::vector<std::string>{"vbAffichageQT", "vDessinNonClient",
                                                         "vPrepareInfoDessinZoneClient", "vDessinClientAt"}));
        ASSERT_NE(vue.piPeintreGarde, nullptr);
        EXPECT_EQ(clPeintre.Journal(vue.piPeintreGarde),
                  (std::vector<std::string>{"RemplitRectangle B:0,#ff0000ff P:- 0,0,1,1", "SauveEtat",
                                            "ClipRectangle 2,2,96,46 0", "RemplitRectangle B:0,#00ff00ff P:- 2,2,1,1",
                                            "RestaureEtat"}));
    }
    // A dispatcher whose view was reset draws nothing.
    CModele modele(4);
    CVueJournal vue(&modele);
    CQTDispatcher<QWidget> w(CInfoCreationFen(nullptr), nullptr, &vue);
    w.ResetVueEtControleur();
    w.grab();
    EXPECT_TRUE(vue.journal.empty());
}

// The client area: an edit control (type 2) gets no offset and no clip;
// another object with a 2-pixel frame is shifted by (2, 2) and clipped to
// the reduced rectangle; without a frame nothing changes.
TEST_F(VueBase, ClientAreaPreparation) {
    CPeintreEnregistreurActif clPeintre;
    ASSERT_TRUE(clPeintre.api.pfnJournal) << dlerror();
    struct Cas {
        const char* nom;
        int nIdObjet, nCadre;
        int dx, dy;
        std::vector<std::string> journal;
    };
    const Cas cas[] = {
        {"edit control with a frame", 2, 2, 0, 0, {}},
        {"button with a 2-pixel frame", 4, 2, 2, 2, {"ClipRectangle 2,2,96,46 0"}},
        {"window without frame", 1, 0, 0, 0, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CModele modele(c.nIdObjet);
        modele.nCadre = c.nCadre;
        CVueJournal vue(&modele);
        QImage image(100, 50, QImage::Format_ARGB32_Premultiplied);
        CInfoDessin clDessin(&image);
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        ASSERT_NE(pi, nullptr);
        vue.CVueBase_QT::vPrepareInfoDessinZoneClient(&clDessin);
        EXPECT_EQ(clDessin.nGetOffsetX(), c.dx);
        EXPECT_EQ(clDessin.nGetOffsetY(), c.dy);
        EXPECT_EQ(clPeintre.Journal(pi), c.journal);
    }
}

// The client offset: the initial size while the widget is not alive, the
// current size once it is; 0 and the outer rectangle without a frame.
TEST_F(VueBase, ClientOffsetFromInitialOrCurrentSize) {
    CModele modele(4);
    modele.nCadre = 2;
    modele.SetDimention_NoWindowCall(60, 30);
    CInfoDessin clDessin;
    tagRECT rc{};
    EXPECT_TRUE(CVueBase_QT::s_bCalculeOffsetZoneClient(&modele, &clDessin, &rc));
    EXPECT_EQ(std::vector<long>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<long>({2, 2, 98, 48}));
    EXPECT_EQ(clDessin.nGetOffsetX(), 2);
    QWidget w;
    modele.SetWidget(&w);
    EXPECT_TRUE(CVueBase_QT::s_bCalculeOffsetZoneClient(&modele, nullptr, &rc));
    EXPECT_EQ(std::vector<long>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<long>({2, 2, 58, 28}));
    modele.nCadre = 0;
    CInfoDessin clSans;
    EXPECT_FALSE(CVueBase_QT::s_bCalculeOffsetZoneClient(&modele, &clSans, &rc));
    EXPECT_EQ(std::vector<long>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<long>({0, 0, 60, 30}));
    EXPECT_FALSE(clSans.bOffsetPresent());
    modele.SetWidget(nullptr);
}

// A solid fill moved by the offset; nothing for the two no-colour values
// or without a painter.
TEST_F(VueBase, FillColorRect) {
    CPeintreEnregistreurActif clPeintre;
    ASSERT_TRUE(clPeintre.api.pfnJournal) << dlerror();
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    CInfoDessin clDessin(&image);
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    ASSERT_NE(pi, nullptr);
    clDessin.AjouterOffset(3, 4);
    CVueBase_OBJ::sFillColorRect(clDessin, CCouleur(0xFF000000u), tagRECT{0, 0, 5, 5});
    CVueBase_OBJ::sFillColorRect(clDessin, CCouleur(0xFFFFFFFFu), tagRECT{0, 0, 5, 5});
    EXPECT_TRUE(clPeintre.Journal(pi).empty());
    CVueBase_OBJ::sFillColorRect(clDessin, CCouleur(0x00123456u), tagRECT{1, 1, 5, 6});
    EXPECT_EQ(clPeintre.Journal(pi), std::vector<std::string>{"RemplitRectangle B:0,#563412ff P:- 4,5,4,5"});
    CInfoDessin clSansPeintre;
    CVueBase_OBJ::sFillColorRect(clSansPeintre, CCouleur(0x00123456u), tagRECT{0, 0, 5, 5});
}

// The three notifications pass unless suspended; a sub-element notification
// carries bit 31.
TEST_F(VueBase, NotificationsAndTheirSuspension) {
    CModele modele(4);
    CVueJournal vue(&modele);
    vue.OnModifModele(static_cast<eVUEMODIF>(3), 1, 7);
    vue.OnModifPropModele(44, 5, 8);
    vue.OnModifPropSousElemModele(12, 2, 1, 9);
    EXPECT_EQ(vue.journal, (std::vector<std::string>{"Modif 3 0x1 7", "Prop 44 0x5 8", "SousElem2 12 0x80000001 9"}));
    vue.journal.clear();
    vue.SuspendNotifications();
    vue.SuspendNotifications();
    vue.ReprendNotifications();
    vue.OnModifModele(static_cast<eVUEMODIF>(3), 1, 7);
    vue.OnModifPropModele(44, 5, 8);
    vue.OnModifPropSousElemModele(12, 2, 1, 9);
    EXPECT_TRUE(vue.journal.empty());
    vue.ReprendNotifications();
    vue.OnModifPropModele(2, 0, 0);
    EXPECT_EQ(vue.journal, std::vector<std::string>{"Prop 2 0x0 0"});
}

// Answers of the base, the accessors with and without a model, the
// invalidation and the dispatcher's destruction passed to the model.
TEST_F(VueBase, AnswersAccessorsAndModelCalls) {
    CModele modele(4);
    modele.SetClient(30, 20);
    CVueJournal vue(&modele);
    EXPECT_EQ(vue.veGetType(), 3);
    EXPECT_EQ(vue.vpclGetVue_QT(), &vue);
    EXPECT_EQ(vue.vpclGetVue_OBJ(), &vue);
    EXPECT_EQ(vue.vpclGetVue_Win32(), nullptr);
    EXPECT_EQ(vue.vpclGetVue_WinRT(), nullptr);
    EXPECT_EQ(pclGetVue_QT(&vue), &vue);
    EXPECT_FALSE(vue.vbUtilisePeintre());
    EXPECT_TRUE(vue.vbOnInitCreeModele());
    EXPECT_FALSE(vue.vbDoubleBuffer());
    EXPECT_FALSE(vue.vbDessinAvecGDIPlus());
    EXPECT_EQ(vue.pclGetCache9Image(), nullptr);
    tagRECT rc{9, 9, 9, 9};
    vue.GetRectClient(&rc);
    EXPECT_EQ(std::vector<long>({rc.left, rc.top, rc.right, rc.bottom}), std::vector<long>({0, 0, 30, 20}));
    EXPECT_EQ(vue.clGetDimClient().cx, 30);
    EXPECT_EQ(vue.clGetDimClient().cy, 20);
    EXPECT_EQ(vue.pclGetModele(), &modele);

    vue._vInvalidateClient(nullptr, 4);
    EXPECT_EQ(modele.invalidations, std::vector<std::string>{"all 4"});

    auto* w = new QWidget;
    modele.SetWidget(w);
    CFenQT::SaveWindowInWidget(&modele, w);
    vue.vNotifieDestructionDispatcher(nullptr);
    EXPECT_EQ(modele.pGetWidget(), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(w), nullptr);
    delete w;

    CVueJournal sansModele(nullptr);
    sansModele.GetRectClient(&rc);
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(sansModele.pclGetControleur(), nullptr);
    EXPECT_EQ(sansModele.pclGetFenetre(), nullptr);
    EXPECT_FALSE(sansModele.bModeEdition());
    sansModele._vInvalidateClient(nullptr, 1);
    sansModele.vNotifieDestructionDispatcher(nullptr);
    CInfoDessin clDessin;
    sansModele.CVueBase_QT::vPrepareInfoDessinZoneClient(&clDessin);
    EXPECT_FALSE(clDessin.bOffsetPresent());
}

// The sixteen casts of IVueChamp, each at its slot, null by default.
TEST(VueBaseSlots, IVueChampSlotOrder) {
    struct CVueChampJournal : IVueChamp {
        kvabitest::CJournalSlots j;
#define KV_CAST(n, nom, type)   \
    type* nom() override {      \
        j.Note(n);              \
        return nullptr;         \
    }
        KV_CAST(0, vpiGetVueChampBouton, IVueChampBouton)
        KV_CAST(1, vpiGetVueChampImage, IVueChampImage)
        KV_CAST(2, vpiGetVueChampJauge, IVueChampJauge)
        KV_CAST(3, vpiGetVueChampSaisie, IVueChampSaisie)
        KV_CAST(4, vpiGetVueChampVideo, IVueChampVideo)
        KV_CAST(5, vpiGetVueChampHTML, IVueChampHTML)
        KV_CAST(6, vpiGetVueChampListe, IVueChampListe)
        KV_CAST(7, vpiGetVueChampPotentiometreNatif, IVueChampPotentiometreNatif)
        KV_CAST(8, vpiGetVueChampWebCam, IVueChampWebCam)
        KV_CAST(9, vpiGetVueChampAgenda, IVueChampAgenda)
        KV_CAST(10, vpiGetVueChampCalendrier, IVueChampCalendrier)
        KV_CAST(11, vpiGetVueChampCodeBarre, IVueChampCodeBarre)
        KV_CAST(12, vpiGetVueChampGraphe, IVueChampGraphe)
        KV_CAST(13, vpiGetVueMapView, IVueMapView)
        KV_CAST(14, vpiGetVueChampPlanning, IVueChampPlanning)
        KV_CAST(15, vpiGetVueChampRangeSlider, IVueChampRangeSlider)
#undef KV_CAST
    };
    CVueChampJournal o;
    std::vector<kvabitest::STAppelSlot> tab;
    for (int n = 0; n < 16; ++n) tab.push_back(KV_SLOT(n));
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<IVueChamp*>(&o), o.j, tab), "");
    // The defaults answer null.
    struct CVueChampNue : IVueChamp {};
    CVueChampNue nue;
    IVueChamp* pi = &nue;
    for (int n = 0; n < 16; ++n) EXPECT_EQ(kvabitest::AppelSlot<void*>(pi, n), nullptr) << n;
}

}  // namespace kvvueessai
