// The set-up the language functions' tests share: the fixture windows served
// by the virtual machine stand-in, the application object with that machine,
// a module object, and the loading and opening of a fixture window by its
// full name through the module object's opening helper (no modal loop).
#pragma once
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <string>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace kvfonctionsessai {

class CFonctionsEssai : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FONCTIONS_OUVERTURES, sErreur)) << sErreur;
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        AvantSuppressions();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ApresSuppressions();
        if (gpclExe) gpclExe->LoadVM(nullptr);
        OBJ_LibereExe();
        kvhost::EffaceElementsCompiles();
        CQtEssai::TearDown();
    }
    // What a test leaves open is closed here, before the deferred deletions
    // run; what it still holds is released after them.
    virtual void AvantSuppressions() {}
    virtual void ApresSuppressions() {}

    // The window of that full name ("[alias=]name[,Y[,X]]" with options)
    // loaded, its options applied and opened by the opening helper in the
    // mode given; one reference for the caller, null when it did not load.
    CFenPrincipale* ChargeEtOuvre(const wchar_t* pszNomComplet, CFenPrincipale* pclParent, int eMode) {
        CTString sNom;
        STParamOuvre55 st;
        CComposanteOBJ::_sParseNomFenetre(pszNomComplet, &sNom, &st);
        CFenPrincipale* pcl = CComposanteOBJ::_xpclsChargeFen(&m_vm, sNom.pszGet(), pclParent, nullptr, 0, 0);
        EXPECT_NE(pcl, nullptr);
        if (!pcl) return nullptr;
        CComposanteOBJ::_SetParamOuverture(pcl, &st);
        m_clModule.SetOuvertureFenetreEnCours(true);
        CComposanteOBJ::sOuvreApresChargement(&m_clModule, pcl, 0, nullptr, &m_vm, eMode);
        return pcl;
    }
    // The user code the module object holds after a language call (0:
    // none); bEfface resets it.
    unsigned nErreurModule(bool bEfface = false) {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        if (bEfface) m_clModule.RAZError();
        return n;
    }

    kvhost::CHostVM m_vm;
    CComposanteOBJ m_clModule;
};

}  // namespace kvfonctionsessai
