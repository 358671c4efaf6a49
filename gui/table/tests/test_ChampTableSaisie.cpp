// Cell editing of a table in an open window: the event codes of entering
// and leaving cells and rows (15, 16, 19, 20) answered by the host's
// machine in the forms event code answers with, what each refusal leaves
// (the focus column and edit mode), the order of the codes in a call log,
// a row left unchanged not written back, and a window closed by event code.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "host/services/HostVM.h"

namespace test_champ_table_saisie {

// A table that counts the rows it is asked to write back.
class CTableSaisieEssai : public kvtableessai::CTableEssai {
public:
    bool _vbEcritLigneSaisie(int64_t nLigne) override {
        if (m_bEcritureRefusee) return false;
        m_tabEcrites.push_back(nLigne);
        return CChampTable::_vbEcritLigneSaisie(nLigne);
    }
    std::vector<int64_t> m_tabEcrites;
    bool m_bEcritureRefusee = false;
};

// How an event code answers: nothing, a boolean, a 4-byte or 8-byte
// integer, a text; optionally with a request to resume input in column 0.
struct STReponse {
    enum EForme { AUCUNE, BOOLEEN, ENTIER4, ENTIER8, TEXTE } eForme = AUCUNE;
    int64_t nValeur = 0;
    bool bReprise = false;
};
STReponse Aucune() { return {}; }
STReponse Booleen(bool b) { return {STReponse::BOOLEEN, b ? 1 : 0}; }
STReponse Entier4(int32_t n) { return {STReponse::ENTIER4, n}; }
STReponse Entier8(int64_t n) { return {STReponse::ENTIER8, n}; }
STReponse Texte() { return {STReponse::TEXTE, 0}; }
STReponse AvecReprise(STReponse st) {
    st.bReprise = true;
    return st;
}

class TableSaisie : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    void TearDown() override {
        s_Env().SetRepriseSaisie(STSauvePRS{});
        CFenetreOuverteEssai::TearDown();
    }
    static IEnvironnementObjet& s_Env() { return CObjetAPCodeOBJ::s_Environnement(); }

