// The names of a control (full name through super controls, an unnamed
// control taking its parent's), the lookup by standard name, and the
// automatic features switched off through the parent control; the texts
// handed to translation, a change of language and the help message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "gui/application/FaaApplication.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/valeurs/tests/ValeursEssai.h"

using namespace kvchampessai;
using namespace kvvaleursessai;

namespace {

class NomsChamp : public ::testing::Test {
protected:
    void SetUp() override { m_fen.SetName(L"FEN"); }
    template <class T>
    T* pclAjoute(CConteneurChamp& c, T* pcl, const wchar_t* pszNom) {
        pcl->bSansWidget = true;
        pcl->SetName(pszNom);
        c.vAddChampEx(pcl, 4);  // as the record reader adds: in the table of the whole tree
        pcl->nRelease();
        return pcl;
    }
    std::wstring sNomComplet(CChamp& cl) {
        CTString s;
        cl.GetNomComplet(s);
        return s.pszGet();
    }
    CFenPrincipaleEssai m_fen;
};

TEST_F(NomsChamp, NomCompletDansUnSuperChamp) {
    auto* pclSC = pclAjoute(m_fen, new CChampConteneurEssai(40), L"SC");
    auto* pcl = pclAjoute(pclSC->rclConteneur(), new CChampEssai(2), L"SAISIE");
    auto* pclDirect = pclAjoute(m_fen, new CChampEssai(2), L"DIRECT");
    EXPECT_EQ(sNomComplet(*pclDirect), L"FEN.DIRECT");
    EXPECT_EQ(sNomComplet(*pclSC), L"FEN.SC");
    EXPECT_EQ(sNomComplet(*pcl), L"FEN.SC.SAISIE");
    EXPECT_EQ(pcl->pclGetChampSuperChampOwner(), pclSC);
    EXPECT_EQ(pclDirect->pclGetChampSuperChampOwner(), nullptr);
    CTString s;
    pcl->vGetNomPourTelemetrie(s);
    const std::wstring sTlm = s.pszGet();
    EXPECT_TRUE(sTlm.ends_with(L"SC.SAISIE")) << sTlm;
    // The key of its persistent values goes through the super control.
    CTString sCle;
    pcl->_GetNomCleConfiguration(sCle);
    EXPECT_EQ(std::wstring(sCle.pszGet()), L"FEN\\SC\\SAISIE");
    // Any other container control (not a super control) gives the name of
    // the object with code.
    auto* pclAutre = pclAjoute(m_fen, new CChampConteneurEssai(39), L"CADRE");
    auto* pclFils = pclAjoute(pclAutre->rclConteneur(), new CChampEssai(2), L"FILS");
    EXPECT_EQ(sNomComplet(*pclFils), L"FEN.FILS");
}

TEST_F(NomsChamp, SansNomPrendLeNomDuParent) {
    // No table column class exists yet: the unnamed control of a column is
    // shown by a control without a name under its parent control.
    auto* pclParent = pclAjoute(m_fen, new CChampEssai(9), L"TABLE");
    auto* pcl = pclAjoute(m_fen, new CChampEssai(2), L"");
    pcl->vSetChampParent(pclParent);
    EXPECT_EQ(sNomComplet(*pcl), L"FEN.TABLE");
    CTString sTlm, sTlmParent;
    pcl->vGetNomPourTelemetrie(sTlm);
    pclParent->vGetNomPourTelemetrie(sTlmParent);
    EXPECT_EQ(std::wstring(sTlm.pszGet()), std::wstring(sTlmParent.pszGet()));
}

TEST_F(NomsChamp, RechercheParNomStandard) {
    auto* pclA = pclAjoute(m_fen, new CChampEssai(2), L"ALPHA");
    auto* pclB = pclAjoute(m_fen, new CChampEssai(2), L"BETA");
    CNomStandardPile clA(L"ALPHA"), clB(L"BETA"), clVide(L"");
    struct Cas {
        const CNomStandard* pclNom;
        int nMode;
        CObjetAPCodeOBJ* pclAttendu;
    } cas[] = {
        {&clA, 4, nullptr},  // mode 4: never, even its own name
        {&clA, 0, nullptr},  {&clA, 1, pclA}, {&clA, 2, pclA}, {&clA, 3, pclA},
        {&clB, 1, nullptr},  // another control's name: only mode 2 looks further
        {&clB, 2, pclB},     {&clVide, 2, nullptr},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(pclA->vpclGetObjetAPCodeObjParNomStandard(*c.pclNom, c.nMode), c.pclAttendu)
            << std::wstring(c.pclNom->pszGetNomStandard()) << ' ' << c.nMode;
}

TEST_F(NomsChamp, FaaCoupeeSurLeParent) {
    constexpr int FAA_SAUVER_LA_VALEUR = 31926;
    auto* pclParent = pclAjoute(m_fen, new CChampEssai(40), L"PARENT");
    auto* pcl = pclAjoute(m_fen, new CChampEssai(2), L"SAISIE");
    pcl->vSetChampParent(pclParent);
    ASSERT_TRUE(pcl->vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    pclParent->vSetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR, 0);
    EXPECT_FALSE(pcl->vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    EXPECT_FALSE(pcl->_bFaaSauveSaisiePossible());
    EXPECT_TRUE(pcl->_dwGetDesactiFAAEffectif().bBitMis(FAA_snGetMaqueFAAFromID(FAA_SAUVER_LA_VALEUR)));
    // The control's own bits are untouched; switching it on again clears it.
    EXPECT_FALSE(pcl->clGetFaaDesactive().bBitMis(FAA_snGetMaqueFAAFromID(FAA_SAUVER_LA_VALEUR)));
    pclParent->vSetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR, 1);
    EXPECT_TRUE(pcl->vbGetFaaActifFromIdPop(FAA_SAUVER_LA_VALEUR));
    EXPECT_FALSE(pcl->_dwGetDesactiFAAEffectif().bBitMis(FAA_snGetMaqueFAAFromID(FAA_SAUVER_LA_VALEUR)));
}

// ---------------------------------------------------------------------------
// Translation, language change, help message

// Records what it is shown: "A<id>=<text>" for an attribute, the property
// number otherwise; with pszNouveau it writes the attribute.
class CVisiteurEssai final : public CVisiteurTrad {
public:
    bool bNation = false;
    const wchar_t* pszNouveau = nullptr;
    std::vector<std::wstring> vs;
    void vVisite(CObjetAPCodeOBJ*, int nPropriete) override { vs.push_back(std::to_wstring(nPropriete)); }
    void vVisiteAtt(CObjetAPCodeOBJ*, ISetGetLibML* pi) override {
        vs.push_back(L"A" + std::to_wstring(pi->nGetIdentifant()) + L"=" + pi->pszGetChaine());
        if (pszNouveau) pi->SetChaine(pszNouveau);
    }
    bool vbPourNation() override { return bNation ? true : CVisiteurTrad::vbPourNation(); }
};

TEST_F(NomsChamp, VisiteDesTextesATraduire) {
    auto* pcl = pclAjoute(m_fen, new CChampEssai(2), L"SAISIE");
    pcl->SetLibelle(L"&Nom");
    struct Cas {
        bool bNation;
        std::vector<std::wstring> vsAttendus;
    } cas[] = {
        {false, {L"A20001=&Nom", L"4", L"124", L"3", L"153"}},
        {true, {L"A20001=&Nom", L"4", L"124", L"3", L"153", L"7", L"59", L"16"}},
    };
    for (const Cas& c : cas) {
        CVisiteurEssai cl;
        cl.bNation = c.bNation;
        pcl->vVisiteChaineATraduire(&cl);
        EXPECT_EQ(cl.vs, c.vsAttendus) << c.bNation;
    }
    // The accessor writes the caption back.
    CVisiteurEssai clEcrit;
    clEcrit.pszNouveau = L"&Name";
    pcl->vVisiteChaineATraduire(&clEcrit);
    EXPECT_EQ(std::wstring(pcl->pszGetLibelle()), L"&Name");
    pcl->vVisiteChaineATraduire(nullptr);  // no visitor: nothing
}

TEST(VisiteurTraduction, SlotsDansLOrdre) {
    // A visitor compiled elsewhere is called by position: 0 vVisite,
    // 1 vVisiteAtt, 2 vbPourNation (false in the common base).
    CVisiteurEssai cl;
    CChampEssai clChamp;
    clChamp.SetLibelle(L"T");
    IVisiteurTraduction* pi = &cl;
    kvabitest::AppelSlot<void>(pi, 0, static_cast<CObjetAPCodeOBJ*>(&clChamp), 153);
    EXPECT_EQ(cl.vs, std::vector<std::wstring>{L"153"});
    EXPECT_FALSE(kvabitest::AppelSlot<bool>(pi, 2));
    cl.bNation = true;
    EXPECT_TRUE(kvabitest::AppelSlot<bool>(pi, 2));
    // The object's own slot hands the caption to slot 1 first.
    cl.vs.clear();
    cl.bNation = false;
    clChamp.vVisiteChaineATraduire(pi);
    ASSERT_FALSE(cl.vs.empty());
    EXPECT_EQ(cl.vs.front(), L"A20001=T");
}

TEST(ChangeLangue, TexteModifieParLeProgrammeGarde) {
    CChampEssai clAvant, clApres, cl;
    clAvant.SetLibelle(L"Nom");
    clApres.SetLibelle(L"Name");
    cl.SetLibelle(L"Nom");
    struct Prop {
        int n;
        const wchar_t *pszAvant, *pszApres, *pszChamp, *pszAttendu;
    } props[] = {
        {3, L"Aide", L"Help", L"Aide", L"Help"},            // from the description: follows
        {7, L"Note", L"Remark", L"Mine", L"Mine"},          // changed by the program: kept
        {59, L"Titre", L"Title", L"Titre", L"Title"},
    };
    for (const Prop& p : props) {
        ASSERT_TRUE(clAvant.bSetPropriete(p.n, Texte(p.pszAvant), nullptr)) << p.n;
        ASSERT_TRUE(clApres.bSetPropriete(p.n, Texte(p.pszApres), nullptr)) << p.n;
        ASSERT_TRUE(cl.bSetPropriete(p.n, Texte(p.pszChamp), nullptr)) << p.n;
    }
    // Without both descriptions nothing changes.
    cl.vChangeLangueChamp(&clAvant, nullptr, static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    cl.vChangeLangueChamp(nullptr, &clApres, static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    EXPECT_EQ(std::wstring(cl.pszGetLibelle()), L"Nom");
    cl.vChangeLangueChamp(&clAvant, &clApres, static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    EXPECT_EQ(std::wstring(cl.pszGetLibelle()), L"Name");
    for (const Prop& p : props) {
        CAny a;
        ASSERT_TRUE(cl.bGetPropriete(p.n, &a, nullptr));
        EXPECT_EQ(sTexte(a), p.pszAttendu) << p.n;
    }
    // A caption the program changed stays.
    cl.SetLibelle(L"Mon nom");
    cl.vChangeLangueChamp(&clApres, &clAvant, static_cast<eLANGUE>(1), static_cast<eLANGUE>(0));
    EXPECT_EQ(std::wstring(cl.pszGetLibelle()), L"Mon nom");
}

// The main window that records what its message bar is asked to show.
class CFenMessageEssai : public CFenPrincipaleEssai {
public:
    std::vector<std::wstring> vs;
    void SetTexteBarreMessage(const wchar_t* psz, int nCase, int nFlags) override {
        vs.push_back(std::wstring(psz ? psz : L"(null)") + L"/" + std::to_wstring(nCase) + L"/" +
                     std::to_wstring(nFlags));
    }
};

TEST_F(NomsChamp, MessageAide) {
    CFenMessageEssai clFen;
    auto* pclParent = pclAjoute(clFen, new CChampEssai(9), L"TABLE");
    auto* pclSans = pclAjoute(clFen, new CChampEssai(2), L"SANS");
    auto* pclAvec = pclAjoute(clFen, new CChampEssai(2), L"AVEC");
    auto* pclSeul = pclAjoute(clFen, new CChampEssai(2), L"SEUL");
    pclSans->vSetChampParent(pclParent);
    pclAvec->vSetChampParent(pclParent);
    ASSERT_TRUE(pclParent->bSetPropriete(3, Texte(L"Aide table"), nullptr));
    ASSERT_TRUE(pclAvec->bSetPropriete(3, Texte(L"Aide propre"), nullptr));
    ASSERT_TRUE(pclSeul->bSetPropriete(3, Texte(L"Aide seul"), nullptr));
    struct Cas {
        CChamp* pcl;
        const wchar_t* pszAttendu;
    } cas[] = {
        {pclSans, L"Aide table/0/-1"},   // no message of its own: the parent's
        {pclAvec, L"Aide propre/0/-1"},  // its own before the parent's
        {pclSeul, L"Aide seul/0/-1"},
    };
    for (const Cas& c : cas) {
        clFen.vs.clear();
        c.pcl->_vAfficheMessageAide();
        EXPECT_EQ(clFen.vs, std::vector<std::wstring>{c.pszAttendu}) << c.pszAttendu;
    }
    // Without a window nothing is shown (and nothing breaks).
    CChampEssai clHors;
    ASSERT_TRUE(clHors.bSetPropriete(3, Texte(L"Hors"), nullptr));
    clFen.vs.clear();
    clHors._vAfficheMessageAide();
    EXPECT_TRUE(clFen.vs.empty());
}

}  // namespace
