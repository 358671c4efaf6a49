#include "sql/expressions/Noeud.h"

#include "base/containers/HashTableBounce.h"

void CNoeud::SetTable(int nNombre) {
    (void)nNombre;  // the set holds the 64 tables a statement may have
    m_qwTables = 0;
}

void CNoeud::AjouteTable(int nTable) {
    if (nTable >= 0 && nTable < NB_TABLE_MAX) m_qwTables |= uint64_t{1} << nTable;
}

void CNoeud::AjouteTable(const CNoeud* pcl) {
    if (pcl) m_qwTables |= pcl->m_qwTables;
}

int CNoeud::nGetPremiereTable() const {
    if (m_qwTables == 0) return -1;
    return __builtin_ctzll(m_qwTables);
}

void CNoeud::AjouteColonne(int nColonne) {
    if (nColonne >= 0) m_clColonnes.SetBit(static_cast<uint32_t>(nColonne));
}

void CNoeud::AjouteColonne(const CNoeud* pcl) {
    if (pcl) m_clColonnes.Union(pcl->m_clColonnes);
}

int CNoeud::nGetColonneUse(int n) const {
    if (n < 0) return -1;
    for (int d = m_clColonnes.IteratorBegin(); d >= 0; d = m_clColonnes.IteratorNext(d))
        if (n-- == 0) return d;
    return -1;
}

void CNoeud::DuplicationVers(CNoeud* pclCible) const {
    pclCible->m_piRequete = m_piRequete;
    pclCible->m_qwTables = m_qwTables;
    pclCible->m_clColonnes = m_clColonnes;
    pclCible->m_clPosition = m_clPosition;
}

void CNoeud::vxCopyContext(CContext*, const CNoeud* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*,
                           unsigned) {
    m_qwTables = pclSource->m_qwTables;
    m_clColonnes = pclSource->m_clColonnes;
    m_clPosition = pclSource->m_clPosition;
    void* pCopie = nullptr;
    if (pclSource->m_piRequete && pclTable && pclTable->bGetElement(pclSource->m_piRequete, &pCopie, nullptr))
        m_piRequete = static_cast<ICommandeForOp*>(pCopie);
    else
        m_piRequete = pclSource->m_piRequete;
}
