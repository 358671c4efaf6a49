// The looper as its row controls reach it: the host interface called
// through the raw slots of its own table (each cast to its signature, a bool
// answer read as a bool), the looper's answers and declared events, the
// focus row shown in the template while the controls move onto it, and the
// writing of one cell (break answers dropped or kept, refused cells).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/valeurs/ValeursOBJ.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

namespace essai_zr_izr {

// A looper in a running window (not the editor) that tells each content
// change and support refresh, and that may remember its break answers.
class CZRIZR : public CChampZoneRepeteeObj {
public:
    bool bModeEdition() override { return false; }
    bool vbCreeToutInstanceLigneVisible() override { return m_bMemoRupture; }
    void _vonModifContenuLigne(long nLigne, int nCol, unsigned nOptions) override {
        tabModif.push_back(std::to_wstring(nLigne) + L"," + std::to_wstring(nCol) + L"," + std::to_wstring(nOptions));
        CChampZoneRepeteeObj::_vonModifContenuLigne(nLigne, nCol, nOptions);
    }
    void _vSetRectToutSupportChaqueLigne() override { ++nRectSupport; }
    CBlocRuptureZR* pclAjouteRupture(int nAttribut) {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        pcl->SetNumColOuAttRuptureEffectif(nAttribut);
        m_tabRupture.push_back(pcl);
        return pcl;
    }
    void ForceEnSaisie(bool b) { m_bEnSaisie = b; }
    bool m_bMemoRupture = false;
    std::vector<std::wstring> tabModif;
    int nRectSupport = 0;
};

void Lache(CObjetAPCodeOBJ* p) {
    if (p) static_cast<CObjet*>(p)->nRelease();
}

// A row control that notes each property it is given, and whether the
// looper was moving the controls onto a row then.
class CChampTrace : public kvchampessai::CChampEssai {
public:
    CChampTrace(CChampZoneRepeteeObj* pclZR, std::vector<std::wstring>* pJournal)
        : CChampEssai(2), m_pclZR(pclZR), m_pJournal(pJournal) {}
    void xSetPropriete(int nPropriete, const CAny& clValeur) override {
        // No content property, as most controls.
        if (nPropriete == 164) throw CXPropNomImplemente();
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        m_pJournal->push_back(std::wstring(pszGetName()) + L"." + std::to_wstring(nPropriete) + L"=" +
                              (psz ? psz : L"") + (m_pclZR->vbInDeplaceChampSurElement() ? L"@" : L""));
    }
    CChampZoneRepeteeObj* m_pclZR;
    std::vector<std::wstring>* m_pJournal;
};

struct CFixture {
    CFixture() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZRIZR();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR_Essai");
    }
    ~CFixture() {
        Lache(p);
        for (CChamp* pcl : tabChamps) Lache(pcl);
    }
    CChamp* pclChamp(const wchar_t* pszNom) {
        auto* pcl = new CChampTrace(p, &tabJournal);
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        tabChamps.push_back(pcl);
        return pcl;
    }
    void Attribut(const wchar_t* pszNom, CChamp* pclChamp, int nPropriete) {
        CAttributZR* pcl = p->AjouteAttribut(pszNom);
        ASSERT_NE(pcl, nullptr);
        if (pclChamp) pcl->_SetChampAssocie(pclChamp);
        pcl->SetProprieteAssociee(nPropriete);
    }
    std::wstring sCellule(int nCol, int64_t nLigne) {
        const CAny* pcl = p->vpclGetCellValueConst(nCol, nLigne);
        if (!pcl) return L"<none>";
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(*pcl, &clTravail, &nOk);
        return psz ? psz : L"";
    }
    CZRIZR* p;
    std::vector<CChamp*> tabChamps;
    std::vector<std::wstring> tabJournal;
};

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

using VS = std::vector<std::wstring>;

}  // namespace essai_zr_izr

using namespace essai_zr_izr;

