// What the tests of the Qt side share: the Qt application and the module's
// widget table for each test, the painter stand-in through the host's
// library shop, a stand-in for the dispatcher widget that the event
// dispatchers will provide (a plain QWidget bound to its owner in the
// widget table, which tells the owner of its destruction before its memory
// goes, so that a lookup never answers a freed object), and a small window
// and control on CFenCommunQT with a recording controller and view.
#pragma once
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "host/services/HostServices.h"

namespace kvessai {

// The placeholder dispatcher widget.
class CWidgetProvisoire : public QWidget {
public:
    CWidgetProvisoire(CFenQT* pclProprietaire, QWidget* pParent) : QWidget(pParent), m_pclProprietaire(pclProprietaire) {
        CFenQT::SaveWindowInWidget(pclProprietaire, this);
    }
    ~CWidgetProvisoire() override {
        if (m_pclProprietaire && m_pclProprietaire->pGetWidget() == this) m_pclProprietaire->vNotifieDetruit();
        else CFenQT::SaveWindowInWidget(nullptr, this);
    }

private:
    CFenQT* m_pclProprietaire;
};

// A bare Qt side object.
class CFenQTEssai : public CFenQT {
public:
    int nNotifications = 0;
    void vNotifieDetruit() override {
        ++nNotifications;
        CFenQT::vNotifieDetruit();
    }
};

// A controller and a view that write what is asked of them into a journal.
class CControleurEssai : public CControleurBase_QT {
public:
    explicit CControleurEssai(std::vector<std::string>* pJournal) : m_pJournal(pJournal) {}
    void vPreInitialisation() override { m_pJournal->push_back("vPreInitialisation"); }
    void vTraiteInitialisation() override { m_pJournal->push_back("vTraiteInitialisation"); }

private:
    std::vector<std::string>* m_pJournal;
};

class CVueEssai : public CVueBase_QT {
public:
    explicit CVueEssai(std::vector<std::string>* pJournal) : m_pJournal(pJournal) {}
    bool vbOnInitCreeModele() override {
        m_pJournal->push_back("vbOnInitCreeModele");
        return true;
    }
    IVueChamp* vpiGetVueChamp() override { return nullptr; }
    void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
    void _vOnModifPropModele(EPropriete, unsigned, long) override {}
    void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}
    void vDessinClientAt(const CInfoDessin&) override {}
    bool vbAffichageQT() override { return true; }

private:
    std::vector<std::string>* m_pJournal;
};

// The window and control of the tests: the placeholder widget on the
// creation record's parent; with bAvecVueEtControleur, a recording view and
// controller of kind 3. Each counts its destruction in a counter the test
// may give.
class CFenCommunQTEssai : public CFenCommunQT {
public:
    CFenCommunQTEssai(int nIdObjet, int* pnDetruits) : m_nIdObjet(nIdObjet), m_pnDetruits(pnDetruits) {}
    ~CFenCommunQTEssai() override {
        _LibereVueEtControleur();
        if (m_pnDetruits) ++*m_pnDetruits;
    }

    // ---- What the tests set ----
    bool bSansWidget = false;
    bool bAvecVueEtControleur = false;
    IPolice* piPolice = nullptr;  // handed out with one more reference
    // ---- What the tests read ----
    std::vector<std::string> journal;
    CControleurBase_QT* pclControleurRecu = nullptr;
    CVueBase_QT* pclVueRecue = nullptr;

    // The fields as the tests set and read them.
    void SetLimites(int lMin, int hMin, int lMax, int hMax) {
        m_nLargeurMin = lMin;
        m_nHauteurMin = hMin;
        m_nLargeurMax = lMax;
        m_nHauteurMax = hMax;
    }
    int32_t& rbVisible() { return m_bVisible; }
    int32_t& rbVisibleApplique() { return m_bVisibleApplique; }
    FEN_ETAT& reEtat() { return m_eEtat; }
    int32_t& rnEtatInitial() { return m_nEtatInitial; }
    uint8_t& rbyFlags() { return m_byFlags; }
    std::vector<int> Courant() const { return {m_nX, m_nY, m_nLargeur, m_nHauteur}; }
    std::vector<int> Client() const { return {m_nLargeurClient, m_nHauteurClient}; }
    void SetInitial(int x, int y, int l, int h) {
        m_nXInitial = x;
        m_nYInitial = y;
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
    }
    void SetClient(int l, int h) {
        m_nLargeurClient = l;
        m_nHauteurClient = h;
    }
    void SetDecalageClient(int dx, int dy) {
        m_nDecalageClientX = dx;
        m_nDecalageClientY = dy;
    }
    CIObjetAPCodeOBJ* pclGetAgregatLangue() const { return m_pclAgregatLangue; }

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return m_nIdObjet; }
    CFenPrincipale* pclGetFenPrincipale() override { return nullptr; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override {
        journal.push_back("vpclCreeDispatcherQT");
        pclControleurRecu = pclControleur;
        pclVueRecue = pclVue;
        if (bSansWidget) return nullptr;
        return new CWidgetProvisoire(this, clInfo.m_pclParent);
    }
    CVueBase* vpclCreateVue(int nType) override {
        return bAvecVueEtControleur && nType == 3 ? new CVueEssai(&journal) : nullptr;
    }
    CControleurBase* vpclCreateControleur(int nType) override {
        return bAvecVueEtControleur && nType == 3 ? new CControleurEssai(&journal) : nullptr;
    }

protected:
    IPolice* _piGetPolicePeintre() override {
        if (piPolice) piPolice->AddRef();
        return piPolice;
    }

private:
    int m_nIdObjet;
    int* m_pnDetruits;
};

// The test window (type 1).
class CFenetreQTEssai : public CFenCommunQTEssai {
public:
    explicit CFenetreQTEssai(int* pnDetruits = nullptr) : CFenCommunQTEssai(1, pnDetruits) {}
};

// The test control (type 2). With bWidgetTabulationInterne, its tab-order
// widget is a child of its widget (as an editor inside a frame).
class CChampQTEssai : public CFenCommunQTEssai {
public:
    explicit CChampQTEssai(int* pnDetruits = nullptr) : CFenCommunQTEssai(2, pnDetruits) {}
    bool bWidgetTabulationInterne = false;
    QWidget* vpclGetWidgetPourTabulation() override {
        if (!bWidgetTabulationInterne || !m_pWidget) return CFenCommunQT::vpclGetWidgetPourTabulation();
        if (!m_pInterne) m_pInterne = new QWidget(m_pWidget);
        return m_pInterne;
    }

private:
    QPointer<QWidget> m_pInterne;  // owned by the widget
};

// The application, the widget table and the library shop for each test;
// the table is deleted afterwards, as at the module's stop.
class CQtEssai : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_bTableAvant = CFenQT::s_pclGetTable() != nullptr;
        CFenQT::InitializeAll(nullptr);
        ASSERT_NE(CFenQT::s_pclGetTable(), nullptr);
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
    }
    void TearDown() override {
        if (!m_bTableAvant) CFenQT::ClearAll();
        CInfoDessin::s_DetruitPeintreTemp();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
    }

private:
    bool m_bTableAvant = false;
    ILibShop* m_piShopAvant = nullptr;
};

}  // namespace kvessai
