// Fuzzes the user values a window and its controls read back from the
// host's persistence service at the next run, through the product's own
// path: a window "FEN_P" of the application object (its machine loaded, the
// module's library in the shop), holding a check box of three options and
// a radio button of three options, made once. Each input stores the values,
// then the window reads its placement (_bGetRectSauveOuverture) and each
// control restores its remembered value.
//
// Input: byte 0 says which window values are stored (bits 0 to 4:
// "Checksum", "MaximiseeOuverture", "PositionOuverture", "TailleOuverture",
// "DeltaLayout") and whether the controls' "Checksum" is the real one (bit
// 5) or the input's text; the rest, one byte a character (Latin-1, so
// accented; zero as U+2028), cut at '\n': the five window texts, the check
// box's "Val", the radio button's "Val", the controls' checksum text.
// A placement read is inside 32 bits with a size within the window's
// limits (or the window's own size), a refused one leaves the rectangle as
// it was; the check box keeps three options, each checked, unchecked or
// undefined; the radio button selects one of its options or none.
#include <QtCore/QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Selecteur.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// A window that reports itself visible (it is never shown here) and whose
// size and limits are set as a description gives them.
class CFenFuzz : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
    void Limites(int l, int h, int lMin, int hMin, int lMax, int hMax) {
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
        m_nLargeurMin = lMin;
        m_nHauteurMin = hMin;
        m_nLargeurMax = lMax;
        m_nHauteurMax = hMax;
    }
};

struct CMonde {
    kvhost::CHostVM vm{"vm"};
    CFenFuzz* pclFen = nullptr;
    CInterrupteur* pclCoche = nullptr;
    CSelecteur* pclRadio = nullptr;
};

template <class T>
T* pclControle(CFenFuzz* pclFen, const wchar_t* pszNom, uint64_t qwID) {
    void* pv = nullptr;
    if (hResCreeChamp<T>(&pv) < 0 || !pv) std::abort();
    T* pcl = dynamic_cast<T*>(static_cast<CObjet*>(pv));
    for (int i = 0; i < 3; ++i) pcl->AjouteOptionEtendue((L"Option " + std::to_wstring(i + 1)).c_str());
    pcl->SetName(pszNom);
    pcl->SetQWID(qwID);
    pclFen->vAddChampEx(pcl, 0);
    pcl->nRelease();
    CAny cl;
    SetCAnyEntier(&cl, 1);
    pcl->xSet_PropMemoriserLaValeur(cl, nullptr);
    return pcl;
}

// Made once for the process and kept to the end.
CMonde& Monde() {
    static CMonde* s_p = [] {
        auto* p = new CMonde;
        CComposanteOBJ::s_pclGetApplicationQT();
        CFenQT::InitializeAll(nullptr);
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        if (!OBJ_bCreeExe()) std::abort();
        gpclExe->GivLibShop(kvhost::Boutique());
        gpclExe->LoadVM(&p->vm);
        kvhost::SetJournalPersistance(false);
        p->pclFen = new CFenFuzz();
        p->pclFen->SetName(L"FEN_P");
        p->pclFen->SetQWID(0x0000000500000007ull);
        p->pclFen->Limites(400, 300, 50, 60, 20000, 20000);
        p->pclFen->SetTailleClientInitiale(380, 270);
        if (!p->pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr)) std::abort();
        p->pclCoche = pclControle<CInterrupteur>(p->pclFen, L"CAC", 0x7701);
        p->pclCoche->SetTroisEtat(true);
        p->pclRadio = pclControle<CSelecteur>(p->pclFen, L"SEL", 0x7702);
        p->pclFen->InitVMOuvre(1, &p->vm, 0, nullptr);
        return p;
    }();
    return *s_p;
}

void Stocke(const std::wstring& sNom, const wchar_t* pszCle, const std::wstring& sTexte) {
    kvhost::CValeurPersistante v;
    v.sTexte = sTexte;
    kvhost::EcritPersistance(sNom, pszCle, v);
}

std::wstring sCle(CChamp* pcl) {
    CTString s;
    pcl->_GetNomCleConfiguration(s);
    return s.pszGet() ? s.pszGet() : L"";
}

