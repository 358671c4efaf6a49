// The nodes of the relational analysis tree that the older query optimizer
// works on: COpAnalyse (kind, projection) and its one-, two- and n-child
// forms COpUnaire, COpBinaire and COpNaire, which own their children. A
// WHERE condition becomes such a tree through COpExpression::Analyse.
//
// The planner's concrete nodes (selection, products, joins, union) and the
// rules combining them live in sql/optimiseur, which registers their makers
// here (STFabriqueAnalyse).
#pragma once
#include <cstdint>

#include "base/abi/ICommandeSql.h"
#include "base/utilitaires/DynamicBitSet.h"
#include "sql/requetes/EnumInfoRubriqueNop.h"
#include "sql/expressions/Noeud.h"

class CContext;
class CHashTableBounce;
class COpExpression;
class ICopyContextInfo;
class ITableManager;
class CCorrecteurSqlNQExec;
class CSearchOptimContext;
class IDataAccess;

enum eOPANALYSE : int32_t {
    OPANALYSE_SELECTION = 0,
    OPANALYSE_JOINTURE = 1,  // cartesian product or join
    OPANALYSE_UNION = 2,
};

class COpAnalyse : public CNoeud, public CEnumInfoRubriqueNop {
public:
    // The projection sized to the statement's column count.
    COpAnalyse(eOPANALYSE eGenre, ICommandeForOp* piRequete);
    COpAnalyse();
    ~COpAnalyse() override = default;

    eOPANALYSE eGetGenre() const { return m_eGenre; }
    void SetProjection(int nNombre) { m_clProjection.Resize(nNombre > 0 ? static_cast<uint32_t>(nNombre) : 0); }
    void AjouteProjection(int nColonne);
    const CDynamicBitSet& clGetProjection() const { return m_clProjection; }

    // ---- Enumeration: the base lists nothing (the rest answered by CEnumInfoRubriqueNop) ----
    IInfoRubrique* piEnumRubriqueOUT(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned&) override { return nullptr; }
    // The column numbers behind the enumerations, from a cursor starting at
    // 0, -1 at the end: the projection's columns (what the node outputs),
    // and the node's own column set (what it uses).
    int nEnumColonneProjection(unsigned& nCurseur) const;
    int nEnumColonneIN(unsigned& nCurseur) const;

    // ---- Analysis ----
    virtual COpAnalyse* Duplique() const = 0;
    // The projection from the statement's column sets: each column of the
    // first set, then of the second, whose table is one of the node's; the
    // statement's table -2 stops the definition.
    virtual void DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2);
    virtual COpAnalyse* DecoupeJointure(ITableManager*, CCorrecteurSqlNQExec*, CSearchOptimContext*) {
        return Duplique();
    }
    virtual IDataAccess* pclCreeDataAccess(ITableManager*, CCorrecteurSqlNQExec*, int) { return nullptr; }
    // Context copy: registers (source, this) in the copy table, copies the
    // planner part, the kind and the projection; an exception leaves the
    // copy as far as it got. The base makes no copy of its own (null); each
    // planner node makes one of its class.
    virtual void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    virtual COpAnalyse* vxpclCopyContext(CContext*, CHashTableBounce*, ICopyContextInfo*, unsigned) { return nullptr; }
    // The copy of a node: the one the copy table holds, else a new one.
    static COpAnalyse* s_pclCopie(COpAnalyse* pclSource, CContext* pclContexte, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions);
    // The tree completed with a product by a selection for every table of
    // the statement it lacks; this node becomes the leftmost leaf.
    COpAnalyse* CompleteTable();
    // The same on a duplicate, for the tables of pclAutre it lacks.
    COpAnalyse* CompleteTable(const COpAnalyse* pclAutre);
    // Copies the planner part and the projection.
    void DuplicationVers(COpAnalyse* pclCible) const;
    // A new selection over the condition through the registered maker.
    static COpAnalyse* s_xpclNouvelleSelection(COpExpression* pclCondition, ICommandeForOp* piRequete);