#define KV_IZ(nom, n) \
    STSlot { #nom, n, nSlotDe(&IZROuColConteneur::nom) }

// The attribute side first (the interface shares its table with it), then
// the host's own questions, the three the controls call last among them.
TEST(ZoneRepeteeIZR, SlotOrderAndRawCalls) {
    const std::vector<STSlot> tab = {
        KV_IZ(vbAttributExisteSurChampEtProp, 0), KV_IZ(vpclGetAttributAssocieChamp, 1),
        KV_IZ(vpclCreeAttributPourChamp, 2), KV_IZ(vbChampLieAuFichieParcouru, 3), KV_IZ(vpclGetConteneur, 4),
        KV_IZ(vpszGetNom, 5), KV_IZ(vnAjouteLigneVidePourSaisieAuto, 6), KV_IZ(vbLigneSaisieAuto, 7),
        KV_IZ(vbEstChampPrincipal, 8), KV_IZ(vSetPropValeurCellule, 9), KV_IZ(vpclGetCellValueConst, 10),
        KV_IZ(vGetPropXChampAncreSurLigne, 11), KV_IZ(vrclGetChampTable, 12), KV_IZ(vpiGetIZROuConteneur, 13),
        KV_IZ(vbDessinLigneEnCoursDeSurvol, 14), KV_IZ(vbDessinChampEnCoursDeSurvol, 15),
        KV_IZ(vbDessinLigneEnCoursEstGrise, 16), KV_IZ(vbDessinLigneEnCoursDeSaisie, 17),
        KV_IZ(vclGetCouleurDessinTexteEnCours, 18), KV_IZ(vclGetCouleurDessinTexteSaisie, 19),
        KV_IZ(vclGetCouleurDessinTexteSaisieAt, 20), KV_IZ(vGetGrowAncrageCellCourante, 21),
        KV_IZ(vbEnSaisie, 22), KV_IZ(vbPassageEnSaisieIZR, 23), KV_IZ(vbInDeplaceChampSurElement, 24),
        KV_IZ(vclGetCouleurFondGraphe, 25), KV_IZ(vbDessinFondGraphe, 26), KV_IZ(vDessinJaugeChangementImage, 27),
        KV_IZ(vonModifChampZRByUser, 28), KV_IZ(vonModifChampZR, 29), KV_IZ(vonModifChampOnChangeAgencement, 30),
        KV_IZ(vonModifSaisieByUser, 31), KV_IZ(vonInvalidateChamp, 32), KV_IZ(vonContextMenuChampZR, 33),
        KV_IZ(vOnExplorerAccepte, 34), KV_IZ(vCopieLienNQOuMosaChampVersAttibut, 35), KV_IZ(vSetFocusChampZR, 36),
        KV_IZ(vInvalidateAllOnModiChamp, 37), KV_IZ(vInvalidateRectChampTouteLigne, 38),
        KV_IZ(vInvalidateChampAtLigneCourante, 39), KV_IZ(vpclGetChampFocusZR, 40),
        KV_IZ(vAttributEtAncrageLigneEnCoursVersPropChamp, 41), KV_IZ(vbScrollWindowEnCours, 42),
        KV_IZ(vbInAttributVersPropChamp, 43), KV_IZ(vpGetParentInstanceParLigne, 44),
        KV_IZ(vbCreeToutInstanceLigneVisible, 45), KV_IZ(vnGetSafeValeurPosition, 46),
        KV_IZ(vGetRectMaxDeplE3OrigClientFen, 47), KV_IZ(vSetForceValeurPosition, 48),
        KV_IZ(vbSelectionLigneSurClicChamp, 49), KV_IZ(vbEstFilsDirect, 50), KV_IZ(vclGetPlanZR, 51),
        KV_IZ(vstGetPosLigne, 52),
    };
    EXPECT_EQ(sEcarts(tab), "");

    CFixture f;
    CChamp* pclDedans = f.pclChamp(L"SAI");
    CChamp* pclDehors = f.pclChamp(L"AUTRE");
    f.p->vAddChampEx(pclDedans, 0);
    f.Attribut(L"ATT", pclDedans, 1);
    for (const wchar_t* psz : {L"a", L"b", L"c"}) f.p->xnTableAjoute_55(psz, 0x80);
    void* pi = static_cast<IZROuColConteneur*>(f.p);

    EXPECT_EQ(AppelSlot<void*>(pi, 13), pi);
    EXPECT_EQ(AppelSlot<CChampTable*>(pi, 12), static_cast<CChampTable*>(f.p));
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pi, 5)), L"ZR_Essai");
    EXPECT_EQ(AppelSlot<CPlanDuChamp*>(pi, 51), &f.p->rclGetPlans());
    EXPECT_FALSE(AppelSlot<bool>(pi, 8));
    EXPECT_FALSE(AppelSlot<bool>(pi, 45));
    EXPECT_FALSE(AppelSlot<bool>(pi, 24));
    // Input, as a bool.
    EXPECT_FALSE(AppelSlot<bool>(pi, 22));
    f.p->ForceEnSaisie(true);
    EXPECT_TRUE(AppelSlot<bool>(pi, 22));
    f.p->ForceEnSaisie(false);
    // The controls of the template only.
    EXPECT_TRUE(AppelSlot<bool>(pi, 50, pclDedans));
    EXPECT_FALSE(AppelSlot<bool>(pi, 50, pclDehors));
    EXPECT_FALSE(AppelSlot<bool>(pi, 50, static_cast<CChamp*>(nullptr)));
    // The value row: the forced row, -1 once past the rows; the focus row.
    AppelSlot<void>(pi, 48, int64_t{2});
    EXPECT_EQ(AppelSlot<int64_t>(pi, 46), 2);
    AppelSlot<void>(pi, 48, int64_t{3});
    EXPECT_EQ(AppelSlot<int64_t>(pi, 46), -1);
    AppelSlot<void>(pi, 48, int64_t{-1});
    f.p->DonneFocusElement(1, 0);
    EXPECT_EQ(AppelSlot<int64_t>(pi, 46), 1);
    // A cell written and read through the slots.
    const CAny clValeur = Texte(L"z");
    f.p->tabModif.clear();
    AppelSlot<void>(pi, 9, 0, int64_t{2}, &clValeur);
    EXPECT_EQ(f.sCellule(0, 2), L"z");
    EXPECT_EQ(f.p->tabModif, (VS{L"2,0,5"}));
    const CAny* pclLu = AppelSlot<const CAny*>(pi, 10, 0, int64_t{2});
    EXPECT_EQ(pclLu, f.p->vpclGetCellValueConst(0, 2));
    EXPECT_EQ(AppelSlot<const CAny*>(pi, 10, 5, int64_t{2}), nullptr);
}

