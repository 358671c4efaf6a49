// Helpers shared by the older optimizer's nodes: the table supplier of its
// selections, name comparison ignoring case and accents, and the context
// copies of conditions and nodes.
#pragma once
#include <vector>

class CCondition;
class CContext;
class CConditionSimple;
class COpExpression;
class CHashTableBounce;
class COpAnalyse;
class CTableauView;
class ICommandeForOp;
class ICopyContextInfo;
class IDataAccess;
class ITableManager;

namespace optimiseur {

// A new access to the named table, one reference for the caller: an access
// already open under that name, else the table opened with its views. A
// table the manager cannot open throws the manager's error (or 28000002
// when it gives none).
IDataAccess* xpiNouvelAcces(ITableManager* piGestionnaire, ICommandeForOp* piRequete, const wchar_t* pszTable,
                            const CTableauView* pclVues);

// Names compared ignoring case and accents; a null name equals no name.
bool bMemeNom(const wchar_t* psz1, const wchar_t* psz2);

// The copy table's copy of a condition, made when missing (no reference
// added).
CConditionSimple* pclCopieCondition(CConditionSimple* pclSource, CContext* pclContexte, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions);
// The copies of an array of conditions, one reference each.
void CopieConditions(std::vector<CConditionSimple*>* ptabCible, const std::vector<CConditionSimple*>& tabSource,
                     CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions);

// The node fabrique builds over a copy of the condition's expression (over
// null without condition), for the duplicates of the nodes that own a
// condition; the copy's first reference is released once the node holds
// its own, or when fabrique throws.
COpAnalyse* pclNoeudSurCopie(const CCondition* pclCondition, ICommandeForOp* piRequete,
                             COpAnalyse* (*fabrique)(COpExpression*, ICommandeForOp*));

// Registers (source, copy) and fills the new node; the node is deleted and
// null answered when the copy table refuses the pair.
COpAnalyse* pclNouvelleCopie(COpAnalyse* pclCopie, COpAnalyse* pclSource, CContext* pclContexte,
                             CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions);

}  // namespace optimiseur