protected:
    eOPANALYSE m_eGenre;
    CDynamicBitSet m_clProjection;

private:
    COpAnalyse* _pclComplete(uint64_t qwTables);
};

class COpUnaire : public COpAnalyse {
public:
    using COpAnalyse::COpAnalyse;
    ~COpUnaire() override;
    COpAnalyse* GetOperande(int) const { return m_pclFils; }
    void SetOperande(int, COpAnalyse* pcl) { m_pclFils = pcl; }
    int CalcProfondeur() const override { return 1 + (m_pclFils ? m_pclFils->CalcProfondeur() : 0); }
    void DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) override;
    void DuplicationVers(COpUnaire* pclCible) const;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

protected:
    COpAnalyse* m_pclFils = nullptr;
};

class COpBinaire : public COpAnalyse {
public:
    using COpAnalyse::COpAnalyse;
    ~COpBinaire() override;
    COpAnalyse* GetOperande(int i) const { return i == 0 ? m_pclGauche : m_pclDroite; }
    void SetOperande(int i, COpAnalyse* pcl) { (i == 0 ? m_pclGauche : m_pclDroite) = pcl; }
    int CalcProfondeur() const override;
    void DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) override;
    void DuplicationVers(COpBinaire* pclCible) const;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

protected:
    COpAnalyse* m_pclGauche = nullptr;
    COpAnalyse* m_pclDroite = nullptr;
};

class COpNaire : public COpAnalyse {
public:
    ~COpNaire() override;
    int nGetNbOperande() const { return m_nFils; }
    COpAnalyse* GetOperande(int i) const { return i >= 0 && i < m_nFils ? m_ppclFils[i] : nullptr; }
    void SetOperande(int i, COpAnalyse* pcl) {
        if (i >= 0 && i < m_nFils) m_ppclFils[i] = pcl;
    }
    // Appends a child (owned) and adds its tables to the node's.
    void AjouteOperande(COpAnalyse* pcl);
    int CalcProfondeur() const override;
    void DefinitProjection(const CDynamicBitSet& clColonnes, const CDynamicBitSet* pclColonnes2) override;
    void DuplicationVers(COpNaire* pclCible) const;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

protected:
    COpNaire(eOPANALYSE eGenre, ICommandeForOp* piRequete) : COpAnalyse(eGenre, piRequete) {}
    COpNaire() = default;

private:
    COpAnalyse** m_ppclFils = nullptr;
    int m_nFils = 0;
    int m_nCapacite = 0;
};

// Context copy of an array of analysis nodes: each node's copy (the copy
// table's, else its own) at the node's index in the target array.
template <typename T>
class CTTableau;
void xCopyArrayCOpAnalyse(CTTableau<COpAnalyse*>* ptabCible, const CTTableau<COpAnalyse*>& tabSource,
                          CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                          unsigned nOptions);

// The makers of the planner's concrete nodes (selection, n-ary product,
// product of two trees, AND / OR of two trees), registered by the area that
// defines them (sql/optimiseur); the condition-to-tree walk and the
// completion with products build through them. A missing maker is the
// module's internal error.
struct STFabriqueAnalyse {
    // A selection over the condition (null: none), with its tables and columns.
    COpAnalyse* (*pfnSelection)(COpExpression* pclCondition, ICommandeForOp* piRequete);
    // An n-ary product holding the condition as its one join condition.
    COpAnalyse* (*pfnProduitN)(COpExpression* pclJointure, ICommandeForOp* piRequete);
    // The product of two trees (taken over), with the tables of both.
    COpAnalyse* (*pfnProduit)(COpAnalyse* pclGauche, COpAnalyse* pclDroite);
    // The AND (24) or OR (25) of two trees, which it takes over.
    COpAnalyse* (*pfnOperateur)(int eOp, COpAnalyse* pclGauche, COpAnalyse* pclDroite);
};
extern STFabriqueAnalyse g_stFabriqueAnalyse;
