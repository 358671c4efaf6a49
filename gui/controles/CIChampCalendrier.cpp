// The calendar control's interface aggregate: each calendar slot reaches
// the control's operation of that name or reads and writes its texts.
#include "gui/controles/CIChampCalendrier.h"

#include "gui/champ/CIChampT.h"
#include "gui/controles/ChampCalendrier.h"

// Gives access to a calendar control through IChampCalendrier. CreateAgregat makes the aggregate
// and registers it with the control; afterwards each slot finds the control again through
// pclGetCalendrier and forwards its arguments. The aggregate stores no option or text itself, so
// what it answers is the control's current state.
template class CIObjetAPCodeOBJTableT<IChampCalendrier, CIFenCommunT<IChampCalendrier, CChamp>>;
template class CIFenCommunT<IChampCalendrier, CChamp>;
template class CIChampT<IChampCalendrier>;

void CChampCalendrier::CreateAgregat() {
    // A second call keeps the aggregate already registered, since replacing it would leave earlier
    // holders with another object than later ones.
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIChampCalendrier(this));
}

CIChampCalendrier::CIChampCalendrier(CChampCalendrier* pclCalendrier) : CIChampT<IChampCalendrier>(pclCalendrier) {}

CIChampCalendrier::~CIChampCalendrier() = default;

CChampCalendrier* CIChampCalendrier::pclGetCalendrier() const {
    // Unchecked cast, valid because the constructor takes only a CChampCalendrier.
    return static_cast<CChampCalendrier*>(pclGetChamp());
}

void CIChampCalendrier::SetOptionsCalendrier(uint32_t dwBits, int bActive) {
    // The interface carries the flag as an int and the control takes a boolean, so 2 or -1 sets
    // the bits just as 1 does.
    pclGetCalendrier()->SetOptionsCalendrier(dwBits, bActive != 0);
}
bool CIChampCalendrier::bGetOptionsCalendrier(uint32_t dwBits) {
    return pclGetCalendrier()->bGetOptionsCalendrier(dwBits);
}

const wchar_t* CIChampCalendrier::pszGetFormatAffichageMois() { return pclGetCalendrier()->pszGetFormatAffichageMois(); }
void CIChampCalendrier::SetFormatAffichageMois(const wchar_t* psz) { pclGetCalendrier()->SetFormatAffichageMois(psz); }
const wchar_t* CIChampCalendrier::pszGetLettreJoursSemaine() { return pclGetCalendrier()->pszGetLettreJoursSemaine(); }
void CIChampCalendrier::SetLettreJoursSemaine(const wchar_t* psz) { pclGetCalendrier()->SetLettreJoursSemaine(psz); }
const wchar_t* CIChampCalendrier::pszGetLibelleAujourdhui() {
    return pclGetCalendrier()->pszGetLibelleAujourdhuiStocke();
}
void CIChampCalendrier::SetLibelleAujourdhui(const wchar_t* psz) { pclGetCalendrier()->SetLibelleAujourdhui(psz); }

void CIChampCalendrier::SetInfoLangue_OBJ(IInfoLangue* piLangue) { pclGetCalendrier()->SetInfoLangue_OBJ(piLangue); }
void CIChampCalendrier::SetNum1erJourAffiche(int nJour) { pclGetCalendrier()->SetNum1erJourAffiche(nJour); }
int CIChampCalendrier::nGetNum1erJourAffiche() { return pclGetCalendrier()->nGetNum1erJourAffiche(); }
