#include "gui/table/AllOperationColonne.h"

#include "base/serial/KVBuffer.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/table/ChampTable.h"
#include "gui/table/TailleEcrite.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

CKVBuffer& operator<<(CKVBuffer& b, const COperationColonne& cl) {
    b << COperationColonne::VERSION << CTString(cl.pszGetLibelle());
    // The size counts only itself: nothing follows the label.
    b << uint32_t{4};
    return b;
}

CKVBuffer& operator>>(CKVBuffer& b, COperationColonne& cl) {
    CLecteurChamp clLecteur(b, b.nGetOffset());
    clLecteur.xExige(4);
    xdwGetCheckVersion(b, 1, CAllOperationColonne::VERSION_MAX_LUE);
    // The label in the table's code page once the operation has its table.
    CTString s;
    if (cl.m_pclTable)
        clLecteur.xLitLibelle(*cl.m_pclTable, s);
    else
        clLecteur.xLitTexte(s);
    cl.SetLibelle(s.pszGet());
    const size_t nPos = b.nGetOffset();
    const uint32_t nTaille = clLecteur.xLit<uint32_t>();
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
    return b;
}

CAllOperationColonne::CAllOperationColonne() {
    for (int i = 0; i < NB_OPERATION; i++) m_tabOperation[i].Init(nullptr, i);
}

void CAllOperationColonne::SetTable(CChampTable* pclTable) {
    m_pclTable = pclTable;
    for (COperationColonne& cl : m_tabOperation) cl.SetTable(pclTable);
}

void CAllOperationColonne::Term() {
    for (COperationColonne& cl : m_tabOperation) cl.Term();
}

CKVBuffer& operator<<(CKVBuffer& b, const CAllOperationColonne& cl) {
    b << CAllOperationColonne::VERSION;
    CTailleEcrite clTaille(b);
    b << int32_t{cl.bCalculVisiblePourOperation(5) ? 10 : 5};
    for (const COperationColonne& op : cl.m_tabOperation) b << op;
    clTaille.Patche();
    return b;
}

CKVBuffer& operator>>(CKVBuffer& b, CAllOperationColonne& cl) {
    CLecteurChamp clLecteur(b, b.nGetOffset());
    clLecteur.xExige(4);
    xdwGetCheckVersion(b, 1, CAllOperationColonne::VERSION_MAX_LUE);
    const size_t nPos = b.nGetOffset();
    const uint32_t nTaille = clLecteur.xLit<uint32_t>();
    const int32_t nNombre = clLecteur.xLit<int32_t>();
    const int n = nNombre < 0 ? 0 : nNombre > CAllOperationColonne::NB_OPERATION ? CAllOperationColonne::NB_OPERATION : nNombre;
    for (int i = 0; i < n; i++) b >> cl.m_tabOperation[i];
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
    return b;
}

bool CAllOperationColonne::bCalculVisiblePourOperation(int nOperation) const {
    if (!m_pclTable) return false;
    for (int i = 0; i < m_pclTable->nGetNbColonneEtAttribut(); i++) {
        CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(i);
        if (!pcl || !pcl->bGetOperationAutomatiqueVisible(nOperation)) continue;
        // A text column carries only the count and the application's
        // calculations.
        const bool bToujours = nOperation == 1 || nOperation >= 5;
        if (bToujours || !pcl->vbEstTexte() || pcl->vbEstNumerique()) return true;
    }
    return false;
}
