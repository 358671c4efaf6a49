// Breaks of a table: where breaks start and end (row 0, the last row, a case
// difference, an outer change reopening inner breaks, an unreadable value),
// the pieces stacked on a row (headers, the row, footers innermost out),
// collapsing and expanding a group (flags 0x400, 0x1000, 0x2000, the row
// style's levels, the rows hidden), event 250 of a header, the saved
// collapse state and its restore (malformed lines skipped), a level
// removed from three, a break on a column the table does not have, and a
// break on A kept first when the user sorts on B.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/values/Any.h"
#include "gui/style/StyleListe.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvtableessai;

namespace {

constexpr uint32_t MASQUE = 0x3400;

// A virtual machine that has event 250 for one identity and answers it.
class CVMEnroule final : public IVM {
public:
    int bCodeExiste(uint64_t nId, int nEve, void*) override { return nId == qwID && nEve == 250; }
    int bEmpileAny(const CAny* pcl, CXError*) override {
        tabArg.push_back(bGetBOOLFromCAny(*pcl));
        return 1;
    }
    void SetResultatAppel(CAny* pcl) override { pclResultat = pcl; }
    int bExecuteCode(uint64_t, int nEve, void*, CXError*, int nParam, int) override {
        ++nAppels;
        nDernierParam = nParam;
        if (pclResultat && bRepond) SetCAnyBooleen(pclResultat, bReponse);
        return nEve == 250;
    }
    uint64_t qwID = 0;
    bool bRepond = true, bReponse = true;
    CAny* pclResultat = nullptr;
    std::vector<bool> tabArg;
    int nAppels = 0, nDernierParam = -1;
};

// A table shown in a running window (not the editor), whose sort on a
// title click is the real one, with an optional machine.
class CTableRupture : public CTableEssai {
public:
    bool bModeEdition() override { return false; }
    IVM* piGetVM() override { return m_piVM; }
    void OnTrieColTableFromUser(int nCol, int nSens) override { CChampTable::OnTrieColTableFromUser(nCol, nSens); }
    // A level taken out of the list as the language's removal does.
    void RetireRupture(int i) {
        CBlocRuptureZR* pcl = m_tabRupture[static_cast<size_t>(i)];
        m_tabRupture.erase(m_tabRupture.begin() + i);
        pcl->nRelease();
        _InvalideCacheRupture();
    }
    IVM* m_piVM = nullptr;
};
using PTableRupture = std::unique_ptr<CTableRupture, LacheTable>;

PTableRupture pTableRupture(int nColonnes, const std::vector<std::wstring>& tabLignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableRupture p(new CTableRupture());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (int i = 0; i < nColonnes; ++i) p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2);
    for (const std::wstring& s : tabLignes) p->xnTableAjoute_55(s.c_str(), 0x80);
    return p;
}

// The rows at which the header (or footer) of a level is triggered.
std::vector<int64_t> tabDeclenche(CChampTable& t, int nRupture, bool bHaut) {
    std::vector<int64_t> tab;
    for (int64_t l = 0; l < t.nListeOccurrence(); ++l)
        if (t.bRuptureDeclanchee(l, nRupture, bHaut)) tab.push_back(l);
    return tab;
}

std::vector<uint32_t> tabFlags(CChampTable& t) {
    std::vector<uint32_t> tab;
    for (long l = 0; l < t.nListeOccurrence(); ++l) tab.push_back(t._dwGetLigneFlags(l) & MASQUE);
    return tab;
}

std::wstring sEtat(CChampTable& t) {
    CTString s;
    t._GetEtatEnrouleDerouleRupture(s);
    return s.pszGet() ? s.pszGet() : L"";
}

using V64 = std::vector<int64_t>;
using VU = std::vector<uint32_t>;

}  // namespace

