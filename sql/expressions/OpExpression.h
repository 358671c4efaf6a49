// COpExpression, the base of every node of an SQL expression tree: an
// operator kind, at most two counted operands, the cached result type and
// digit counts, the comparison settings, two work values and an optional
// held value, and the positions of its operator and of the whole
// expression. It implements the arithmetic, comparison and logical
// operators itself; columns, literals, parameters, predicates and functions
// are subclasses that replace part of its operations.
//
// Nodes are shared by reference count (CKVUnknown, starting at 0): whoever
// stores a node adds a reference, dwRelease drops one and destroys the node
// at 0. Every walk of a tree goes through the operand protocol
// (vppclGetOperande), so a subclass with more operands replaces that
// operation (and vpclGetOperande when its read-only answer differs) and
// carries the member
//     [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
// to be reached by every walk. Walks are recursive; the trees built from SQL
// text are bounded in depth by the grammar.
//
// The typing and checking (OpExpressionType.cpp), evaluation and comparison
// (OpExpressionEvalue.cpp) and simplification (OpExpressionSimplifie.cpp) of
// the nodes are defined in the area sql/noeuds, which sees the statements and
// the operand classes they need.
#pragma once
#include <cstdint>

#include "base/platform/KVUnknown.h"
#include "base/values/Any.h"
#include "sql/analyse/InfoToken.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/expressions/Noeud.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/types/TypesNQ.h"

class CCommandeSqlRub;
class CConditionSimple;
class CCorrecteurSql;
class CExpEvaluable;
class CFichiersArbre;
class CGestionErreur;
class CParameterValueSet;
class CPreFilter;
class CRequeteSelect;
class CTabValParser;
class ICombinaisonVM;
class IDataAccess;
class IDataAccessSqlOp;
class IEnumerationVM;
class IExpOpExpression;
class IGlobalAnalyse;
class ILocale;
class ICollator;
class COpAnalyse;
class COpColonne;
class CDateTime;
class ITableManager;
template <typename T>
class CTTableau;
template <typename T>
class CXYString;

class COpExpression : public CKVUnknown, public CNoeud {
public:
    // Flags A.
    static constexpr uint8_t FLAGA_COMPARE_TEL_QUEL = 0x04;  // compare the values as they are
    static constexpr uint8_t FLAGA_TYPES_COMPARAISON = 0x08; // comparison fields settled
    static constexpr uint8_t FLAGA_LITTERAL_ENUMERE = 0x10;  // literal compared to an enumeration
    static constexpr uint8_t FLAGA_TEST_DYNAMIQUE = 0x20;    // dynamic-type test done
    static constexpr uint8_t FLAGA_TYPE_DYNAMIQUE = 0x40;    // an operand has a dynamic type
    static constexpr uint8_t FLAGA_CAST_RESULTAT = 0x80;     // cast the result to the declared type
    // Flags B.
    static constexpr uint8_t FLAGB_COMPARAISON_UNICODE = 0x01;
    static constexpr uint8_t FLAGB_TROP_GRAND_DISJONCTIF = 0x02;
    static constexpr uint8_t FLAGB_NEGATION = 0x04;
    // On both operands of a comparison that needs a conversion: key forms of
    // the values are made with the conversion mode 0x20.
    static constexpr uint8_t FLAGB_CAST_COMPARAISON = 0x10;

    // Kind, statement and one reference to each operand given; result type
    // 0, digit counts -1, flags A 0x80, no held value.
    COpExpression(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, ICommandeForOp* piRequete);
    // An empty node (kind 0) that a context copy fills.
    COpExpression();
    // The node as a column node, or null: what a dynamic_cast answers,
    // without its walk of the class tree.
    virtual COpColonne* vpclCommeColonne() noexcept { return nullptr; }
    COpExpression(const COpExpression&) = delete;
    COpExpression& operator=(const COpExpression&) = delete;