    // A table of three edit columns and three rows in the window, its
    // configured action mode given, rows and columns with their codes noted
    // in the call log ("T:19", "C1:16" ...).
    CTableSaisieEssai* pclTable(int eAction) {
        auto* p = new CTableSaisieEssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"TABLE_Saisie");
        p->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 200);
        p->SetQWID(0x7A00);
        for (int i = 0; i < 3; ++i) {
            const std::wstring sNom = L"C" + std::to_wstring(i);
            CColonneDeTable* pcl = p->ColonneAjoute(sNom.c_str(), 2);
            EXPECT_NE(pcl, nullptr);
            pcl->SetQWID(0x7A10 + static_cast<uint64_t>(i));
        }
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : {L"a\tb\tc", L"d\te\tf", L"g\th\ti"}) p->xnTableAjoute_55(psz, 0x80);
        p->__SetActionPossible(eAction);
        Note(p->qwGetID(), "T", 19);
        Note(p->qwGetID(), "T", 20);
        for (int i = 0; i < 3; ++i) {
            const std::string sNom = "C" + std::to_string(i);
            Note(p->pclGetColonneByCreateOrder(i)->qwGetID(), sNom, 15);
            Note(p->pclGetColonneByCreateOrder(i)->qwGetID(), sNom, 16);
        }
        m_pclTable = p;
        return p;
    }
    // The code of (object, event) notes itself and answers as m_reponses
    // says for "<name>:<event>" (nothing by default), or runs the action
    // m_actions gives.
    void Note(uint64_t nId, const std::string& sNom, int nEve) {
        const std::string sCle = sNom + ":" + std::to_string(nEve);
        m_vm.EnregistreCodeIdentite(nId, nEve, [this, sCle](kvhost::CHostExecutionCode& ctx) {
            m_vJournal.push_back(sCle);
            auto itAction = m_actions.find(sCle);
            if (itAction != m_actions.end()) itAction->second();
            auto it = m_reponses.find(sCle);
            if (it == m_reponses.end()) return 1;
            const STReponse& st = it->second;
            switch (st.eForme) {
                case STReponse::BOOLEEN: ctx.RepondBooleen(st.nValeur != 0); break;
                case STReponse::ENTIER4: ctx.RepondEntier4(static_cast<int32_t>(st.nValeur)); break;
                case STReponse::ENTIER8: ctx.RepondEntier8(st.nValeur); break;
                case STReponse::TEXTE: ctx.Repond(kvvaleursessai::Texte(L"0")); break;
                case STReponse::AUCUNE: break;
            }
            if (st.bReprise && m_pclTable)
                s_Env().SetRepriseSaisie(STSauvePRS{m_pclTable->pclGetColonneByCreateOrder(0), 1});
            return 1;
        });
    }
    // Row 0 current and in edit on column 0 (the log emptied afterwards).
    void EnSaisieSurC0(CTableSaisieEssai* p) {
        p->ListeSelectNL(0);
        p->DonneFocusElement(0, 0);
        ASSERT_TRUE(p->bPassageEnSaisieByUserCol(0, 1));
        ASSERT_TRUE(p->vbEnSaisie());
        ASSERT_EQ(p->nGetNumColFocus(), 0);
        m_vJournal.clear();
    }
    // The window closed for good, as a closing code does.
    void FermeFenetre() {
        auto* pcl = m_pclFen;
        m_pclFen = nullptr;
        m_pclTable = nullptr;
        pcl->_TermVMFenetre();
        delete pcl->pGetFenetre();
        pcl->nRelease();
    }

    CTableSaisieEssai* m_pclTable = nullptr;
    std::vector<std::string> m_vJournal;
    std::map<std::string, STReponse> m_reponses;
    std::map<std::string, std::function<void()>> m_actions;
};

using VJournalSaisie = std::vector<std::string>;

}  // namespace test_champ_table_saisie

using namespace test_champ_table_saisie;

// Starting input by the user runs the row entry code, then the column
// entry code, and leaves the table in edit on the column.
TEST_F(TableSaisie, PassageEnSaisieParUtilisateur) {
    CTableSaisieEssai* p = pclTable(3);
    p->ListeSelectNL(1);
    p->DonneFocusElement(1, 0);
    EXPECT_TRUE(p->vbSaisieAutorisee(1));
    EXPECT_TRUE(p->bPassageEnSaisieByUserCol(1, 1));
    EXPECT_EQ(m_vJournal, (VJournalSaisie{"T:19", "C1:15"}));
    EXPECT_TRUE(p->vbEnSaisie());
    EXPECT_EQ(p->nGetNumColFocus(), 1);
    // Again in edit: only the controls are updated.
    m_vJournal.clear();
    EXPECT_TRUE(p->bPassageEnSaisieByUserCol(2, 1));
    EXPECT_TRUE(m_vJournal.empty());
    p->SortieDeSaisie(true);
    EXPECT_FALSE(p->vbEnSaisie());
    EXPECT_EQ(p->nGetNumColFocus(), -1);
    // A read-only table takes no input.
    p->__SetActionPossible(1);
    EXPECT_FALSE(p->vbSaisieAutorisee(1));
    EXPECT_FALSE(p->bPassageEnSaisieByUserCol(0, 1));
}

