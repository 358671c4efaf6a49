// The automatic features of the application as a window or control sees
// them: the table and rules of gui/application/FaaApplication.h applied to
// the object's effective disable set and custom captions.
#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/application/FaaApplication.h"
#include "gui/application/TabLibelleFaa.h"
#include "gui/fenetre/FenCommun.h"

const CBitOptionFaa& CFenCommun::snGetMaqueFAAFromID(int nIdFaa) { return FAA_snGetMaqueFAAFromID(nIdFaa); }

bool CFenCommun::bFaaEstActive(int nIdFaa) {
    // No window is a toast on this platform (vbEstToast answers 0).
    return FAA_bFaaEstActive(nIdFaa, _dwGetDesactiFAAEffectif(), pclGetFenPrincipale() != nullptr, false);
}

bool CFenCommun::bEstIdFaa(int nId) { return vbGereOptionMenuContextuel(nId) || FAA_bEstDansPlageIdFaa(nId); }

void CFenCommun::AjouteLibelleFaaPerso(int nIdFaa, const wchar_t* pszLibelle) {
    if (!m_pclTabLibelleFaa) m_pclTabLibelleFaa = new CTabLibelleFaa();
    m_pclTabLibelleFaa->AjouteLibellePerso(nIdFaa, pszLibelle);
}

bool CFenCommun::SupprimeLibelleFaaPerso(int nIdFaa) {
    if (!m_pclTabLibelleFaa) return false;
    m_pclTabLibelleFaa->SupprimeLibellePerso(nIdFaa);
    return true;
}

void CFenCommun::_GetLibelleMenuFaaGestSubtitution(unsigned nIdRessource, int nIdFaa, CTString* psLibelle) {
    FAA_GetLibelleMenuFaaGestSubtitution(nIdRessource, nIdFaa, gpclExe ? gpclExe->pclGetTabLibelleFaa() : nullptr,
                                         m_pclTabLibelleFaa, psLibelle);
}

void CFenCommun::_LibereTabLibelleFaa() {
    delete m_pclTabLibelleFaa;
    m_pclTabLibelleFaa = nullptr;
}