    // ---- Virtual operations, in their order ----
    // Releases both operands and the held value.
    ~COpExpression() override;
    virtual void SetPositionFormat(const CInfoToken&) {}
    virtual void SetPositionEscape(const CInfoToken&) {}
    virtual CAny* pclGetValeur() { return m_pclValeur; }
    // bEvalue, then the held value.
    virtual CAny* pclEvalueAndGetValeur();
    virtual CAny* pclEvalueAndGetValeurSupLike() { return pclEvalueAndGetValeur(); }
    virtual CAny* pclGetValeurSupLike() { return m_pclValeur; }
    virtual CAny* pclGetValeurFormat() { return pclGetValeur(); }
    virtual bool bHasValeur() const { return m_pclValeur != nullptr; }
    // The cached result type, not computed.
    virtual eNQTYPES eGetTypeNQ() const { return m_eTypeNQ; }
    // The language type of the result.
    virtual uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur);
    // Operand protocol: from a cursor starting at 0, the next non-null
    // operand (its field's address for vppclGetOperande), the cursor moved
    // past it; null at the end.
    virtual COpExpression* vpclGetOperande(unsigned& nCurseur) const;
    virtual COpExpression** vppclGetOperande(unsigned& nCurseur);
    // The walks' form of vpclGetOperande, with the same answer: a node whose
    // class keeps its operands in the two fields is read in place, without
    // a virtual call.
    COpExpression* pclOperandeSuivant(unsigned& nCurseur) const {
        return m_bOperandesPropres ? vpclGetOperande(nCurseur) : _pclOperandeDesChamps(nCurseur);
    }
    // The same for vppclGetOperande.
    COpExpression** ppclOperandeSuivant(unsigned& nCurseur) {
        return m_bOperandesPropres ? vppclGetOperande(nCurseur) : _ppclOperandeDesChamps(nCurseur);
    }
    virtual bool vbIsBorneSupLike() const { return false; }
    // A 4-byte integer 0.
    virtual CAny clGetValeurDefaut(CCorrecteurSql* pclCorrecteur);
    // The enumeration or combination of the value: operand 1's, null without
    // operand 1.
    virtual IEnumerationVM* piGetEnumerationVM(const ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces);
    virtual ICombinaisonVM* piGetCombinaisonVM(const ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces);
    // The storage size of the result in bytes.
    virtual int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                                   int bAvecTerminateur) const;
    // The integer and decimal digits of the result.
    virtual void InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                 IDataAccessSqlOp* piAcces);
    // The first non-null answer of the operands.
    virtual const wchar_t* pszGetUnicodeLocale(IDataAccess* piAcces);
    // The first non-null answer of the operands.
    virtual ILocale* xpiGetCollator() const;
    // Appends the normalised text of the node (literal places recorded in
    // pclValeurs when given).
    virtual void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const;
    // Appends the SQL of the node for a target data access (null: the
    // statement's own text); false as soon as an operand's writer fails.
    virtual bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags);
    // Same kind and pairwise equal operands, as many on each side.
    virtual bool operator==(const COpExpression& cl) const;
    // operator==, or two binary nodes of the same kind outside 9 to 23 whose
    // operands are equal crosswise.
    virtual bool bCompareSouple(const COpExpression& cl) const;
    // Binds every operand to a data access; answers the access.
    virtual IDataAccess* xpiInitItemData(IDataAccess* piAcces);
    // The key type word merged by the database engine from the operands'.
    virtual int wGetTypeCle() const;
    // A new node of the same kind over duplicates of the operands: the
    // duplicate shares no node with its source.
    virtual COpExpression* Duplique(int a, int b) const;
    // Copies this node's own fields into a duplicate.
    virtual void DuplicationVers(COpExpression* pclCible) const;
    // Negates a condition in place.
    virtual void vNegation();
    // The node of the relational analysis tree of a condition.
    virtual COpAnalyse* Analyse() const;
    // The node's statement, and every operand's.
    void SetRequete(ICommandeForOp* piRequete) override;
    // The check: false once an error has been raised.
    virtual bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode);
    virtual bool vbVerifieGroupBy(CCorrecteurSql*) { return true; }
    virtual bool vbVerifieHaving(CCorrecteurSql* pclCorrecteur);
    // Prepares the node and answers the node that takes its place.
    virtual COpExpression* pclInitAnalyse(int n, COpExpression* pclParent);
    // Table and column sets; each operand replaced by its pclInitAnalyse.
    virtual void InitAnalyse(int n, COpExpression* pclParent);
    // True when the expression reads only the given tables: every operand
    // answers true. A column of another table answers false and is written
    // to *ppclColonne.
    virtual bool vbUseOnlyTable(const CFixedBitSet<64u>& clTables, COpColonne** ppclColonne);
    // The value of the node for the current row.
    virtual void Evalue(CAny* pclResultat);
    // The result item type (computed once and cached).
    virtual eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces);
    // Operand 1's answer, else operand 2's.
    virtual const wchar_t* pszGetFileName() const;
    // The first non-null answer of the operands.
    virtual const COpExpression* vpclGetPremiereColonne() const;
    // Replaces each operand by its answer when it answers one; null.
    virtual COpExpression* pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect);
    virtual void PatchAferMergeSubQueryInSubQuery(CCommandeSqlRub* pclRequete);
    // Held-value evaluation: true when the held value was computed.
    virtual bool bEvalue();
    virtual bool bIsParamInterne() const { return false; }
    // Parameter replacement (see bRemplaceParametreComplet): the node itself,
    // another node that takes its place, or null when it drops out (or on
    // failure, with the error in the sink).
    virtual COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n);
    virtual void RemplieParamSousRequetes(CCommandeSqlRub* pclRequete);
    virtual void ConvertTableToPhysicalName(ITableManager* piManager, int n);
    virtual void ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse);
    // Whether the sub-tree has the same value for every row.
    virtual bool vbConstant(int n) const;
    // False for the user-name kinds, whose answer changes with the caller.
    virtual bool vbOpDeterministic() const;
    // False for a real result; otherwise every operand is precise.
    virtual bool vbPrecise() const;
    // True when the result type is only known at evaluation.
    virtual bool vbTypeDynamique() const;
    virtual void SetJoinPlus(CCommandeSqlRub* pclRequete, int n);
    virtual void vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple* pclCondition);
    // True when a column of the tree reads a file (with the same
    // from-main-query mark) already in the set; the columns add theirs.
    virtual bool vbMemeFichierDansArbre(CFichiersArbre* pclFichiers);
    virtual bool vbJointureMultiFichier(const wchar_t** ppszFichier);
    virtual bool vbFromMainQuery() const;
    virtual void vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                                       CHashTableBounce* pclVus);
    // The column of the tree that best serves as a key of piAcces: the
    // better of the operands' answers (COpColonne::sBestColonne); null when
    // no column of the tree is on that access. Defined with the column node
    // in sql/operandes.
    virtual COpColonne* pclGetBestColonne(IDataAccess* piAcces);
    // The first integer folded into a string function when it was built
    // (LEFT's constant length); -1 for every other node.
    virtual int nGetVal1() const { return -1; }
    // Recomputes the table set from the operands (not for a column node).
    virtual void vReinitProjection();
    // 1 + the larger operand depth.
    int CalcProfondeur() const override;
    // Context copy of the base fields from pclSource (copy table: source to
    // copy, compared by address; see InitTableCopieContexte).
    virtual void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new node copied into a context, null when it could not be made.
    virtual COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                           ICopyContextInfo* piInfo, unsigned nOptions);
    // The value the node gives for every row, read where it keeps it (a
    // literal's); null for a node whose value is evaluated (every other).
    virtual const CAny* vpclValeurFixe() { return nullptr; }

    // ---- Operands ----
    COpExpression* pclGetOperande1() const { return m_pclOperande1; }
    COpExpression* pclGetOperande2() const { return m_pclOperande2; }
    // Replaces an operand (nothing when it is the same object).
    void SetOperande1(COpExpression* pcl) { _Remplace(m_pclOperande1, pcl); }
    void SetOperande2(COpExpression* pcl) { _Remplace(m_pclOperande2, pcl); }
    void SwapOperande12();
    // Depth first, operand 1's branch first: replaces the first field that
    // holds pclAncien by pclNouveau; true when one was replaced.
    bool bRechercheRemplaceOp(COpExpression* pclAncien, COpExpression* pclNouveau);
    // Through the two operand fields directly: as CalcProfondeur.
    int nGetProfondeur() const;
    // Appends every column node (kind 47) of the tree, depth first, once.
    void GetColonneList(CTTableau<const COpExpression*>* ptab) const;
    // The address of the first operand field holding a column node: operand
    // 1's field, its sub-tree, operand 2's field, its sub-tree; else null.
    COpExpression** ppclGetParentPremiereColonne();
    bool bDeterministic() const;
    // Applies a node's parameter replacement to the field: the field takes
    // the answer (a reference added, the old node released); a null answer
    // clears the field, unless the sink holds an error (failure: false).
    static bool bRemplaceParametreComplet(COpExpression** ppclChamp, CParameterValueSet& clValeurs,
                                          CGestionErreur* pclErreur, int n);

    // ---- Fields ----
    eOPEXPRESSION eGetOp() const { return m_eOp; }
    void SetOp(eOPEXPRESSION e) { m_eOp = e; }
    void SetTypeNQ(eNQTYPES e) { m_eTypeNQ = e; }
    int nGetPartieEntiere() const { return m_nPartieEntiere; }
    int nGetPartieDecimale() const { return m_nPartieDecimale; }
    void SetPartiesEntiereDecimale(int nEntiere, int nDecimale) {
        m_nPartieEntiere = nEntiere;
        m_nPartieDecimale = nDecimale;
    }
    uint8_t nGetFlagsA() const { return m_nFlagsA; }
    uint8_t nGetFlagsB() const { return m_nFlagsB; }
    void SetFlagsA(uint8_t n) { m_nFlagsA = n; }
    void SetFlagsB(uint8_t n) { m_nFlagsB = n; }
    void SetTokenOp(const CInfoToken& cl) { m_clTokenOp = cl; }
    void SetTokenExpression(const CInfoToken& cl) { m_clTokenExpression = cl; }
    const CInfoToken& clGetTokenOp() const { return m_clTokenOp; }
    const CInfoToken& clGetTokenExpression() const { return m_clTokenExpression; }
    // Replaces the held value (the node owns it; null removes it).
    void SetValeur(CAny* pclValeur);
    // A new read-only view of the node for the data layer, with one
    // reference (defined in sql/evaluables).
    IExpOpExpression* piGetIExpOpExpression() const;

    // ---- Typing and checking ----
    // The result type of an arithmetic kind for operand types a and b.
    eNQTYPES __eGetTypeNQOperation(eNQTYPES a, eNQTYPES b) const;
    // Integer and decimal digits of a result type (not 41).
    static void _GetIntegerAndDecimalPart(eNQTYPES eType, int* pnEntiere, int* pnDecimale);
    // Literal casts for comparisons (kinds 9 to 23 with both operands).
    bool __bVerifieCast(CCorrecteurSql* pclCorrecteur);
    static bool _s_bVerifieCastComp(COpExpression* a, COpExpression* b, eOPEXPRESSION eOp, ICommandeForOp* piRequete,
                                    CCorrecteurSql* pclCorrecteur);
    // Warning on a comparison of two text columns whose keys differ.
    void __CheckWarning(CCorrecteurSql* pclCorrecteur);
    // Argument checks and readers of the function nodes.
    bool _bVerifieExpressionConvertibleEntier(CCorrecteurSql* pclCorrecteur, COpExpression* pclArgument,
                                              int nArgument, const wchar_t* pszFonction);
    bool _bVerifieExpressionConvertibleDate(CCorrecteurSql* pclCorrecteur, COpExpression* pclArgument, int nArgument,
                                            const wchar_t* pszFonction);
    bool _xbGetValeurEntier(COpExpression* pclArgument, int nArgument, const wchar_t* pszFonction, int& nValeur) const;
    bool _xbGetValeurDate(COpExpression* pclArgument, int nArgument, const wchar_t* pszFonction, bool bHeurePermise,
                          CDateTime& clValeur) const;

    // ---- Evaluation and comparison ----
    // The collator for text comparisons: the node's, else the statement's;
    // throws 28000012 without either (nLieu marks the caller).
    void xpiGetCollatorWithError(ILocale** ppiLocale, ICollator** ppiCollator, unsigned nLieu = 1) const;
    // With ppclPremier/ppclSecond, a literal side is not copied: the pointer
    // is set to the literal's kept converted value (else to the output).
    void _ConversionFoncComparaison2(CAny* pclPremier, CAny* pclSecond, CAny* pclNonConverti = nullptr,
                                     CAny** ppclPremier = nullptr, CAny** ppclSecond = nullptr);
    void _ConversionFoncComparaison2Dyn(CAny* pclPremier, CAny* pclSecond);
    // The language type both sides of a comparison are converted to.
    static uint16_t swMergeKLTypeForComp(eNQTYPES a, eNQTYPES b);
    void PrepareValeurAvecEspace(CAny* pclValeur);
    static void _CompleteEspace(CAny* pclValeur, int nLongueur);
    static void _RetireEspace(CAny* pclValeur);
    // -1, 0 or 1 for a before, equal to or after b; 2 when the collator fails.
    int _eCompUnicode(CAny& a, CAny& b, int bModeCle) const;
    int _eCompUnicode(CAny& a, CAny& b) const;
    int _nEgaliteUnicode(CAny& a, CAny& b, CAny* pclResultat);
    int _nDifferentUnicode(CAny& a, CAny& b, CAny* pclResultat);
    int _nInferieurUnicode(CAny& a, CAny& b, CAny* pclResultat);
    int _nInfEgalUnicode(CAny& a, CAny& b, CAny* pclResultat);
    int _nSuperieurUnicode(CAny& a, CAny& b, CAny* pclResultat);
    int _nSupEgalUnicode(CAny& a, CAny& b, CAny* pclResultat);
    int _nEgaliteUnicode(CAny& a, CAny& b, int* pnEgal);
    int nEgaliteUnicode(CAny& a, CAny& b, int* pnResultat, int bModeCle);
    int nInferieurUnicode(CAny& a, CAny& b, int* pnResultat);
    int nInfEgalUnicode(CAny& a, CAny& b, int* pnResultat);
    int nSuperieurUnicode(CAny& a, CAny& b, int* pnResultat);
    int nSupEgalUnicode(CAny& a, CAny& b, int* pnResultat);
    static int nEgaliteUnicode(ILocale* piLocale, CAny* a, CAny* b, int* pnResultat);
    static int nSuperieurUnicode(ILocale* piLocale, CAny* a, CAny* b, int* pnResultat);
    // The comparisons other node classes use (Unicode when an operand is a
    // Unicode text, else the virtual machine's).
    int nOpEgalite(CAny& a, CAny& b, int* pnResultat);
    int nOpInferieur(CAny& a, CAny& b, int* pnResultat);
    int nOpInfEgal(CAny& a, CAny& b, int* pnResultat);
    int nOpSuperieur(CAny& a, CAny& b, int* pnResultat);
    int nOpSupEgal(CAny& a, CAny& b, int* pnResultat);
    void _SetResultatBOOLNull(CAny* pclResultat, int* pnFlag = nullptr) const;
    uint16_t wGetTypeKLComparaison() const { return static_cast<uint16_t>(m_nTypeKLComparaison); }
    eNQTYPES eGetTypeComparaison() const { return m_eTypeComparaison; }
    uint16_t wGetTypeCleComparaison() const { return m_wTypeCleComparaison; }

    // ---- Simplification and normal forms ----
    COpExpression* _pclConstantSimplify();
    COpExpression* __pclConstantSimplifyOrAnd();
    COpExpression* __pclConstantSimplifyComp();
    COpExpression* pclSimplifyDiff();
    // The disjunctive form of a condition, or the condition unchanged and
    // marked (flag B 0x02) when the form would be too large. The caller's
    // reference to pclRacine passes to the answer.
    static COpExpression* s_xpclFormeDisjonctive(COpExpression* pclRacine);
    void __CountDNF(size_t& nFeuilles, size_t& nDisjonctions, int bEnConjonction, int bNegation) const;
    // The number of terms and of leaves the disjunctive form of the tree
    // would hold (NOT moved down to the leaves), both capped at 1e12.
    void __EstimeDNF(double& dTermes, double& dFeuilles, int bNegation) const;
    static COpExpression* __s_xpclFormeDisjonctive(COpExpression* e);
    COpExpression* __xpclFormeDisjonctiveDroite();
    COpExpression* __xpclDupliqueExp(COpExpression* pclExpression);
    static void __ProfondeurMiniAGauche(COpExpression* e);
    int __nGetProfondeurOU(int* pbTrouve) const;
    bool bEstUnArbreHomogene(int bOu) const;
    // The tables that a condition makes non-nullable.
    uint64_t FindNonNullableTableId() const;
    static uint64_t __FindNonNullableTableId(const COpExpression* e, int bEnConjonction);
    // True when FALSE from this node has the same effect on pclRacine as NULL.
    bool bReturningFalseEquivalentToNull(const COpExpression* pclRacine) const;

    // The spelling of a kind ("" for a kind out of range).
    static const wchar_t* s_pszGetOperateur(int eOp);
    // The kind that holds when the operands change places; -1 when they may
    // not.
    static int eGetCommute(int eOp);
    // The comparison that holds when both sides are multiplied by a negative
    // number; -1 for any other kind.
    static int eOpMultiplieNegatif(int eOp);
    // The copy of pclSource in another statement context: the one the copy
    // table already holds, else a new one (not counted); null for null.
    static COpExpression* s_pclCopieDansContexte(COpExpression* pclSource, CContext* pclContexte,
                                                 CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                 unsigned nOptions);