TEST(ZoneRepeteeIZR, TheLoopersAnswers) {
    CFixture f;
    CZRIZR& z = *f.p;
    EXPECT_EQ(z.vpclCastToZoneRepetee(), &z);
    EXPECT_EQ(z.pclCastToZoneRepetee(), static_cast<void*>(&z));
    EXPECT_EQ(z.vpclCastToChamp(), static_cast<CChamp*>(&z));
    EXPECT_EQ(&z.vrclGetChampTable(), static_cast<CChampTable*>(&z));
    EXPECT_EQ(z.vpiGetIZROuConteneur(), static_cast<IZROuColConteneur*>(&z));
    EXPECT_TRUE(z.vbDansZROUZML());
    EXPECT_TRUE(z.vbIsKorvanCtrl());
    EXPECT_FALSE(z.bMultiColonne());
    z.SetCreeChampAChaqueLigne(0);
    EXPECT_EQ(z.eGetCreeChampAChaqueLigne(), 2);
    z.SetOptionBalayage(3);
    z.SetUserLargeurInitialeFIl(true);
    z.SetExecPCodeBalayageSurValidation(true);
    EXPECT_EQ(z.eGetOptionBalayage(), 0);
    EXPECT_EQ(z.veOptionBalayage(), 0);
    EXPECT_FALSE(z.bGetUserLargeurInitialeFIl());
    EXPECT_FALSE(z.bGetExecPCodeBalayageSurValidation());
    EXPECT_FALSE(z.b1FIParLigne());
    EXPECT_FALSE(z._bModeGalerie());
    EXPECT_FALSE(z.bDessinTitreColonneActif());
    EXPECT_FALSE(z.vbBoutonFlecheAGauche());
    // Every attribute counts, the automatic ones included.
    f.Attribut(L"A", nullptr, 1);
    int nIndice = -1;
    ASSERT_NE(z.vpclAjouteAttributRuptureOuZR(L"AUTO", &nIndice), nullptr);
    EXPECT_EQ(z.vnGetNbColonnePourKL(), 2);
    for (int64_t n : {int64_t{-1}, int64_t{0}, INT64_MAX}) EXPECT_TRUE(z.bLigneModifie(n));
    EXPECT_EQ(z._vnNumColFromPosInLine(5, 5, 0), -1);
}