TEST(ChampTableRupture, DeclenchementDesHautsEtBas) {
    // Two levels: C0 outer, C1 inner. Rows 2 and 3 have equal C1 values but
    // a different C0: the inner break reopens. "b" and "B" differ.
    auto t = pTableRupture(2, {L"a\tx", L"a\tx", L"a\ty", L"b\ty", L"B\ty"});
    t->pclAjouteRupture(0);
    t->pclAjouteRupture(1);
    EXPECT_TRUE(t->vbAvecRupture());
    EXPECT_EQ(t->nGetNbRupture(), 2);
    EXPECT_EQ(tabDeclenche(*t, 0, true), (V64{0, 3, 4}));
    EXPECT_EQ(tabDeclenche(*t, 0, false), (V64{2, 3, 4}));
    EXPECT_EQ(tabDeclenche(*t, 1, true), (V64{0, 2, 3, 4}));
    EXPECT_EQ(tabDeclenche(*t, 1, false), (V64{1, 2, 3, 4}));
    // Bad rows and levels.
    EXPECT_FALSE(t->bRuptureDeclanchee(-1, 0, true));
    EXPECT_FALSE(t->bRuptureDeclanchee(5, 0, true));
    EXPECT_FALSE(t->bRuptureDeclanchee(1, 2, true));
    EXPECT_EQ(t->pclGetBlocRupture(2), nullptr);
    EXPECT_EQ(t->pclGetBlocRupture(-1), nullptr);
    // Group bounds.
    EXPECT_EQ(t->__nGetIndiceRuptureVisible(0, 2, true), 0);
    EXPECT_EQ(t->__nGetIndiceRuptureVisible(0, 1, false), 2);
    EXPECT_EQ(t->__nGetIndiceRuptureVisible(0, 9, false), -1);
    // The table answers no trigger memo: nothing is kept.
    EXPECT_TRUE(t->pclGetCacheRupture() == nullptr || t->pclGetCacheRupture()->nGetNbEntree() == 0);
}

