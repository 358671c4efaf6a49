// The planner's view of an expression or analysis node: the statement the
// node belongs to, the set of the statement's tables it uses (at most 64)
// and the set of its columns, and the parse position of the node. The
// expression nodes keep these sets up to date as their trees change.
#pragma once
#include <cstdint>

#include "base/utilitaires/DynamicBitSet.h"
#include "sql/analyse/InfoToken.h"

class CContext;
class CHashTableBounce;
class CInfoAccesNQ;
class ICommandeForOp;
class ICopyContextInfo;

class CNoeud {
public:
    static constexpr int NB_TABLE_MAX = 64;

    explicit CNoeud(ICommandeForOp* piRequete = nullptr) : m_piRequete(piRequete) {}
    virtual ~CNoeud() = default;
    CNoeud(const CNoeud&) = delete;
    CNoeud& operator=(const CNoeud&) = delete;

    ICommandeForOp* pclGetRequete() const { return m_piRequete; }
    virtual void SetRequete(ICommandeForOp* piRequete) { m_piRequete = piRequete; }

    // ---- Tables ----
    // Sizes the table set to nNombre tables (at most 64); the set is cleared.
    void SetTable(int nNombre);
    void AjouteTable(int nTable);
    // Union with another node's tables.
    void AjouteTable(const CNoeud* pcl);
    void VideTables() { m_qwTables = 0; }
    bool bTable(int nTable) const { return nTable >= 0 && nTable < NB_TABLE_MAX && (m_qwTables >> nTable) & 1; }
    bool bTableUnique() const { return m_qwTables != 0 && (m_qwTables & (m_qwTables - 1)) == 0; }
    bool bNoTable() const { return m_qwTables == 0; }
    // The lowest table of the set, -1 when empty.
    int nGetPremiereTable() const;
    uint64_t qwGetTables() const { return m_qwTables; }
    CFixedBitSet<64u> clGetTables() const {
        CFixedBitSet<64u> cl;
        cl.SetMot(0, static_cast<uint32_t>(m_qwTables));
        cl.SetMot(1, static_cast<uint32_t>(m_qwTables >> 32));
        return cl;
    }
    // The two table sets intersect / are equal (false against null).
    bool bTableEnCommun(const CNoeud* pcl) const { return pcl && (m_qwTables & pcl->m_qwTables) != 0; }
    bool bMemeTable(const CNoeud* pcl) const { return pcl && m_qwTables == pcl->m_qwTables; }

    // ---- Columns ----
    void SetColonne(int nNombre) { m_clColonnes.Resize(nNombre > 0 ? static_cast<uint32_t>(nNombre) : 0); }
    void AjouteColonne(int nColonne);
    void AjouteColonne(const CNoeud* pcl);
    const CDynamicBitSet& clGetColonnes() const { return m_clColonnes; }
    int nGetNbUseColonne() const { return static_cast<int>(m_clColonnes.nGetNbBit()); }
    bool bColonneUnique() const { return m_clColonnes.eGetNoOneMulti() == 1; }
    bool bColonneEnCommun(const CNoeud* pcl) const { return pcl && m_clColonnes.IsOverlap(pcl->m_clColonnes); }
    // The number of the n-th column (from 0) the node reads, -1 when it reads
    // fewer than n + 1 columns.
    int nGetColonneUse(int n) const;
    // The statement's description of that column access (null when there is
    // none). Defined with the statement-side services (sql/noeuds).
    CInfoAccesNQ* pclGetInfoAcces(int n) const;
    // Both sets of another node.
    void AjouteTableColonne(const CNoeud* pcl) {
        AjouteTable(pcl);
        AjouteColonne(pcl);
    }

    const CInfoToken& clGetPosition() const { return m_clPosition; }
    void SetPosition(const CInfoToken& cl) { m_clPosition = cl; }

    // Copies the statement, the sets and the position into another node.
    void DuplicationVers(CNoeud* pclCible) const;
    // Copies the planner part of pclSource: its sets, its position, and its
    // statement, or the statement's copy when the copy table holds one.
    void vxCopyContext(CContext* pclContexte, const CNoeud* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    virtual int CalcProfondeur() const { return 1; }

private:
    ICommandeForOp* m_piRequete;
    uint64_t m_qwTables = 0;
    CDynamicBitSet m_clColonnes;
    CInfoToken m_clPosition;
};