// The editing steps as one table: the configured action mode, the step,
// the answers of the codes, then the step's answer, the edit flag and the
// focus column it leaves, and the codes run in order.
TEST_F(TableSaisie, EtapesDeSaisie) {
    enum EEtape { MEME_CELLULE, COLONNE_SUIVANTE, LIGNE_SUIVANTE, APRES_DERNIERE_LIGNE };
    struct Cas {
        const char* pszNom;
        int eAction;
        EEtape eEtape;
        std::map<std::string, STReponse> reponses;
        bool bResultat;
        bool bEnSaisie;
        int nColFocus;
        VJournalSaisie vJournal;
    } cas[] = {
        {"same cell: nothing to do", 5, MEME_CELLULE, {}, false, true, 0, {}},
        // The column exit: a boolean false lets the focus go, the 4-byte
        // integer 0 keeps it, an 8-byte integer keeps it whatever its value.
        {"exit answers nothing", 5, COLONNE_SUIVANTE, {}, true, true, 0, {"C0:16"}},
        {"exit answers boolean false", 5, COLONNE_SUIVANTE, {{"C0:16", Booleen(false)}}, true, true, 0, {"C0:16"}},
        {"exit answers 4-byte 0", 5, COLONNE_SUIVANTE, {{"C0:16", Entier4(0)}}, false, true, 0, {"C0:16"}},
        {"exit answers 4-byte 1", 5, COLONNE_SUIVANTE, {{"C0:16", Entier4(1)}}, true, true, 0, {"C0:16"}},
        {"exit answers 8-byte 1", 5, COLONNE_SUIVANTE, {{"C0:16", Entier8(1)}}, false, true, 0, {"C0:16"}},
        {"exit answers 8-byte 0", 5, COLONNE_SUIVANTE, {{"C0:16", Entier8(0)}}, false, true, 0, {"C0:16"}},
        {"exit answers a text", 5, COLONNE_SUIVANTE, {{"C0:16", Texte()}}, true, true, 0, {"C0:16"}},
        {"exit asks to resume input", 5, COLONNE_SUIVANTE, {{"C0:16", AvecReprise(Aucune())}}, false, true, 0,
         {"C0:16"}},
        // Moving to the next row: column exit, row exit, row entry, column
        // entry, in that order.
        {"next row accepted", 3, LIGNE_SUIVANTE, {}, true, true, 0, {"C0:16", "T:20", "T:19", "C0:15"}},
        {"row exit refused by a resume request", 3, LIGNE_SUIVANTE, {{"T:20", AvecReprise(Aucune())}}, false, true,
         0, {"C0:16", "T:20"}},
        // A refused row entry: mode 5 keeps edit and enters the requested
        // cell again; modes 3 and 4 end edit mode.
        {"row entry refused, mode 5", 5, LIGNE_SUIVANTE, {{"T:19", AvecReprise(Booleen(false))}}, false, true, 0,
         {"C0:16", "T:20", "T:19", "C0:15"}},
        {"row entry refused, mode 3", 3, LIGNE_SUIVANTE, {{"T:19", Booleen(false)}}, true, false, -1,
         {"C0:16", "T:20", "T:19", "C0:15"}},
        {"row entry refused, mode 4", 4, LIGNE_SUIVANTE, {{"T:19", Entier4(0)}}, true, false, -1,
         {"C0:16", "T:20", "T:19", "C0:15"}},
        {"row entry answers 8-byte 0", 3, LIGNE_SUIVANTE, {{"T:19", Entier8(0)}}, true, true, 0,
         {"C0:16", "T:20", "T:19", "C0:15"}},
        // The row count: refused once the current row was left.
        {"past the last row", 3, APRES_DERNIERE_LIGNE, {}, false, true, 0, {"C0:16", "T:20"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        m_reponses.clear();
        CTableSaisieEssai* p = pclTable(c.eAction);
        EnSaisieSurC0(p);
        m_reponses = c.reponses;
        bool b = false;
        switch (c.eEtape) {
            case MEME_CELLULE: b = p->bSaisiePerteDeFocus(0, 0, 0, 0, true); break;
            case COLONNE_SUIVANTE: b = p->bSaisiePerteDeFocus(0, 0, 0, 1, true); break;
            case LIGNE_SUIVANTE: b = p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 1, 0); break;
            case APRES_DERNIERE_LIGNE:
                b = p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, p->llListeOccurrence(), 0);
                break;
        }
        EXPECT_EQ(b, c.bResultat);
        EXPECT_EQ(p->vbEnSaisie(), c.bEnSaisie);
        EXPECT_EQ(p->nGetNumColFocus(), c.nColFocus);
        EXPECT_EQ(m_vJournal, c.vJournal);
        EXPECT_EQ(p->nGetLigneDestination(), -1);
        s_Env().SetRepriseSaisie(STSauvePRS{});
        FermeFenetre();
        OuvreFenetre(400, 300);
        m_vJournal.clear();
    }
}