TEST(ChampTableRupture, CacheDesDeclenchements) {
    CCacheRupture cl;
    int32_t n = -1;
    EXPECT_FALSE(cl.bCherche(5, 1, true, &n));
    cl.Ajoute(5, 1, true, 1);
    cl.Ajoute(5, 1, false, 0);
    cl.Ajoute(5 + (int64_t{1} << 32), 1, true, 0);  // same low 32 bits, another row
    ASSERT_TRUE(cl.bCherche(5, 1, true, &n));
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(cl.bCherche(5, 1, false, &n));
    EXPECT_EQ(n, 0);
    ASSERT_TRUE(cl.bCherche(5 + (int64_t{1} << 32), 1, true, &n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cl.nGetNbEntree(), 3u);
    EXPECT_EQ(CCacheRupture::sdwHash(3, 2, true), 2u * 77777u + 3u);
    EXPECT_EQ(CCacheRupture::sdwHash(3, 2, false), (2u * 77777u + 3u) * 100000u);
    cl.VideCache();
    EXPECT_EQ(cl.nGetNbEntree(), 0u);
    EXPECT_FALSE(cl.bCherche(5, 1, true, &n));
}

TEST(ChampTableRupture, BasPuisHautsSurLaLigne) {
    // Two levels with headers 10 and 20, footers 3 and 7: a row carries the
    // headers shown at it then itself then the footers, innermost first.
    auto t = pTableRupture(2, {L"a\tx", L"a\ty", L"b\ty"});
    CBlocRuptureZR* p0 = t->pclAjouteRupture(0);
    CBlocRuptureZR* p1 = t->pclAjouteRupture(1);
    p0->clGetHaut().SetHauteurAPI(10);
    p1->clGetHaut().SetHauteurAPI(20);
    p0->clGetBas().SetHauteurAPI(3);
    p1->clGetBas().SetHauteurAPI(7);
    int h = -1, b = -1;
    // Row 0: both headers, the inner footer (y changes after it).
    EXPECT_TRUE(t->vbGetTailleRuptureLayout(0, &h, &b));
    EXPECT_EQ(h, 30);
    EXPECT_EQ(b, 7);
    // Row 1: the inner header; both footers (a changes after it).
    EXPECT_TRUE(t->vbGetTailleRuptureLayout(1, &h, &b));
    EXPECT_EQ(h, 20);
    EXPECT_EQ(b, 10);
    // Row 2, the last: both headers, both footers.
    EXPECT_TRUE(t->vbGetTailleRuptureLayout(2, &h, &b));
    EXPECT_EQ(h, 30);
    EXPECT_EQ(b, 10);
    const int nLigne = t->nHauteurLigneSansRupture(1, 0);
    EXPECT_EQ(t->nHauteurLigne(1, 0), nLigne + 30);
    // Offsets inside row 2's block: header 0 at 0, header 1 under it; the
    // inner footer right under the row, the outer one under that.
    tagPOINT pt{};
    t->_GetPosRuptureSelonHauteurLigne(2, &p0->clGetHaut(), &pt, 50);
    EXPECT_EQ(pt.y, 0);
    t->_GetPosRuptureSelonHauteurLigne(2, &p1->clGetHaut(), &pt, 50);
    EXPECT_EQ(pt.y, 10);
    t->_GetPosRuptureSelonHauteurLigne(2, &p1->clGetBas(), &pt, 50);
    EXPECT_EQ(pt.y, 50);
    t->_GetPosRuptureSelonHauteurLigne(2, &p0->clGetBas(), &pt, 50);
    EXPECT_EQ(pt.y, 57);
    EXPECT_EQ(t->nGetIndiceRuptureFromPtr(&p1->clGetBas()), 1);
    EXPECT_EQ(t->nIndiceRuptureVisible(&p1->clGetBas(), 0, 0), 0);
    EXPECT_EQ(t->nIndiceRuptureVisible(&p0->clGetBas(), 0, 0), 1);
    // Sums over levels.
    EXPECT_EQ(t->nGetSigmaHauteurHautDeRupture(-1), 30);
    EXPECT_EQ(t->nGetSigmaHauteurHautDeRupture(0), 10);
    EXPECT_EQ(t->_nGetSigamHauteurBasDeRupture(-1), 10);
    EXPECT_EQ(t->nGetSigmaHauteurBasRuptureEdAvant(0), 7);
    EXPECT_EQ(t->nGetSigmaHauteurHautDeRuptureInvisibleAt(1, -1), 10);
    EXPECT_EQ(t->nGetNbHautRuptureInvisible(1), 1);
}

TEST(ChampTableRupture, EnrouleDerouleFlagsEtLignesMasquees) {
    // One break: rows 0..4 value x, rows 5..6 value y.
    auto t = pTableRupture(2, {L"x\t1", L"x\t2", L"x\t3", L"x\t4", L"x\t5", L"y\t6", L"y\t7"});
    t->pclAjouteRupture(0);
    EXPECT_FALSE(t->vbAvecRuptureRepliee());
    EXPECT_EQ(t->vnToggleEnrouleDeroule(2, 0), 1);
    EXPECT_TRUE(t->vbAvecRuptureRepliee());
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x400, 0x400, 0x400, 0x2400, 0, 0}));
    for (int64_t l = 0; l < 5; ++l) EXPECT_TRUE(t->bGetEnrouleAtLine(l, 0)) << l;
    EXPECT_FALSE(t->bGetEnrouleAtLine(5, 0));
    EXPECT_EQ(t->bRuptEstReplie(3, 0), 1);
    EXPECT_EQ(t->nGetIndiceMinRuptureRepliee(0), 0);
    EXPECT_EQ(t->nGetNbRuptReplie(0), 1);
    // The group shows as its header alone: the first row carries it, the
    // others take no room.
    EXPECT_FALSE(t->bLigneEstInvisibleOuRepliee(0) && t->vnGetHauteurLigneRepliee(0) == 0);
    EXPECT_EQ(t->vnGetHauteurLigneRepliee(0), CRuptureZR::HAUTEUR_DEFAUT);
    EXPECT_EQ(t->_vnGetHauteurLigneLayout(0), CRuptureZR::HAUTEUR_DEFAUT);
    for (long l = 1; l < 5; ++l) EXPECT_EQ(t->_vnGetHauteurLigneLayout(l), 0) << l;
    EXPECT_EQ(t->_nGetNbLigneInvisibleOuReplie(0, 7), 4);
    // Expanding clears the three flags and the style's level.
    EXPECT_EQ(t->vnToggleEnrouleDeroule(4, 0), 2);
    EXPECT_EQ(tabFlags(*t), (VU{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t->nGetNbRuptReplie(0), 0);
    // Everything at once, then back.
    t->vEnrouleTout();
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x400, 0x400, 0x400, 0x2400, 0x1400, 0x2400}));
    t->vDerouleTout();
    EXPECT_EQ(tabFlags(*t), (VU(7, 0)));
    // Bad rows and levels change nothing.
    EXPECT_EQ(t->vnToggleEnrouleDeroule(-1, 0), 0);
    EXPECT_EQ(t->vnToggleEnrouleDeroule(7, 0), 0);
    EXPECT_EQ(t->vnToggleEnrouleDeroule(0, 1), 0);
    EXPECT_EQ(tabFlags(*t), (VU(7, 0)));
}