// The declared events, exactly, each table closed by -1.
TEST(ZoneRepeteeIZR, DeclaredEvents) {
    CFixture f;
    auto Liste = [](const int32_t* p) {
        std::vector<int32_t> v;
        for (int i = 0; i < 64 && p[i] != -1; ++i) v.push_back(p[i]);
        return v;
    };
    const int32_t* p = f.p->pclGetTablePcodeUtilise();
    const std::vector<int32_t> vUtilise{14, 35, 33, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 222, 223, 224, 230, 241};
    EXPECT_EQ(Liste(p), vUtilise);
    EXPECT_EQ(p[vUtilise.size()], -1);
    const int32_t* q = f.p->_vpclGetTablePcodeOptionnelUtilise();
    const std::vector<int32_t> vOptionnel{45, 101, 102, 103, 104, 105, 106, 152, 153, 238, 274};
    EXPECT_EQ(Liste(q), vOptionnel);
    EXPECT_EQ(q[vOptionnel.size()], -1);
}

// The new focus row goes into the template, input type before value, while
// the controls are being moved onto it (marked @ in the journal); no row,
// or a row the looper does not have, applies nothing. The list's own moves
// reach it too.
TEST(ZoneRepeteeIZR, FocusRowAppliedWhileMovingOntoIt) {
    CFixture f;
    CChamp* pclSaisie = f.pclChamp(L"SAI");
    f.Attribut(L"VAL", pclSaisie, 1);
    f.Attribut(L"TYPE", pclSaisie, 61);
    for (const wchar_t* psz : {L"v0\tt0", L"v1\tt1", L"v2\tt2"}) f.p->xnTableAjoute_55(psz, 0x80);
    f.p->DonneFocusElement(1, 0);
    EXPECT_EQ(f.tabJournal, (VS{L"SAI.61=t1@", L"SAI.1=v1@"}));
    EXPECT_EQ(f.p->nGetLigneFocus(), 1);
    EXPECT_FALSE(f.p->vbInDeplaceChampSurElement());
    for (long n : {-1L, 3L, LONG_MAX}) {
        f.tabJournal.clear();
        f.p->DonneFocusElement(n, 0);
        EXPECT_TRUE(f.tabJournal.empty()) << n;
        EXPECT_FALSE(f.p->vbInDeplaceChampSurElement());
    }
    f.tabJournal.clear();
    f.p->ListeSelectPlusAndSetFocus(2);
    EXPECT_EQ(f.tabJournal, (VS{L"SAI.61=t2@", L"SAI.1=v2@"}));
    // The break code's row into the template: every attribute, not moving.
    f.tabJournal.clear();
    f.p->_vMemoireVersChampOuColonne(0, 0);
    EXPECT_EQ(f.tabJournal, (VS{L"SAI.61=t0", L"SAI.1=v0"}));
}

namespace {
// A looper grouping on attribute 0 (GRP) with a plain attribute 1 (VAL),
// remembering its break answers.
struct CFixtureRupture : CFixture {
    explicit CFixtureRupture(std::vector<const wchar_t*> tabLignes) {
        Attribut(L"GRP", nullptr, 1);
        Attribut(L"VAL", nullptr, 1);
        p->pclAjouteRupture(0);
        p->m_bMemoRupture = true;
        for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
        p->tabModif.clear();
    }
    // Every break answer asked once, so that all that can be is remembered.
    void Memorise() {
        for (int64_t l = 0; l < p->nListeOccurrence(); ++l) {
            p->bRuptureDeclanchee(l, 0, true);
            p->bRuptureDeclanchee(l, 0, false);
        }
    }
};
}  // namespace

