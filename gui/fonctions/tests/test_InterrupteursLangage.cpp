// The language's functions on the options of check boxes and radio buttons,
// called on the module object over check boxes and radio buttons of an open
// test window: where an insertion lands, what adding answers, the deletion's
// checks (a number out of range, the only option kept), and the error of
// each family on a control of another kind.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/controles/Selecteur.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/lang/AppelKLL.h"

namespace test_interrupteurs_langage {

using namespace kvchampessai;

class InterrupteursLangage : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(300, 200).SetName(L"FEN_Options");
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        CFenetreOuverteEssai::TearDown();
    }
    // A check box (or radio buttons) of the window with these option
    // captions, its widget made; the window holds it.
    template <class T = CInterrupteur>
    T* Cree(const wchar_t* pszNom, std::initializer_list<const wchar_t*> libelles) {
        void* pv = nullptr;
        EXPECT_EQ(T::hResCreateInstance(&pv), 0);
        auto* pcl = dynamic_cast<T*>(static_cast<CObjet*>(pv));
        pcl->SetName(pszNom);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        for (const wchar_t* psz : libelles) pcl->AjouteOptionEtendue(psz);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    // A test control of that type id, its widget made.
    CChampEssai* CreeAutre(const wchar_t* pszNom, int nId) {
        auto* pcl = new CChampEssai(nId);
        pcl->SetName(pszNom);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    // The control as the stubs hand it in.
    static CFenCommunQT* Arg(CChamp* pcl) { return dynamic_cast<CFenCommunQT*>(static_cast<CFenCommun*>(pcl)); }
    // The captions of the options in order, each checked against its index.
    static std::vector<std::wstring> Libelles(const CInterrupteur* pcl) {
        std::vector<std::wstring> v;
        for (int i = 0; i < pcl->nGetNbOption(); ++i) {
            EXPECT_EQ(pcl->pclGetOption(i)->nGetIndice(), i);
            v.emplace_back(pcl->pszGetLibelleOption(i));
        }
        return v;
    }
    // The user code the call left on the module object (0: none) and its
    // message, reset.
    unsigned nErreur(std::wstring* psMessage = nullptr) {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        if (psMessage) *psMessage = pcl && pcl->pszGetUserMessage() ? pcl->pszGetUserMessage() : L"";
        m_clModule.RAZError();
        return n;
    }

    CComposanteOBJ m_clModule;
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, 77, nullptr};
    STKLAppel* m_pstAvant = nullptr;
};

// The position is lowered by one and kept within the options: 0 and below
// insert first, a position past the end appends; the answer is where the
// option went, from 1. The option takes its sub-caption and image, the
// others are renumbered; both families insert into both kinds of control.
TEST_F(InterrupteursLangage, InsertKeepsThePositionWithinTheOptions) {
    struct SCas {
        int nPosition;
        bool bSelecteur;
        int nAttendu;
        std::vector<std::wstring> libelles;
    } cas[] = {
        {0, false, 1, {L"N", L"a", L"b", L"c"}},
        {99, false, 4, {L"a", L"b", L"c", L"N"}},
        {2, false, 2, {L"a", L"N", L"b", L"c"}},
        {4, true, 4, {L"a", L"b", L"c", L"N"}},   // just past the last one
        {-7, true, 1, {L"N", L"a", L"b", L"c"}},
        {INT_MIN, false, 1, {L"N", L"a", L"b", L"c"}},
        {INT_MAX, true, 4, {L"a", L"b", L"c", L"N"}},
    };
    int n = 0;
    for (const SCas& k : cas) {
        SCOPED_TRACE(k.nPosition);
        CInterrupteur* pcl = Cree((L"INT_" + std::to_wstring(++n)).c_str(), {L"a", L"b", L"c"});
        const int nRendu = k.bSelecteur ? m_clModule.SelecteurInsere(Arg(pcl), k.nPosition, L"N", L"sous", L"img.png")
                                        : m_clModule.InterrupteurInsere(Arg(pcl), k.nPosition, L"N", L"sous", L"img.png");
        EXPECT_EQ(nRendu, k.nAttendu);
        EXPECT_EQ(nErreur(), 0u);
        EXPECT_EQ(Libelles(pcl), k.libelles);
        const COption* pclNouvelle = pcl->pclGetOption(k.nAttendu - 1);
        EXPECT_EQ(std::wstring(pclNouvelle->sGetSousLibelle().pszGet()), L"sous");
        EXPECT_EQ(std::wstring(pclNouvelle->sGetImage().pszGet()), L"img.png");
        EXPECT_EQ(m_clModule.InterrupteurOccurrence(Arg(pcl)), 4);
    }
    // Radio buttons: an insertion before the selected option leaves it selected.
    CSelecteur* pclRadio = Cree<CSelecteur>(L"SEL_I", {L"a", L"b"});
    pclRadio->SelectionneOption(1, 0);
    EXPECT_EQ(m_clModule.SelecteurInsere(Arg(pclRadio), 1, L"N", nullptr, nullptr), 1);
    EXPECT_EQ(pclRadio->nGetOptionSelectionnee(), 2);
    EXPECT_EQ(Libelles(pclRadio), (std::vector<std::wstring>{L"N", L"a", L"b"}));
}