TEST(ChampTableRupture, EnrouleDeuxNiveaux) {
    // Collapsing the inner level of group (a, p) and then the outer one:
    // the row style keeps both levels; the lowest decides the layout.
    auto t = pTableRupture(2, {L"a\tp", L"a\tp", L"a\tq", L"b\tq"});
    t->pclAjouteRupture(0);
    t->pclAjouteRupture(1);
    t->EnrouleDerouleLignePourRuptureFromI(1, 1, true, 0, nullptr);
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x2400, 0, 0}));
    EXPECT_EQ(t->nGetIndiceMinRuptureRepliee(0), 1);
    EXPECT_FALSE(t->bGetEnrouleAtLine(0, 0));
    EXPECT_TRUE(t->bGetEnrouleAtLine(0, 1));
    // Every break starting at row 2 (only the inner one): nothing more of
    // the outer group.
    t->vEnroule(2);
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x2400, 0x3400, 0}));
    t->vDeroule(2);
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x2400, 0, 0}));
    // Every break starting at row 0: the outer group joins; the inner
    // group's last row keeps its mark.
    t->vEnroule(0);
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x2400, 0x2400, 0}));
    EXPECT_EQ(t->nGetIndiceMinRuptureRepliee(0), 0);
    EXPECT_EQ(t->nGetNbRuptReplie(0), 2);
    // Row 1 closes only the inner group of a collapsed outer one: not shown.
    EXPECT_EQ(t->_nGetNbLigneInvisibleOuReplie(0, 4), 2);
    t->vDeroule(0);
    EXPECT_EQ(tabFlags(*t), (VU(4, 0)));
}

TEST(ChampTableRupture, Evenement250) {
    auto t = pTableRupture(1, {L"x", L"x", L"y"});
    CBlocRuptureZR* p = t->pclAjouteRupture(0);
    // Without a machine the toggle goes on.
    EXPECT_TRUE(t->_bExecutePCodeEnrouleDerouleRupture(0, 0));
    CVMEnroule vm;
    vm.qwID = p->clGetHaut().qwGetID();
    t->m_piVM = &vm;
    // Expanded: the argument is true (the event will collapse); False cancels.
    vm.bReponse = false;
    EXPECT_FALSE(t->_bExecutePCodeEnrouleDerouleRupture(1, 0));
    ASSERT_EQ(vm.tabArg.size(), 1u);
    EXPECT_TRUE(vm.tabArg[0]);
    EXPECT_EQ(vm.nDernierParam, 1);
    EXPECT_EQ(vm.pclResultat, nullptr);  // not left registered
    // Collapsed: false as argument; no answer accepts.
    t->vEnroule(0);
    vm.bRepond = false;
    EXPECT_TRUE(t->_bExecutePCodeEnrouleDerouleRupture(1, 0));
    ASSERT_EQ(vm.tabArg.size(), 2u);
    EXPECT_FALSE(vm.tabArg[1]);
    // A bad level runs nothing.
    EXPECT_FALSE(t->_bExecutePCodeEnrouleDerouleRupture(0, 3));
    EXPECT_EQ(vm.nAppels, 2);
    t->m_piVM = nullptr;
}

