// What the style-sharing tests share: a window of a fixture (the controls'
// fenetres_boutons.yaml unless KV_FONCTIONS_OUVERTURES names another folder)
// opened offscreen and shown, its controls found by
// name, each test's window closed and opened again, and a control's picture.
#pragma once
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <functional>
#include <vector>

#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

// The windows' folder: the controls' fixture unless the test names another.
#ifndef KV_FONCTIONS_OUVERTURES
#define KV_FONCTIONS_OUVERTURES KV_FENETRES_BOUTONS_PATH
#endif
#include "gui/fonctions/tests/FonctionsEssai.h"

namespace kvstylepartageessai {

inline CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// What a control's style holds: its record and its name.
inline std::vector<uint8_t> EtatStyle(CFenCommun& cl) {
    CStyle* pcl = cl.pclGetStyle();
    if (!pcl) return {};
    CKVBuffer b;
    pcl->Serialize(b);
    b << CTString(pcl->pszGetName() ? pcl->pszGetName() : L"");
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// A writer through the style's own interface: the control's style renamed.
inline void RenommeStyle(CChamp& cl) {
    IStyle* pi = cl.pICreateAndGetStyle();
    ASSERT_NE(pi, nullptr);
    pi->SetName(L"STY_Autre");
    pi->Release();
}

// A property getter's answer as an integer.
template <class T>
std::function<int(T&)> Lecteur(void (T::*pfn)(CAny*, const STProp*)) {
    return [pfn](T& cl) {
        CAny v;
        (cl.*pfn)(&v, nullptr);
        int nOk = 0;
        return nGetINTFromCAnyRC(v, &nOk);
    };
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
    // Read once: A, B and C hold one shared style (found again past D, of
    // another style, read between them), bound to one of them; answered.
    template <class T>
    static CStyle* pclVerifiePartageLu(T& a, T& b, T& c, T& d, std::vector<uint8_t> (*fnEtat)(T&)) {
        CStyle* pcl = a.pclGetStyle();
        EXPECT_NE(pcl, nullptr);
        if (!pcl) return nullptr;
        EXPECT_EQ(b.pclGetStyle(), pcl);
        EXPECT_EQ(c.pclGetStyle(), pcl);
        EXPECT_TRUE(pcl->bPartage());
        EXPECT_NE(d.pclGetStyle(), pcl);
        EXPECT_NE(fnEtat(d), fnEtat(a));
        const CFenCommun* pclLie = pcl->pclGetChamp();
        EXPECT_TRUE(pclLie == &a || pclLie == &b || pclLie == &c);
        return pcl;
    }
    // After a writer on A: A has a style of its own, bound to A; B (and C
    // when given) keep the shared one, bound to one of them, and B the
    // record (etatB, read again by fnEtat) and the picture it had.
    template <class T>
    static void VerifieCopieDeA(T& a, T& b, T* pc, const CStyle* pclPartage, const std::vector<uint8_t>& etatB,
                                const QImage& imageB, std::vector<uint8_t> (*fnEtat)(T&)) {
        EXPECT_NE(a.pclGetStyle(), pclPartage);
        EXPECT_EQ(a.pclGetStyle()->pclGetChamp(), &a);
        EXPECT_EQ(b.pclGetStyle(), pclPartage);
        if (pc) EXPECT_EQ(pc->pclGetStyle(), pclPartage);
        const CFenCommun* pclLie = pclPartage->pclGetChamp();
        EXPECT_TRUE(pclLie == &b || (pc ? pclLie == pc : pclLie != &a && pclLie != nullptr));
        EXPECT_EQ(fnEtat(b), etatB);
        EXPECT_TRUE(Image(b) == imageB);
    }

    const wchar_t* const m_pszFenetre;
    CFenPrincipale* m_pclFen = nullptr;
    STKLAppel m_stAppel{};
    STKLAppel* m_pstAvant = nullptr;
};

}  // namespace kvstylepartageessai
