// A small control with panes for the tests: its panes are CVoletListeEssai,
// the activations it is asked for are recorded (index and cause), and its
// modification event is counted and may refuse. Its record is a marker
// word and its name.
#pragma once
#include <utility>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletBase.h"

namespace kvchampessai {

// A pane whose destructions and notices are counted.
class CVoletListeEssai : public CVoletBase {
public:
    static inline int s_nDetruits = 0;
    using CVoletBase::CVoletBase;
    ~CVoletListeEssai() override { ++s_nDetruits; }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 57; }
    // The state without the state rules.
    void EtatDirect(int n) { m_nEtat = n; }
    int nTermine = 0;
    int nLangue = 0;
    // The rectangles the pane was asked to create its screen objects at.
    std::vector<tagRECT> vCreations;
    bool vbCreate(QWidget*, const tagRECT& rc) override {
        vCreations.push_back(rc);
        return true;
    }
    void vTermSurOnDestroyOnglet() override { ++nTermine; }
    void vChangeLangueVolet() override { ++nLangue; }
};

class CChampAVoletEssai : public CChampAVoletBase {
public:
    static constexpr int32_t MARQUEUR = 0x4F4E47;
    std::vector<std::pair<int, int>> vActivations;
    int nModifs = 0;
    bool bRefuseModif = false;
    bool bSansFocus = false;

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
    CVoletBase* vpclCreeVolet(EOtionCree) override { return new CVoletListeEssai(this, vnGetNbVoletEx(0)); }
    void vSetVoletActif(int n, int nCause) override {
        vActivations.emplace_back(n, nCause);
        CChampAVoletBase::vSetVoletActif(n, nCause);
    }
    bool _bExecuteCodeModif() override {
        ++nModifs;
        return !bRefuseModif;
    }
    bool bPrendFocus() override { return !bSansFocus && CChampAVoletBase::bPrendFocus(); }
    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj&) override {
        CTString s;
        s.Set(pszGetName() ? pszGetName() : L"");
        b << MARQUEUR << s;
    }

    // Panes with these captions appended; pane i is then Volet(i).
    void AjouteVolets(std::initializer_list<const wchar_t*> l) {
        for (const wchar_t* psz : l) AjouteVolet(psz);
    }
    CVoletListeEssai* Volet(int i) { return static_cast<CVoletListeEssai*>(pclGetVoletBase(i)); }
    void SetActifDirect(int n) { m_nNumVoletActif = n; }
    int nGetNbVoletListeEssai() const { return _nGetNbVoletListe(); }
};

}  // namespace kvchampessai
