// What the table's interface asks of the table beyond its other facets: the
// record write-back, the export code page, the minimum row height for
// resizing, the default internal window shown while loading, and the reads
// and writes of a break by its index.
#include <algorithm>

#include "gui/application/Exe.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleTable.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"

// xTableEnregistre is in ChampTableFichierEcriture.cpp.

uint32_t CChampTable::dwGetCodePageExport() const {
    // A forced code page replaces the table's own only when it is non-zero: with 0 forced and 1252
    // in the member, the result is 1252.
    const uint32_t dwForce = static_cast<uint32_t>(OBJ_dwGetCodePageForce());
    return dwForce != 0 ? dwForce : m_dwCodePageExport;
}

// Takes the height of one text line in the even rows' caption, less 2, with a floor of 3: 17 gives
// 15, 4 gives 3. If the list style is not a CStyleTable, h stays 0 and the floor is returned.
int CChampTable::nGetHauteurMinRedimLigneEdition() {
    int h = 0;
    if (CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe())) {
        CInfoDessinPourCalcTaille clInfo;
        h = pclStyle->clGetLibellePair().nGetHauteur1LigneTexte(&clInfo);
    }
    return std::max(3, h - 2);
}

// Any language number other than 1 falls back to the IW_ name. Both names are literals, so the
// caller must not free the result.
const wchar_t* CChampTable::s_pszGetNomDefautFIEtatChargement(int nLangue) {
    return nLangue == 1 ? L"FI_EtatChargementTable" : L"IW_StatLoadingTable";
}

bool CChampTable::bGetHautDeRupture(int nRupture) const {
    // The range test must stay first: it keeps pclGetRupture from being called with a bad index.
    // With two breaks, index 2 or -1 reads as false.
    return nRupture >= 0 && nRupture < nGetNbRupture() && pclGetRupture(nRupture)->bHautVisible();
}
bool CChampTable::bGetBasDeRupture(int nRupture) const {
    return nRupture >= 0 && nRupture < nGetNbRupture() && pclGetRupture(nRupture)->bBasVisible();
}
const wchar_t* CChampTable::pszGetNomRubriqueRupture(int nRupture) const {
    return nRupture >= 0 && nRupture < nGetNbRupture() ? pclGetRupture(nRupture)->pszGetRubrique() : L"";
}
int CChampTable::nGetNumAttributRupture(int nRupture) const {
    return nRupture >= 0 && nRupture < nGetNbRupture() ? pclGetRupture(nRupture)->nGetNumColOuAttRupture() : -1;
}
// A result of 0 can also mean that the index is out of range.
int CChampTable::nGetHauteurHautDeRupture(int nRupture) const {
    return nRupture >= 0 && nRupture < nGetNbRupture() ? pclGetRupture(nRupture)->clGetHaut().nGetHauteurAPI() : 0;
}
int CChampTable::nGetHauteurBasDeRupture(int nRupture) const {
    return nRupture >= 0 && nRupture < nGetNbRupture() ? pclGetRupture(nRupture)->clGetBas().nGetHauteurAPI() : 0;
}
void CChampTable::SetHauteurHautDeRupture(int nRupture, int nHauteur) {
    // An index out of range is ignored silently.
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return;
    pclGetRupture(nRupture)->clGetHaut().SetHauteurAPI(nHauteur);
    // The height is stored whatever bVivant() says; only the geometry update depends on it.
    if (bVivant()) UpdateGeometry(0, 0);
}
void CChampTable::SetHauteurBasDeRupture(int nRupture, int nHauteur) {
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return;
    pclGetRupture(nRupture)->clGetBas().SetHauteurAPI(nHauteur);
    if (bVivant()) UpdateGeometry(0, 0);
}