protected:
    // The next operand of the two fields from the cursor, and its field (the
    // operand protocol of a node that does not replace it).
    COpExpression* _pclOperandeDesChamps(unsigned& nCurseur) const {
        COpExpression** ppcl = const_cast<COpExpression*>(this)->_ppclOperandeDesChamps(nCurseur);
        return ppcl ? *ppcl : nullptr;
    }
    COpExpression** _ppclOperandeDesChamps(unsigned& nCurseur) {
#ifndef NDEBUG
        _VerifieOperandesDesChamps(nCurseur);
#endif
        return _ppclChamps(nCurseur);
    }
    // The two fields' protocol itself.
    COpExpression** _ppclChamps(unsigned& nCurseur) {
        if (nCurseur == 0) {
            nCurseur = 1;
            if (m_pclOperande1) return &m_pclOperande1;
        }
        if (nCurseur == 1) {
            nCurseur = 2;
            if (m_pclOperande2) return &m_pclOperande2;
        }
        return nullptr;
    }
    // Aborts when either of the node's protocols (vppclGetOperande and
    // vpclGetOperande) answers otherwise than its two fields from that
    // cursor: a class that replaces vpclGetOperande or vppclGetOperande
    // without its marker would have operands the walks miss.
    void _VerifieOperandesDesChamps(unsigned nCurseur);
    // A member of each class whose operands are not only the two fields (it
    // replaces vpclGetOperande or vppclGetOperande): made with the node, it marks it, so that
    // the walks ask that class; any other node's operands are read from its
    // two fields without a virtual call.
    struct SOperandesPropres {
        explicit SOperandesPropres(COpExpression& cl) noexcept { cl.m_bOperandesPropres = true; }
    };
    // Puts pcl in the field with a reference, the old one given back after.
    static void _Remplace(COpExpression*& pclChamp, COpExpression* pcl);
    // Duplicates both operands and builds the new node over them with
    // fabrique(pcl1, pcl2), then copies this node's own fields into it. The
    // duplicates are held while the node is built, so that a failure frees
    // them.
    template <class F>
    auto _pclDupliqueSur(int a, int b, F&& fabrique) const;
    // The same for the operands in tab: fabrique gets the array of their
    // duplicates (null where an operand is absent).
    template <size_t N, class F>
    auto _pclDupliqueOperandes(COpExpression* const (&tab)[N], int a, int b, F&& fabrique) const;
    // Evaluates the node into its held value, made on first use: false when
    // the evaluation throws.
    bool _bEvalueDansValeur() {
        if (!m_pclValeur) SetValeur(new CAny);
        try {
            Evalue(m_pclValeur);
        } catch (...) {
            return false;
        }
        return true;
    }
    // Fills the new node pclNouveau as a context copy of pclSource; a failure
    // frees the new node and answers nullptr.
    template <class T>
    static COpExpression* _pclCopieContexteVers(T* pclNouveau, T* pclSource, CContext* pclContexte,
                                                CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                unsigned nOptions);

    CInfoToken m_clTokenOp;
    CInfoToken m_clTokenExpression;
    CAny m_clValeur1;
    CAny m_clValeur2;
    CAny* m_pclValeur = nullptr;
    eOPEXPRESSION m_eOp;
    COpExpression* m_pclOperande1 = nullptr;
    COpExpression* m_pclOperande2 = nullptr;
    eNQTYPES m_eTypeNQ = NQTYPE_AUCUN;
    int32_t m_nPartieEntiere = -1;
    int32_t m_nPartieDecimale = -1;
    eNQTYPES m_eTypeComparaison = NQTYPE_AUCUN;
    uint16_t m_wTypeCleComparaison = 0;
    int16_t m_nTypeKLComparaison = 0;
    uint8_t m_nFlagsA = FLAGA_CAST_RESULTAT;
    uint8_t m_nFlagsB = 0;
    // Set by SOperandesPropres.
    bool m_bOperandesPropres = false;
};