// Adding answers the new count, which is the new option's number; texts
// left out are empty. Both families add to both kinds and count alike.
TEST_F(InterrupteursLangage, AddAnswersTheNewCount) {
    CInterrupteur* pclCase = Cree(L"INT_A", {L"a"});
    CSelecteur* pclRadio = Cree<CSelecteur>(L"SEL_A", {L"a", L"b"});
    EXPECT_EQ(m_clModule.InterrupteurAjoute(Arg(pclCase), L"b", nullptr, nullptr), 2);
    EXPECT_EQ(m_clModule.SelecteurAjoute(Arg(pclCase), L"c", L"sous", CXYString<wchar_t>(L"c.png")), 3);
    EXPECT_EQ(m_clModule.InterrupteurAjoute(Arg(pclRadio), L"", L"", nullptr), 3);
    EXPECT_EQ(m_clModule.SelecteurAjoute(Arg(pclRadio), L"d", L"", CXYString<wchar_t>()), 4);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Libelles(pclCase), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(std::wstring(pclCase->pclGetOption(1)->sGetSousLibelle().pszGet()), L"");
    EXPECT_EQ(std::wstring(pclCase->pclGetOption(2)->sGetSousLibelle().pszGet()), L"sous");
    EXPECT_EQ(std::wstring(pclCase->pclGetOption(2)->sGetImage().pszGet()), L"c.png");
    EXPECT_EQ(Libelles(pclRadio), (std::vector<std::wstring>{L"a", L"b", L"", L"d"}));
    EXPECT_EQ(m_clModule.InterrupteurOccurrence(Arg(pclCase)), 3);
    EXPECT_EQ(m_clModule.SelecteurOccurrence(Arg(pclCase)), 3);
    EXPECT_EQ(m_clModule.SelecteurOccurrence(Arg(pclRadio)), 4);
    EXPECT_EQ(nErreur(), 0u);
}