TEST(ZoneRepeteeIZR, WritingACellAndTheBreakAnswers) {
    struct {
        const char* pszCas;
        int nCol;
        int64_t nLigne;
        bool bToutMemorise;  // else only row 0's answers
        bool bMemoireGardee;
        int nRectSupport;
    } tab[] = {
        // A middle row of the break attribute: everything goes.
        {"middle row", 0, 1, true, false, 1},
        // The last row while the row before remembers its footer: goes.
        {"last row, footer before remembered", 0, 2, true, false, 1},
        // The last row with nothing remembered about it: kept.
        {"last row, nothing about it", 0, 2, false, true, 1},
        // Not a break attribute: kept, no layout refresh.
        {"plain attribute", 1, 1, true, true, 0},
    };
    for (const auto& c : tab) {
        CFixtureRupture f({L"a\t1", L"a\t2", L"a\t3"});
        if (c.bToutMemorise) {
            f.Memorise();
        } else {
            f.p->bRuptureDeclanchee(0, 0, true);
            f.p->bRuptureDeclanchee(0, 0, false);
        }
        ASSERT_NE(f.p->pclGetCacheRupture(), nullptr) << c.pszCas;
        f.p->SetPropValeurCellule(c.nCol, c.nLigne, Texte(L"b"));
        EXPECT_EQ(f.sCellule(c.nCol, c.nLigne), L"b") << c.pszCas;
        EXPECT_EQ(f.p->pclGetCacheRupture() != nullptr, c.bMemoireGardee) << c.pszCas;
        EXPECT_EQ(f.p->nRectSupport, c.nRectSupport) << c.pszCas;
        EXPECT_EQ(f.p->tabModif, (VS{std::to_wstring(c.nLigne) + L"," + std::to_wstring(c.nCol) + L",5"})) << c.pszCas;
    }
    // The group the last row leaves now closes on the row before it.
    CFixtureRupture f({L"a\t1", L"a\t2", L"a\t3"});
    f.Memorise();
    EXPECT_FALSE(f.p->bRuptureDeclanchee(1, 0, false));
    f.p->SetPropValeurCellule(0, 2, Texte(L"b"));
    EXPECT_TRUE(f.p->bRuptureDeclanchee(1, 0, false));
    EXPECT_TRUE(f.p->bRuptureDeclanchee(2, 0, true));
    // The interface's form writes the same way; the direct form only writes.
    f.p->tabModif.clear();
    f.p->vSetPropValeurCellule(1, 0, Texte(L"x"));
    EXPECT_EQ(f.p->tabModif, (VS{L"0,1,5"}));
    f.p->tabModif.clear();
    f.Memorise();
    f.p->vSetPropValeurCelluleDirect(0, 1, Texte(L"y"));
    EXPECT_EQ(f.sCellule(0, 1), L"y");
    EXPECT_TRUE(f.p->tabModif.empty());
    EXPECT_NE(f.p->pclGetCacheRupture(), nullptr);
    EXPECT_EQ(f.p->nRectSupport, 1);
}

// A cell the table refuses (no such attribute or row) is neither written
// nor told, and drops nothing.
TEST(ZoneRepeteeIZR, RefusedCellWritesAndTellsNothing) {
    CFixtureRupture f({L"a\t1", L"b\t2"});
    f.Memorise();
    const struct {
        int nCol;
        int64_t nLigne;
    } tab[] = {{-1, 0}, {2, 0}, {INT_MAX, 0}, {0, -1}, {0, 2}, {0, INT64_MAX}, {1, INT64_MIN}};
    for (const auto& c : tab) {
        f.p->SetPropValeurCellule(c.nCol, c.nLigne, Texte(L"z"));
        f.p->vSetPropValeurCellule(c.nCol, c.nLigne, Texte(L"z"));
        f.p->vSetPropValeurCelluleDirect(c.nCol, c.nLigne, Texte(L"z"));
    }
    EXPECT_TRUE(f.p->tabModif.empty());
    EXPECT_EQ(f.p->nRectSupport, 0);
    EXPECT_NE(f.p->pclGetCacheRupture(), nullptr);
    EXPECT_EQ(f.sCellule(0, 0) + f.sCellule(1, 0) + f.sCellule(0, 1) + f.sCellule(1, 1), L"a1b2");
}

// A binding the control cannot take (it has no content property) is passed
// over when a row is shown: the other bindings of the row still reach the
// control, and adding rows to a looper with breaks (whose display code shows
// each row in the template) goes on.
TEST(ZoneRepeteeIZR, ShowingARowPassesOverABindingTheControlHasNot) {
    CFixture f;
    CChamp* pclSaisie = f.pclChamp(L"SAI");
    f.Attribut(L"GRP", nullptr, 1);
    f.Attribut(L"CONT", pclSaisie, 164);
    f.Attribut(L"VAL", pclSaisie, 1);
    f.p->pclAjouteRupture(0);
    for (const wchar_t* psz : {L"a\tc0\tv0", L"b\tc1\tv1"}) EXPECT_NO_THROW(f.p->xnTableAjoute_55(psz, 0x80));
    EXPECT_EQ(f.p->nListeOccurrence(), 2);
    f.tabJournal.clear();
    EXPECT_NO_THROW(f.p->DonneFocusElement(1, 0));
    EXPECT_EQ(f.tabJournal, (VS{L"SAI.1=v1@"}));
    EXPECT_FALSE(f.p->vbInDeplaceChampSurElement());
    EXPECT_FALSE(f.p->vbInAttributVersPropChamp());
    f.tabJournal.clear();
    EXPECT_NO_THROW(f.p->_vMemoireVersChampOuColonne(0, 0));
    EXPECT_EQ(f.tabJournal, (VS{L"SAI.1=v0"}));
}