std::wstring sLu(CChamp* pcl, const wchar_t* pszNom) {
    CTString s;
    CTString sC;
    pcl->_GetNomCleConfiguration(sC);
    if (!pcl->bReadPersistantUserValue(sC.pszGet(), pszNom, &s)) return {};
    return s.pszGet() ? s.pszGet() : L"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    CMonde& m = Monde();
    // The host's stand-ins log every query and call: emptied at each input,
    // so that a long run does not grow without bound.
    kvhost::EffaceRequetesBoutique();
    m.vm.EffaceJournal();
    const uint8_t byDrapeaux = pbyDonnees[0];
    std::wstring s;
    for (size_t i = 1; i < nTaille; ++i) {
        const uint8_t by = pbyDonnees[i];
        // Zero would end the stored text early: it stands for a character
        // beyond Latin-1.
        s += by == 0 ? wchar_t{0x2028} : static_cast<wchar_t>(by);
    }
    std::vector<std::wstring> textes = tabFuzzDecoupe(s, L'\n');
    textes.resize(8);

    // The controls' checksum as they save it, taken before the store is emptied.
    kvhost::EffacePersistance();
    kvhost::SetJournalPersistance(false);
    m.pclCoche->vSauveValeurPersistante();
    m.pclRadio->vSauveValeurPersistante();
    const std::wstring sChecksumCoche = sLu(m.pclCoche, L"Checksum");
    const std::wstring sChecksumRadio = sLu(m.pclRadio, L"Checksum");
    kvhost::EffacePersistance();
    kvhost::SetJournalPersistance(false);

    static const wchar_t* const s_apszCles[5] = {L"Checksum", L"MaximiseeOuverture", L"PositionOuverture",
                                                 L"TailleOuverture", L"DeltaLayout"};
    for (int i = 0; i < 5; ++i)
        if (byDrapeaux & (1 << i)) Stocke(L"FEN_P", s_apszCles[i], textes[i]);
    const bool bChecksumReel = (byDrapeaux & 0x20) != 0;
    Stocke(sCle(m.pclCoche), L"Val", textes[5]);
    Stocke(sCle(m.pclCoche), L"Checksum", bChecksumReel ? sChecksumCoche : textes[7]);
    Stocke(sCle(m.pclRadio), L"Val", textes[6]);
    Stocke(sCle(m.pclRadio), L"Checksum", bChecksumReel ? sChecksumRadio : textes[7]);

    // The window's placement.
    const tagRECT rcAvant{10, 20, 410, 320};
    tagRECT rc = rcAvant;
    int bMaximise = -7;
    if (m.pclFen->_bGetRectSauveOuverture(&rc, &bMaximise, nullptr, 0)) {
        Verifie((byDrapeaux & 4) != 0);
        const int64_t w = static_cast<int64_t>(rc.right) - rc.left, h = static_cast<int64_t>(rc.bottom) - rc.top;
        Verifie(w >= 0 && h >= 0);
        if (rc.right != INT32_MAX) Verifie(w >= 50 && w <= 20000);
        if (rc.bottom != INT32_MAX) Verifie(h >= 60 && h <= 20000);
    } else {
        Verifie(rc.left == rcAvant.left && rc.top == rcAvant.top && rc.right == rcAvant.right &&
                rc.bottom == rcAvant.bottom);
        Verifie(bMaximise == -7);
    }

    // The controls' remembered values.
    m.pclCoche->SetTextePersistant(L"x,x,x");
    m.pclCoche->vRestaureValeurPersistante();
    Verifie(m.pclCoche->nGetNbOption() == 3);
    CTString sTexte;
    m.pclCoche->GetTextePersistant(&sTexte);
    const std::vector<std::wstring> tabEtats = tabFuzzDecoupe(sTexte.pszGet() ? sTexte.pszGet() : L"", L',');
    Verifie(tabEtats.size() == 3);
    for (const std::wstring& e : tabEtats) Verifie(e == L"x" || e == L" " || e == L"?");

    m.pclRadio->SelectionneOption(0, 0);
    m.pclRadio->vRestaureValeurPersistante();
    Verifie(m.pclRadio->nGetNbOption() == 3);
    const int nOption = m.pclRadio->nGetOptionSelectionnee();
    Verifie(nOption >= -1 && nOption < 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
