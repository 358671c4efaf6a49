// What the style-sharing tests share: a window of the controls' fixture
// (fenetres_boutons.yaml) opened offscreen and shown, its controls found by
// name, each test's window closed and opened again, and a control's picture.
#pragma once
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/valeurs/ValeursOBJ.h"

#define KV_FONCTIONS_OUVERTURES KV_FENETRES_BOUTONS_PATH
#include "gui/fonctions/tests/FonctionsEssai.h"

namespace kvstylepartageessai {

inline CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

class CStylePartageEssai : public kvfonctionsessai::CFonctionsEssai {
public:
    explicit CStylePartageEssai(const wchar_t* pszFenetre) : m_pszFenetre(pszFenetre) {}

    template <class T>
    T& Champ(const wchar_t* psz) {
        auto* pcl = dynamic_cast<T*>(m_pclFen->pclGetChampFromName(psz));
        EXPECT_NE(pcl, nullptr);
        return *pcl;
    }

protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
        Ouvre();
    }
    void Ouvre() {
        m_pclFen = ChargeEtOuvre(m_pszFenetre, nullptr, CFenPrincipale::eOuvreDefaut);
        ASSERT_NE(m_pclFen, nullptr);
        ASSERT_TRUE(m_pclFen->bVivant());
        OBJ_SetObjetCodeEnCours(m_pclFen);
        m_pclFen->pGetFenetre()->show();
        QCoreApplication::processEvents();
    }
    void Ferme() {
        OBJ_SetObjetCodeEnCours(nullptr);
        if (!m_pclFen) return;
        if (m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
        m_pclFen->nRelease();
        m_pclFen = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void AvantSuppressions() override {
        Ferme();
        m_clModule.ChangeContexteAppel(m_pstAvant);
    }
    // The control's widget as it paints now.
    static QImage Image(CFenCommunQT& cl) { return cl.pGetWidget()->grab().toImage(); }

    const wchar_t* const m_pszFenetre;
    CFenPrincipale* m_pclFen = nullptr;
    STKLAppel m_stAppel{};
    STKLAppel* m_pstAvant = nullptr;
};

}  // namespace kvstylepartageessai
