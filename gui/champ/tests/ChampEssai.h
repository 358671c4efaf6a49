// What the container tests share: a small concrete control whose record is
// its type id, its name, its tab-order number and its z-order (a name
// "ECHEC" makes its reader fail after reading its body), a control that
// holds controls (its record is followed by its own container stream), a
// main window, and the creation function the container uses in place of
// the factory while a test runs (CCreationEssai).
#pragma once
#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletBase.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"

namespace kvchampessai {

// A QLineEdit bound to its control in the widget table.
using CLigneEssai = CWidgetLieQT<QLineEdit>;

// The test control: any type id; its widget is a line edit (none with
// bSansWidget). Destructions are counted module-wide.
class CChampEssai : public CChamp {
public:
    static inline int s_nDetruits = 0;
    // Reads of a control named "ECHEC_UNE_FOIS" still to refuse.
    static inline int s_nEchecsRestants = 0;
    explicit CChampEssai(int nId = 2) : m_nId(nId) {}
    ~CChampEssai() override { ++s_nDetruits; }

    bool bSansWidget = false;
    bool bPrioritaireSouris = false;
    bool bDessusDeTout = false;

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return m_nId; }
    uint32_t dwGetId() override { return static_cast<uint32_t>(m_nId); }
    bool vbPrioritaireEveSouris() override { return bPrioritaireSouris; }
    bool vbTopMost() override { return bDessusDeTout; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        if (bSansWidget) return nullptr;
        return new CLigneEssai(this, clInfo.m_pclParent);
    }

    // The record: type id (not in mode 1), name, tab order, z-order.
    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj& o) override {
        if (o.nMode != 1) b << static_cast<int32_t>(dwGetIdSerial());
        CTString s;
        s.Set(pszGetName() ? pszGetName() : L"");
        b << s << static_cast<int32_t>(nGetTabOrder()) << static_cast<int32_t>(nGetZOrder());
    }
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj&) override {
        CTString s;
        b >> s;
        // Refused, the reader left inside the record, while
        // s_nEchecsRestants is above 0 (counted down); read afterwards.
        if (s.bEstEgal(L"ECHEC_UNE_FOIS") && s_nEchecsRestants > 0) {
            --s_nEchecsRestants;
            throw _CXErrorModule<1>(10011u, 1, 2u);
        }
        int32_t nTab = 0, nZ = 0;
        b >> nTab >> nZ;
        SetName(s.pszGet());
        SetTabOrderDirect(nTab);
        SetZOrderDirect(nZ);
        if (s.bEstEgal(L"ECHEC")) throw _CXErrorModule<1>(10011u, 1, 2u);
    }

private:
    int m_nId;
};

// Places a control: reference, initial and current rectangles alike.
inline void PlaceChamp(CChamp* p, int x, int y, int l, int h) {
    p->SetPositionInitiale(x, y);
    p->SetSizeInitialeDirectAPI(l, h);
    p->SetPositionRefAncrage(x, y, 0);
    p->SetTailleRefAncrage(l, h, 0);
    p->SetPosition_NoWindowCall(x, y);
    p->SetDimention_NoWindowCall(l, h);
}

// A control that holds controls (type id 40 unless told otherwise): its
// record is the test control's, then its own container stream.
class CChampConteneurEssai : public CChampEssai {
public:
    class CPartieConteneur : public CConteneurChamp {
    public:
        explicit CPartieConteneur(CChampConteneurEssai* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}
        bool bIsVisible() override { return true; }
        void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
        uint32_t vclGetcouleurTexteAuto() override { return 0; }
        CFenCommun* pclGetFenCommunForThis() override { return m_pclProprietaire; }
        CConteneurChamp* pclGetConteneurParent() override { return m_pclProprietaire->pclGetConteneur(); }

    private:
        CChampConteneurEssai* m_pclProprietaire;
    };