TEST(ChampTableRupture, EtatSauveUneRuptureEtRestauration) {
    // The first group spans rows 0 to 4.
    auto t = pTableRupture(2, {L"value\t1", L"value\t2", L"value\t3", L"value\t4", L"value\t5", L"other\t6"});
    t->pclAjouteRupture(0);
    EXPECT_EQ(sEtat(*t), L"");
    EXPECT_EQ(t->vnToggleEnrouleDeroule(2, 0), 1);
    const std::wstring s = sEtat(*t);
    EXPECT_EQ(s, L"0;1;value;");
    // Restored on the same values: collapsed again.
    t->vDerouleTout();
    EXPECT_EQ(t->_nRestaureEtatDepuisTexte(s.c_str()), 1);
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x400, 0x400, 0x400, 0x2400, 0}));
    // Row 0 changed value since: left expanded.
    t->vDerouleTout();
    CAny v;
    SetCAnyTexte(&v, L"changed");
    *t->pclGetCellValueWriteOK(0, 0) = v;
    t->_InvalideCacheRupture();
    EXPECT_EQ(t->_nRestaureEtatDepuisTexte(s.c_str()), 0);
    EXPECT_EQ(tabFlags(*t), (VU(6, 0)));
}

TEST(ChampTableRupture, EtatSauveMalFormeIgnore) {
    auto t = pTableRupture(1, {L"a", L"a", L"b", L"b"});
    t->pclAjouteRupture(0);
    // Each line is skipped: nothing collapses, nothing raises.
    const wchar_t* tab[] = {
        L"4;1;a;",                              // row past the last
        L"99999999999999999999999;1;a;",        // row that does not fit
        L"-1;1;a;",                             // negative row
        L"2;2;b;",                              // mask bit of a break the table lacks
        L"2;4294967297;b;",                     // mask beyond 32 bits
        L"2;1;a;",                              // the row holds another value
        L"2;1",                                 // no second separator
        L"2",                                   // row alone
        L";1;b;",                               // no row
        L"x;1;b;",                              // not a number
        L"1;1;a;",                              // no header starts there
        L"\r\n\r\n",                            // empty lines
        L"2;1;b;extra;",                        // more values than breaks
    };
    for (const wchar_t* psz : tab) {
        EXPECT_EQ(t->_nRestaureEtatDepuisTexte(psz), 0) << psz;
        EXPECT_EQ(tabFlags(*t), (VU(4, 0))) << psz;
    }
    // A good line after bad ones still applies.
    EXPECT_EQ(t->_nRestaureEtatDepuisTexte(L"9;1;a;\r\n2;1;b;"), 1);
    EXPECT_EQ(tabFlags(*t), (VU{0, 0, 0x1400, 0x2400}));
}

TEST(ChampTableRupture, RetraitDuNiveau1SurTrois) {
    auto t = pTableRupture(3, {L"a\tp\tu", L"a\tq\tu", L"a\tq\tv", L"b\tq\tv"});
    t->pclAjouteRupture(0);
    t->pclAjouteRupture(1);
    t->pclAjouteRupture(2);
    EXPECT_EQ(tabDeclenche(*t, 2, true), (V64{0, 1, 2, 3}));
    t->EnrouleDerouleLignePourRuptureFromI(2, 2, true, 0, nullptr);
    EXPECT_EQ(sEtat(*t), L"2;4;a;q;v;");
    t->vDerouleTout();
    const std::wstring s = L"2;4;a;q;v;";
    t->RetireRupture(1);
    ASSERT_EQ(t->nGetNbRupture(), 2);
    // The innermost level is now C2 under C0: rows 0-1 and 2 ... 3.
    EXPECT_EQ(tabDeclenche(*t, 1, true), (V64{0, 2, 3}));
    EXPECT_EQ(tabDeclenche(*t, 0, true), (V64{0, 3}));
    // The old line names a level the table no longer has: skipped.
    EXPECT_EQ(t->_nRestaureEtatDepuisTexte(s.c_str()), 0);
    EXPECT_EQ(tabFlags(*t), (VU(4, 0)));
    t->vEnroule(0);
    EXPECT_EQ(sEtat(*t), L"0;3;a;u;\r\n2;3;a;v;");
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x2400, 0x2400, 0}));
}

