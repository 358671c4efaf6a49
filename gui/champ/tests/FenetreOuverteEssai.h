// A test with an open window of the test environment: the application
// object with the host's virtual machine, the objects' hooks answered by the
// windows, and a window made with its widget and its opening codes run, so
// that the controls' event codes run through the host's machine. The window
// and what Qt deletes later go at the end of each test.
#pragma once
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>
#include <string>

#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace kvchampessai {

class CFenetreOuverteEssai : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        FermeFenetre();
        m_vm.EffaceCodes();
        gpclExe->LoadVM(nullptr);
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    // A window of that size (identity 0x100) with its widget, attached to
    // the machine, its opening codes run; not shown.
    CFenPrincipaleEssai& OuvreFenetre(int nLargeur, int nHauteur, const wchar_t* pszTitre = nullptr) {
        m_pclFen = new CFenPrincipaleEssai;
        m_pclFen->SetQWID(0x100);
        if (pszTitre) m_pclFen->SetTitre(pszTitre);
        m_pclFen->SetTailleEtLimites(nLargeur, nHauteur, 0, 0, 20000, 20000);
        EXPECT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        m_pclFen->InitVMOuvre(2, &m_vm, 0, nullptr);
        m_pclFen->xAppelCodesOuverture(&m_vm, 0);
        return *m_pclFen;
    }
    // Closes the open window (its closing codes, its widget, its last
    // reference) and lets Qt delete what it deferred.
    void FermeFenetre() {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            delete m_pclFen->pGetFenetre();
            m_pclFen->nRelease();
            m_pclFen = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A mouse event of the left button sent to a widget (a move carries no
    // button of its own, only the buttons held).
    static void Souris(QWidget* pWidget, QEvent::Type eType, QPoint pt, Qt::MouseButtons nBoutons) {
        QMouseEvent e(eType, pt, pWidget->mapToGlobal(pt), eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      nBoutons, Qt::NoModifier);
        QCoreApplication::sendEvent(pWidget, &e);
    }

    kvhost::CHostVM m_vm{"vm"};
    CEnvFenetre m_clEnv;
    CFenPrincipaleEssai* m_pclFen = nullptr;
};

// An open window of 400 x 300 whose remembered values go through the host's
// persistence service, emptied before and after, with the module's library
// in the shop.
class CFenetrePersistanceEssai : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
        kvhost::EffacePersistance();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        gpclExe->GivLibShop(kvhost::Boutique());
    }
    void TearDown() override {
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
        CFenetreOuverteEssai::TearDown();
    }
    // A value kept under the control's configuration key ("<absent>" when
    // none is), and one written there.
    static std::wstring sPersiste(CChamp* pcl, const wchar_t* pszNom) {
        CTString sCle, s;
        pcl->_GetNomCleConfiguration(sCle);
        if (!pcl->bReadPersistantUserValue(sCle.pszGet(), pszNom, &s)) return L"<absent>";
        return s.pszGet() ? s.pszGet() : L"";
    }
    static void Persiste(CChamp* pcl, const wchar_t* pszNom, const wchar_t* pszValeur) {
        CTString sCle;
        pcl->_GetNomCleConfiguration(sCle);
        pcl->SavePersistantUserValue(sCle.pszGet(), pszNom, pszValeur);
    }
};

}  // namespace kvchampessai