    explicit CChampConteneurEssai(int nId = 40) : CChampEssai(nId), m_clConteneur(this) {}
    ~CChampConteneurEssai() override { m_clConteneur._VideTout(1); }
    CConteneurChamp& rclConteneur() { return m_clConteneur; }

    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj& o) override {
        CChampEssai::_vSerialize(b, o);
        COptionsSerializeConteneur c;
        c.nMode = o.nMode;
        m_clConteneur.SerializeConteneur(b, c);
    }
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override {
        CChampEssai::_vDeserialize(b, o);
        m_clConteneur.xDeserialiseConteneur(b, 0, COptionsDeserializeConteneur{});
    }
    CConteneurChamp* vpclGetConteneurFils() override { return &m_clConteneur; }
    int nGetTotalNbSousChamp() override { return m_clConteneur.nGetNbChampTotal(); }
    CChamp* pclGetSousChamp(int i) override { return m_clConteneur.pclGetChampProfondeur(i); }
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tab) override { m_clConteneur.ChampGetListeTousLesChampsFils(tab); }
    void vAddFilsToTableRechAnyChild(CConteneurChamp* pcl) override {
        for (int i = 0; i < m_clConteneur.nGetNbChamp(); ++i) pcl->AddChampToTableRechAnyChild(m_clConteneur.pclGetChamp(i));
    }

private:
    CPartieConteneur m_clConteneur;
};

// The main window of the tests.
class CFenPrincipaleEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
    // The initial size and the limits the anchoring reach reads.
    void SetTailleEtLimites(int l, int h, int lMin, int hMin, int lMax, int hMax) {
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
        m_nLargeurMin = lMin;
        m_nHauteurMin = hMin;
        m_nLargeurMax = lMax;
        m_nHauteurMax = hMax;
    }
};

// Puts the test creation function in the factory's place for the life of
// the object: ids 40 make a control that holds controls, every other id a
// test control. Ids listed in vRefus make nothing.
class CCreationEssai {
public:
    CCreationEssai() {
        s_pActif = this;
        CConteneurChamp::s_SetCrochetCreeChamp(&Cree);
    }
    ~CCreationEssai() {
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        s_pActif = nullptr;
    }
    std::vector<int> vIdsCrees;
    std::vector<int> vRefus;
    bool bSansWidget = false;

private:
    static CChamp* Cree(int nId) {
        CCreationEssai* p = s_pActif;
        if (p) {
            for (int n : p->vRefus)
                if (n == nId) return nullptr;
            p->vIdsCrees.push_back(nId);
        }
        CChampEssai* pcl = nId == 40 ? new CChampConteneurEssai(nId) : new CChampEssai(nId);
        if (p) pcl->bSansWidget = p->bSansWidget;
        return pcl;
    }
    static inline CCreationEssai* s_pActif = nullptr;
};

// The z-orders and the tab-order numbers of a container's children, in
// creation order.
inline std::vector<int> ZOrders(CConteneurChamp& c) {
    std::vector<int> v;
    for (int i = 0; i < c.nGetNbChamp(); ++i) v.push_back(c.pclGetChamp(i)->nGetZOrder());
    return v;
}

inline std::vector<int> TabOrders(CConteneurChamp& c) {
    std::vector<int> v;
    for (int i = 0; i < c.nGetNbChamp(); ++i) v.push_back(c.pclGetChamp(i)->nGetTabOrder());
    return v;
}

// A tab control of nNbVolet panes, pane nActif active, and one of its panes.
class COngletEssai : public CChampAVoletBase {
public:
    COngletEssai(int nNbVolet, int nActif, const wchar_t* pszNom = nullptr) {
        if (pszNom) SetName(pszNom);
        m_nNbVolet = nNbVolet;
        m_nNumVoletActif = nActif;
    }
    void SetActif(int n) { m_nNumVoletActif = n; }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
};

class CVoletEssai : public CVoletBase {
public:
    using CVoletBase::CVoletBase;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 57; }
};

// The objects' hooks answered by the windows themselves: a window's
// object, whether it lives, its edition mode and its permission to run code.
class CEnvFenetre : public CEnvironnementExe {
public:
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale* pclFen) override { return pclFen; }
    bool bFenVivante(CFenPrincipale* pclFen) override { return pclFen && pclFen->bVivant(); }
    bool bFenModeEdition(CFenPrincipale* pclFen) override { return pclFen && pclFen->bModeEdition(); }
    bool bFenPreExecutePcode(CFenPrincipale* pclFen, CObjetAPCodeOBJ* pclObjet, int nEvenement, int nOption) override {
        return pclFen->vbPreExecutePcode(pclObjet, nEvenement, nOption);
    }
};

}  // namespace kvchampessai
