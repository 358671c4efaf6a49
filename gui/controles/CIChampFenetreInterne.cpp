// The internal window control's interface aggregate: its own slots (the
// ones it shares with every control and with the super-control are
// CIFenCommunT's, CIChampT's and CISuperChampT's, instantiated here and in
// CISuperChamp.cpp for its interface).
#include "gui/controles/CIChampFenetreInterne.h"

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/ChampFenetreInterne.h"

// Exposes an internal window control through IChampFenetreInterne, and holds two small operations
// of the control itself: making the aggregate and answering the source name. Most slots only
// convert flags between int and bool and forward them. Setting the source is the exception:
// depending on the control's state it either stores the name or replaces the window at once.
template class CIObjetAPCodeOBJTableT<IChampFenetreInterne, CIFenCommunT<IChampFenetreInterne, CChamp>>;
template class CIFenCommunT<IChampFenetreInterne, CChamp>;
template class CIChampT<IChampFenetreInterne>;

void CChampFenetreInterne::CreateAgregat() {
    // The aggregate is made once; later calls leave the registered one in place.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampFenetreInterne(this));
}

// Null means that there is no name to use: either the control is in source mode or the name is
// null or empty. A caller therefore tests the pointer only and never receives an empty text.
const wchar_t* CChampFenetreInterne::pszNomSourceIFrame() {
    if (bGetModeSource()) return nullptr;
    const wchar_t* psz = pszGetNomLogiqueFenBase();
    return psz && *psz ? psz : nullptr;
}

CIChampFenetreInterne::CIChampFenetreInterne(CChampFenetreInterne* pclChamp)
    : CISuperChampT<IChampFenetreInterne>(pclChamp) {}

CIChampFenetreInterne::~CIChampFenetreInterne() = default;

CChampFenetreInterne* CIChampFenetreInterne::pclGetFenetreInterne() const {
    // Unchecked cast from the super-control, valid because the constructor takes only a
    // CChampFenetreInterne.
    return static_cast<CChampFenetreInterne*>(pclGetSuperChamp());
}

void CIChampFenetreInterne::SetTailleZoneTotaleAscAuto(int nLargeur, int nHauteur) {
    pclGetFenetreInterne()->SetTailleZoneTotaleAscAuto(nLargeur, nHauteur);
}

// ---------------------------------------------------------------------------
// IChampFenetreInterne

void CIChampFenetreInterne::SetModeSource(int b) { pclGetFenetreInterne()->SetModeSource(b != 0); }
int CIChampFenetreInterne::bGetModeSource() { return pclGetFenetreInterne()->bGetModeSource() ? 1 : 0; }

void CIChampFenetreInterne::SetNomLogiqueFenBase(const wchar_t* pszNom) {
    CChampFenetreInterne* pcl = pclGetFenetreInterne();
    // Before the control is alive, or in source mode, the name is just recorded; in the remaining
    // case, a live control outside source mode, the window is replaced during this call.
    if (!pcl->bVivant() || pcl->bGetModeSource()) {
        pcl->SetNomLogiqueFenBase(pszNom);
        return;
    }
    // The replacement reports its failure in the control itself.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    (void)pcl->bChangeFenBaseExec(pszNom ? pszNom : L"", nullptr, nullptr, &clErreur);
}

const wchar_t* CIChampFenetreInterne::pszGetNomLogiqueFenBase() {
    return pclGetFenetreInterne()->pszGetNomLogiqueFenBase();
}

// The slot is spelled Gabari and the control's operation Gabarit; the slot's spelling has to stay
// that of the interface for the override to hold.
void CIChampFenetreInterne::SetAppliquerGabari(int b) { pclGetFenetreInterne()->SetAppliqueGabarit(b != 0); }
int CIChampFenetreInterne::bGetAppliquerGabari() { return pclGetFenetreInterne()->bGetAppliqueGabarit() ? 1 : 0; }

void CIChampFenetreInterne::SetContexteNQIndependant(int b) { pclGetFenetreInterne()->SetContexteIndependant(b != 0); }
int CIChampFenetreInterne::bGetContexteNQIndependant() {
    return pclGetFenetreInterne()->bGetContexteIndependant() ? 1 : 0;
}

void CIChampFenetreInterne::SetPositonneSurEnregALInit(int b) {
    pclGetFenetreInterne()->SetPositonneSurEnregALInit(b != 0);
}
int CIChampFenetreInterne::bGetPositonneSurEnregALInit() {
    return pclGetFenetreInterne()->bGetPositonneSurEnregALInit() ? 1 : 0;
}

int CIChampFenetreInterne::bGetUniteMultiplateforme() {
    return pclGetFenetreInterne()->bGetUniteMultiplateforme() ? 1 : 0;
}
void CIChampFenetreInterne::SetUniteMultiplateforme(int b) { pclGetFenetreInterne()->SetUniteMultiplateforme(b); }

CTableAgencement* CIChampFenetreInterne::piGetTableAgencementFen() {
    return pclGetFenetreInterne()->piGetTableAgencementFen();
}