// Deleting: a number outside 1..count reports 10015 with the number, the
// control and the count, and deletes nothing; the only option is kept with
// 10646; otherwise the option goes and the others are renumbered. Deleting
// the selected radio button moves the choice to the first option left.
TEST_F(InterrupteursLangage, DeleteChecksTheNumberAndKeepsTheLastOption) {
    CInterrupteur* pcl = Cree(L"INT_S", {L"a", L"b", L"c"});
    std::wstring sMessage;
    for (int nPosition : {0, 4, -1, INT_MIN}) {
        SCOPED_TRACE(nPosition);
        m_clModule.InterrupteurSupprime(Arg(pcl), nPosition);
        EXPECT_EQ(nErreur(&sMessage), 10015u);
        EXPECT_NE(sMessage.find(std::to_wstring(nPosition)), std::wstring::npos) << sMessage;
        EXPECT_NE(sMessage.find(L"INT_S"), std::wstring::npos) << sMessage;
        EXPECT_NE(sMessage.find(L"(3)"), std::wstring::npos) << sMessage;
        EXPECT_EQ(pcl->nGetNbOption(), 3);
    }
    m_clModule.InterrupteurSupprime(Arg(pcl), 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Libelles(pcl), (std::vector<std::wstring>{L"a", L"c"}));
    m_clModule.SelecteurSupprime(Arg(pcl), 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Libelles(pcl), (std::vector<std::wstring>{L"a"}));
    // The only option stays, through either family.
    m_clModule.InterrupteurSupprime(Arg(pcl), 1);
    EXPECT_EQ(nErreur(&sMessage), 10646u);
    EXPECT_NE(sMessage.find(L"1"), std::wstring::npos) << sMessage;
    m_clModule.SelecteurSupprime(Arg(pcl), 1);
    EXPECT_EQ(nErreur(), 10646u);
    EXPECT_EQ(Libelles(pcl), (std::vector<std::wstring>{L"a"}));

    CSelecteur* pclRadio = Cree<CSelecteur>(L"SEL_S", {L"a", L"b", L"c"});
    pclRadio->SelectionneOption(1, 0);
    m_clModule.SelecteurSupprime(Arg(pclRadio), 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Libelles(pclRadio), (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_EQ(pclRadio->nGetOptionSelectionnee(), 0);
    EXPECT_EQ(m_clModule.SelecteurOccurrence(Arg(pclRadio)), 2);
}

// On a control that is neither a check box nor radio buttons (an edit
// control, a control that only claims the check box's type id, none at
// all) every function raises its family's error with the name and type
// name: 10644 for the check box functions, 10645 for the radio button ones;
// the others answer -1 and nothing changes.
TEST_F(InterrupteursLangage, OtherControlsRaiseTheFamilysError) {
    CChampEssai* pclSaisie = CreeAutre(L"SAI_Nom", 2);
    CChampEssai* pclFaux = CreeAutre(L"FAUX", 5);
    for (CFenCommunQT* pclArg : {Arg(pclSaisie), Arg(pclFaux), static_cast<CFenCommunQT*>(nullptr)}) {
        SCOPED_TRACE(pclArg ? "control" : "null");
        std::wstring sMessage;
        EXPECT_EQ(m_clModule.InterrupteurAjoute(pclArg, L"x", nullptr, nullptr), -1);
        EXPECT_EQ(nErreur(&sMessage), 10644u);
        if (pclArg == Arg(pclSaisie)) EXPECT_NE(sMessage.find(L"SAI_Nom"), std::wstring::npos) << sMessage;
        EXPECT_EQ(m_clModule.SelecteurAjoute(pclArg, L"x", L"", CXYString<wchar_t>()), -1);
        EXPECT_EQ(nErreur(), 10645u);
        EXPECT_EQ(m_clModule.InterrupteurInsere(pclArg, 1, L"x", nullptr, nullptr), -1);
        EXPECT_EQ(nErreur(), 10644u);
        EXPECT_EQ(m_clModule.SelecteurInsere(pclArg, 1, L"x", nullptr, nullptr), -1);
        EXPECT_EQ(nErreur(), 10645u);
        EXPECT_EQ(m_clModule.InterrupteurOccurrence(pclArg), -1);
        EXPECT_EQ(nErreur(), 10644u);
        EXPECT_EQ(m_clModule.SelecteurOccurrence(pclArg), -1);
        EXPECT_EQ(nErreur(), 10645u);
        m_clModule.InterrupteurSupprime(pclArg, 1);
        EXPECT_EQ(nErreur(), 10644u);
        m_clModule.SelecteurSupprime(pclArg, 1);
        EXPECT_EQ(nErreur(), 10645u);
    }
}

}  // namespace test_interrupteurs_langage