// A row left unchanged is not written back; a row whose column reports a
// modification is, once.
TEST_F(TableSaisie, LigneInchangeeNonEcrite) {
    CTableSaisieEssai* p = pclTable(3);
    EnSaisieSurC0(p);
    ASSERT_TRUE(p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 1, 0));
    EXPECT_TRUE(p->m_tabEcrites.empty());
    CChamp* pclChamp = p->pclGetColonneByCreateOrder(0)->pclGetChamp();
    if (!pclChamp->bVivant()) GTEST_SKIP() << "the column control has no widget";
    pclChamp->SetModifie(1);
    ASSERT_TRUE(p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 2, 0));
    EXPECT_EQ(p->m_tabEcrites, (std::vector<int64_t>{1}));
    // The mark went with the row: leaving the next one writes nothing.
    ASSERT_TRUE(p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 0, 0));
    EXPECT_EQ(p->m_tabEcrites, (std::vector<int64_t>{1}));
}

// Code that closes the window: the step answers false and touches nothing
// of the table afterwards (the sanitizer sees every access).
TEST_F(TableSaisie, FenetreFermeeParLeCode) {
    for (const char* pszCode : {"T:19", "C0:15"}) {
        SCOPED_TRACE(pszCode);
        if (!m_pclFen) OuvreFenetre(400, 300);
        CTableSaisieEssai* p = pclTable(5);
        m_actions = {{pszCode, [this] { FermeFenetre(); }}};
        p->ListeSelectNL(0);
        p->DonneFocusElement(0, 0);
        EXPECT_FALSE(p->bPassageEnSaisieByUserCol(0, 1));
        EXPECT_EQ(m_pclFen, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_actions.clear();
    }
    // Leaving a row: the row exit code closes the window.
    OuvreFenetre(400, 300);
    CTableSaisieEssai* p = pclTable(3);
    EnSaisieSurC0(p);
    m_actions = {{"T:20", [this] { FermeFenetre(); }}};
    EXPECT_FALSE(p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 1, 0));
    EXPECT_EQ(m_vJournal, (VJournalSaisie{"C0:16", "T:20"}));
    QCoreApplication::processEvents();
}

// A row whose write failed keeps its modification: the focus stays on it
// and leaving it again writes it.
TEST_F(TableSaisie, EcritureRefuseeGardeLaModification) {
    CTableSaisieEssai* p = pclTable(3);
    EnSaisieSurC0(p);
    CChamp* pclChamp = p->pclGetColonneByCreateOrder(0)->pclGetChamp();
    if (!pclChamp->bVivant()) GTEST_SKIP() << "the column control has no widget";
    pclChamp->SetModifie(1);
    p->m_bEcritureRefusee = true;
    EXPECT_FALSE(p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 1, 0));
    EXPECT_EQ(p->nGetLigneFocus(), 0);
    p->m_bEcritureRefusee = false;
    ASSERT_TRUE(p->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 1, 0));
    EXPECT_EQ(p->m_tabEcrites, (std::vector<int64_t>{0}));
}