template <class F>
auto COpExpression::_pclDupliqueSur(int a, int b, F&& fabrique) const {
    COpExpression* const tab[] = {m_pclOperande1, m_pclOperande2};
    return _pclDupliqueOperandes(tab, a, b, [&](COpExpression* const* t) { return fabrique(t[0], t[1]); });
}

template <size_t N, class F>
auto COpExpression::_pclDupliqueOperandes(COpExpression* const (&tab)[N], int a, int b, F&& fabrique) const {
    COpExpression* tabCopies[N] = {};
    decltype(fabrique(tabCopies)) pclNouveau = nullptr;
    auto Libere = [&] {
        for (COpExpression* p : tabCopies)
            if (p) p->dwRelease();
    };
    try {
        for (size_t i = 0; i < N; ++i) {
            tabCopies[i] = tab[i] ? tab[i]->Duplique(a, b) : nullptr;
            if (tabCopies[i]) tabCopies[i]->AddRef();
        }
        pclNouveau = fabrique(tabCopies);
    } catch (...) {
        Libere();
        throw;
    }
    Libere();
    DuplicationVers(pclNouveau);
    return pclNouveau;
}

template <class T>
COpExpression* COpExpression::_pclCopieContexteVers(T* pclNouveau, T* pclSource, CContext* pclContexte,
                                                    CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                    unsigned nOptions) {
    return pclRemplitCopie(pclNouveau, pclContexte, pclSource, pclTable, piInfo, nOptions);
}

// Makes a copy table compare and hash its keys as object addresses, as
// context copies register their pairs.
void InitTableCopieContexte(CHashTableBounce* pclTable);

// Context copy of an array of nodes: each node's copy (the one the copy
// table already holds, else a new one) is inserted, with a reference, at the
// node's index in the target array; a null node stays null.
void xCopyArrayCOpExpression(CTTableau<COpExpression*>* ptabCible, const CTTableau<COpExpression*>& tabSource,
                             CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                             unsigned nOptions);
