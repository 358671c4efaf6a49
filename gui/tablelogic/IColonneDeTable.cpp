// The column's interface aggregate: the object-with-code slots (the shared
// table, instantiated here) forward to the column's object part, the
// column's slots to the column.
#include "gui/tablelogic/IColonneDeTable.h"

#include "gui/objet/CIObjetAPCodeOBJTableT_impl.h"

template class CIObjetAPCodeOBJTableT<IColonneDeTable, CIColonneDeTable>;

CIColonneDeTable::CIColonneDeTable(CColonneDeTable* pclColonne)
    : CIObjetAPCodeOBJTableT<IColonneDeTable, CIColonneDeTable>(pclColonne), m_pclColonne(pclColonne) {}
CIColonneDeTable::~CIColonneDeTable() = default;

void CColonneDeTable::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIColonneDeTable(this)));
}

int CIColonneDeTable::nGetLargeurCol() { return m_pclColonne->nGetLargeurCol(); }
void CIColonneDeTable::SetLargeurColKV(int n) { m_pclColonne->SetLargeurColKV(n); }
int CIColonneDeTable::bIsVisible() { return m_pclColonne->bIsVisible() ? 1 : 0; }
const wchar_t* CIColonneDeTable::pszGetTitre() { return m_pclColonne->m_sTitre.pszGet(); }
void CIColonneDeTable::SetTitre(const wchar_t* psz) { m_pclColonne->SetTitre(psz); }
int CIColonneDeTable::nGetType() { return m_pclColonne->m_nType; }
int CIColonneDeTable::bGetEstTriable() { return m_pclColonne->bGetEstTriable() ? 1 : 0; }
void CIColonneDeTable::SetEstTriable(int b) { m_pclColonne->SetEstTriable(b != 0); }
int CIColonneDeTable::bGetSaisissable() { return m_pclColonne->bGetSaisissable() ? 1 : 0; }
void CIColonneDeTable::SetSaisissable(int b) { m_pclColonne->m_bSaisissable = b; }
int CIColonneDeTable::bGetFixeeAGauche() { return m_pclColonne->bGetFixeeAGauche() ? 1 : 0; }
void CIColonneDeTable::SetFixeeAGauche(int b) { m_pclColonne->SetFixeeAGauche(b != 0); }
void CIColonneDeTable::xToBuffer(CSimpleBuffer* pcl) { m_pclColonne->xToBuffer(pcl); }
void CIColonneDeTable::xFromBuffer(CSimpleBuffer* pcl) { m_pclColonne->xFromBuffer(pcl); }
void* CIColonneDeTable::pIGetCellule(int64_t nLigne) { return m_pclColonne->_vpclCreateCellule(nLigne, 0); }
int CIColonneDeTable::bGetAjustable() { return m_pclColonne->bGetAjustable() ? 1 : 0; }
void CIColonneDeTable::SetAjustable(int b) { m_pclColonne->m_bAjustable = b; }
int CIColonneDeTable::bGetDeplacable() { return m_pclColonne->m_bDeplacable; }
void CIColonneDeTable::SetDeplacable(int b) { m_pclColonne->m_bDeplacable = b; }
int CIColonneDeTable::eGetVisibiliteBtnCombo() { return m_pclColonne->m_nModeBoutonCombo; }
void CIColonneDeTable::SetVisibiliteBtnCombo(int e) { m_pclColonne->m_nModeBoutonCombo = e; }
int CIColonneDeTable::bMultiligne() { return m_pclColonne->bMultiligne() ? 1 : 0; }
void CIColonneDeTable::SetMultiligne(int b) { m_pclColonne->m_bMultiligne = b; }
int CIColonneDeTable::bGetRecherchable() { return m_pclColonne->m_bRecherche; }
void CIColonneDeTable::SetRecherchable(int b) { m_pclColonne->m_bRecherche = b; }
int CIColonneDeTable::eGetVAlign() { return m_pclColonne->m_eVAlign; }
void CIColonneDeTable::SetVAlign(int e) { m_pclColonne->m_eVAlign = e; }
int CIColonneDeTable::nGetNumHelp() { return m_pclColonne->nGetNumHelp(); }
void CIColonneDeTable::SetNumHelp(int n) { m_pclColonne->SetNumHelp(n); }
void CIColonneDeTable::SetIDCode(uint64_t qwID) { m_pclColonne->SetQWID(qwID); }
void CIColonneDeTable::SetOperationAutomatique(int n, int b) { m_pclColonne->SetOperationAutomatique(n, b != 0); }
int CIColonneDeTable::bGetOperationAutomatique(int n) { return m_pclColonne->bGetOperationAutomatique(n) ? 1 : 0; }
void CIColonneDeTable::SetRetourAutoALaLigneHorsEdition(int b) { m_pclColonne->m_bRetourLigneAuto = b; }
int CIColonneDeTable::bGetRetourAutoALaLigneHorsEdition() { return m_pclColonne->m_bRetourLigneAuto; }
void* CIColonneDeTable::PIGetCellule() { return m_pclColonne->PIGetCellule(); }
void* CIColonneDeTable::piGetColonneDeTableConteneur() { return m_pclColonne->piGetColonneDeTableConteneur(); }
void CIColonneDeTable::SetLargeurEd(int n, int nFlags) { m_pclColonne->SetLargeurEd(n, nFlags); }
void* CIColonneDeTable::piGetMiseEnFormeConditonnelle() { return m_pclColonne->piGetMiseEnFormeConditonnelle(); }
int CIColonneDeTable::vnGetLargeurHierarchieEd() { return m_pclColonne->vnGetLargeurHierarchieEd(); }
int CIColonneDeTable::VisiteToutFormulePerso(CColonneDeTable::IVisiteurFormule* pi) {
    return m_pclColonne->VisiteToutFormulePerso(pi);
}
void CIColonneDeTable::AjouteFormulePerso(const wchar_t* pszInit, const wchar_t* pszItere, const wchar_t* pszFin) {
    m_pclColonne->AjouteFormulePerso(pszInit, pszItere, pszFin);
}
void CIColonneDeTable::SupprimeToutFormulePerso() { m_pclColonne->SupprimeToutFormulePerso(); }
int CIColonneDeTable::bStyleColonneAvecSurcharge() { return m_pclColonne->bStyleColonneAvecSurcharge() ? 1 : 0; }
void* CIColonneDeTable::piGetSurchargeStyleColonne() { return m_pclColonne->piGetSurchargeStyleColonne(); }