// Every path that runs event code, with the code closing the window: the
// step ends (a refusal, or a key still consumed) and nothing of the table
// is touched afterwards (the sanitizer sees every access). Column exit and
// modification, row exit and display, the keyboard moves and the mouse's
// cell selection.
TEST_F(TableSaisie, FenetreFermeeParChaqueCode) {
    struct Cas {
        const char* pszCode;
        bool bAttendu;
        std::function<bool(CTableSaisieEssai*)> fn;
    } cas[] = {
        {"C0:16", false, [](CTableSaisieEssai* p) { return p->bSaisiePerteDeFocus(0, 0, 0, 1, true); }},
        {"C0:16", true, [](CTableSaisieEssai* p) { return p->SaisieVaDroite(0); }},
        {"T:20", true, [](CTableSaisieEssai* p) { return p->SaisieVaLigneSuiv(); }},
        {"T:19", true, [](CTableSaisieEssai* p) { return p->SaisieVaLigneSuiv(); }},
        {"C1:15", true, [](CTableSaisieEssai* p) { return p->SaisieVaDroite(0); }},
        {"T:20", true, [](CTableSaisieEssai* p) { return p->__ValideSaisieEtSort(nullptr, 1); }},
        {"C0:17",
         false,
         [](CTableSaisieEssai* p) {
             p->onModifSaisieByUser(p->pclGetColonneByCreateOrder(0)->pclGetChamp());
             return false;
         }},
        {"T:21", false, [](CTableSaisieEssai* p) { return p->_vbExecutePCodeAffichage(int64_t{1}, 0u); }},
        {"T:33", false, [](CTableSaisieEssai* p) { return p->bCelluleSelectFromUser(1, 1); }},
        {"T:19", false, [](CTableSaisieEssai* p) { return p->bCelluleSelectFromUser(1, 1); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCode);
        if (!m_pclFen) OuvreFenetre(400, 300);
        CTableSaisieEssai* p = pclTable(3);
        Note(p->pclGetColonneByCreateOrder(0)->qwGetID(), "C0", 17);
        Note(p->qwGetID(), "T", 21);
        Note(p->qwGetID(), "T", 33);
        EnSaisieSurC0(p);
        m_actions = {{c.pszCode, [this] { FermeFenetre(); }}};
        EXPECT_EQ(c.fn(p), c.bAttendu);
        EXPECT_EQ(m_pclFen, nullptr) << "the code did not run";
        m_actions.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The answer rules alone: entry codes decide by a boolean or a 4-byte
// integer; the column exit by a 4-byte integer, other integer widths
// refusing; the row exit has no answer.
TEST(ChampTableSaisieReponses, Regles) {
    auto a8 = [](int64_t n) {
        CAny a;
        a.__SetType(ANYTYPE_KLI8);
        a.SetValue(&n);
        return a;
    };
    auto a2 = [](int16_t n) {
        CAny a;
        a.__SetType(ANYTYPE_KLI2);
        a.SetValue(&n);
        return a;
    };
    auto aU4 = [](uint32_t n) {
        CAny a;
        a.__SetType(ANYTYPE_KLUI4);
        a.SetValue(&n);
        return a;
    };
    using kvvaleursessai::Booleen;
    using kvvaleursessai::Entier;
    struct Cas {
        CAny a;
        bool bEntree, bSortieColonne;
    } cas[] = {
        {CAny(), true, true},           {Booleen(false), false, true}, {Booleen(true), true, true},
        {Entier(0), false, false},      {Entier(7), true, true},       {aU4(0), false, false},
        {a8(0), true, false},           {a8(3), true, false},          {a2(0), true, false},
        {kvvaleursessai::Texte(L"0"), true, true},
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CChampTable::s_bReponseAccepte(cas[i].a, 0), cas[i].bEntree);
        EXPECT_EQ(CChampTable::s_bReponseAccepte(cas[i].a, 1), cas[i].bSortieColonne);
        EXPECT_TRUE(CChampTable::s_bReponseAccepte(cas[i].a, 2));
    }
}