TEST(ChampTableRupture, RuptureSurColonneInexistante) {
    auto t = pTableRupture(2, {L"b\t2", L"a\t1", L"b\t1"});
    t->pclAjouteRupture(7);
    // Every value is missing: every row starts and ends a group.
    EXPECT_EQ(tabDeclenche(*t, 0, true), (V64{0, 1, 2}));
    EXPECT_EQ(tabDeclenche(*t, 0, false), (V64{0, 1, 2}));
    EXPECT_EQ(sEtat(*t), L"");
    t->vEnroule(1);
    EXPECT_EQ(sEtat(*t), L"1;1;");
    // A sort with that break sorts nothing.
    t->OnTrieColTableFromUser(1, 1);
    EXPECT_EQ(tabLignes(*t), (VS{L"b\t2", L"a\t1", L"b\t1"}));
}

TEST(ChampTableRupture, TriUtilisateurSurBAvecRuptureSurA) {
    auto t = pTableRupture(2, {L"a\t3", L"b\t2", L"a\t1", L"b\t9", L"b\t1"});
    t->pclAjouteRupture(0);
    t->OnTrieColTableFromUser(1, 1);
    // A first in its current direction (the first two rows differing on
    // it are ascending), then B.
    EXPECT_EQ(tabLignes(*t), (VS{L"a\t1", L"a\t3", L"b\t1", L"b\t2", L"b\t9"}));
    // Descending on B keeps A ascending in front.
    t->OnTrieColTableFromUser(1, 0);
    EXPECT_EQ(tabLignes(*t), (VS{L"a\t3", L"a\t1", L"b\t9", L"b\t2", L"b\t1"}));
    // Found descending, A stays descending under a sort on B.
    auto t2 = pTableRupture(2, {L"b\t3", L"a\t2", L"b\t1", L"a\t9"});
    t2->pclAjouteRupture(0);
    t2->OnTrieColTableFromUser(1, 1);
    EXPECT_EQ(tabLignes(*t2), (VS{L"b\t1", L"b\t3", L"a\t2", L"a\t9"}));
    // A sort asked on A descending turns the groups.
    t->OnTrieColTableFromUser(0, 0);
    EXPECT_EQ(sCellule(*t, 0, 0), L"b");
    // A collapsed group stays collapsed through a sort, its flags rebuilt.
    t->vEnroule(0);
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x400, 0x2400, 0, 0}));
    t->OnTrieColTableFromUser(1, 1);
    EXPECT_EQ(tabLignes(*t)[0].substr(0, 1), L"b");
    EXPECT_EQ(tabFlags(*t), (VU{0x1400, 0x400, 0x2400, 0, 0}));
    EXPECT_EQ(t->nGetIndiceMinRuptureRepliee(0), 0);
}

TEST(ChampTableRupture, SansRuptureRienNeSeFait) {
    auto t = pTableRupture(1, {L"a", L"b"});
    EXPECT_FALSE(t->vbAvecRupture());
    EXPECT_FALSE(t->bRuptureDeclanchee(0, 0, true));
    EXPECT_EQ(t->vnToggleEnrouleDeroule(0, 0), 0);
    EXPECT_EQ(t->_nRestaureEtatDepuisTexte(L"0;1;a;"), 0);
    t->vEnrouleTout();
    EXPECT_EQ(tabFlags(*t), (VU(2, 0)));
    // Rotated: no breaks are reported and none act.
    t->pclAjouteRupture(0);
    t->SetModeRotation90(true);
    EXPECT_EQ(t->nGetNbRupture(), 0);
    EXPECT_FALSE(t->bRuptureDeclanchee(0, 0, true));
    t->vEnroule(0);
    EXPECT_EQ(tabFlags(*t), (VU(2, 0)));
    t->SetModeRotation90(false);
}
